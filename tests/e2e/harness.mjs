// End-to-end harness: the real program in a virtual display, driven through
// WebKitWebDriver with plain W3C WebDriver calls (fetch). Each app gets its
// own data folder and PATH, so tests never share local storage.
//
//   const app = await startApp({ fakePrograms: { powercfg: '#!/bin/sh\nexit 0\n' } });
//   try { await app.waitFor(() => app.execute('return !document.getElementById("boot")')); }
//   finally { await app.close(); }

import { spawn, spawnSync } from 'node:child_process';
import { chmodSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, readlinkSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';

export const startPage = 'frameforge://app/index.html';
export const appBinary = resolve(process.env.NEROVA_APP ?? 'build/dev/app/nerova_frameforge');
export const screenshotDir = resolve(process.env.NEROVA_SCREENSHOTS ?? 'build/dev/e2e-screenshots');
const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';

let display = null;

// One Xvfb per test process, stopped when the process ends.
async function ensureDisplay() {
  if (display) return display;
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1920x1080x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
  });
  const number = await new Promise((done, fail) => {
    let text = '';
    xvfb.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) done(text.trim());
    });
    xvfb.on('exit', (code) => fail(new Error(`Xvfb ended with ${code}`)));
  });
  process.on('exit', () => xvfb.kill());
  xvfb.unref();
  xvfb.stdio[3].unref?.();
  display = `:${number}`;
  return display;
}

// The X display the programs of this test process show on (for xdotool).
export async function appDisplay() {
  return ensureDisplay();
}

async function freePort() {
  return new Promise((done, fail) => {
    const server = createServer();
    server.once('error', fail);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => done(port));
    });
  });
}

export async function waitFor(check, { timeoutMs = 15000, intervalMs = 100, what = 'condition' } = {}) {
  const end = Date.now() + timeoutMs;
  let last;
  for (;;) {
    try {
      last = await check();
      if (last) return last;
    } catch (error) {
      last = error;
    }
    if (Date.now() > end) throw new Error(`timed out waiting for ${what} (last: ${last})`);
    await sleep(intervalMs);
  }
}

// A WebKitWebDriver process and its HTTP endpoint.
async function startDriver(env, extraArgs = []) {
  const port = await freePort();
  const driver = spawn('WebKitWebDriver', [`--port=${port}`, ...extraArgs], { env, stdio: ['ignore', 'pipe', 'pipe'] });
  const output = { text: '' };
  driver.stdout.on('data', (chunk) => (output.text += chunk));
  driver.stderr.on('data', (chunk) => (output.text += chunk));
  const base = `http://127.0.0.1:${port}`;
  await waitFor(async () => (await fetch(`${base}/status`)).ok, { what: 'WebKitWebDriver', timeoutMs: 10000 });
  return { driver, base, output };
}

async function request(base, method, path, body, timeoutMs = 60000) {
  const response = await fetch(`${base}${path}`, {
    method,
    headers: body === undefined ? {} : { 'Content-Type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
    signal: AbortSignal.timeout(timeoutMs),
  });
  const json = await response.json();
  if (!response.ok) {
    throw new Error(`${method} ${path}: ${json.value?.error}: ${json.value?.message}`);
  }
  return json.value;
}

class AppSession {
  constructor({ driver, base, output, sessionId, home }) {
    Object.assign(this, { driver, base, output, sessionId, home });
  }

  // Everything the program and the driver wrote to stderr and stdout.
  get log() {
    return this.output.text;
  }

  call(method, path, body) {
    return request(this.base, method, `/session/${this.sessionId}${path}`, body);
  }

  execute(script, args = []) {
    return this.call('POST', '/execute/sync', { script, args });
  }

  // `script` ends by calling arguments[arguments.length - 1](result).
  executeAsync(script, args = []) {
    return this.call('POST', '/execute/async', { script, args });
  }

  // A host call from the page: { ok, value } or { ok: false, error }.
  invoke(command, args = {}) {
    return this.executeAsync(
      `const done = arguments[2];
       window.__nerovaInvoke(arguments[0], arguments[1]).then(
         (value) => done({ ok: true, value }), (error) => done({ ok: false, error }));`,
      [command, args],
    );
  }

  async find(css) {
    const found = await this.call('POST', '/element', { using: 'css selector', value: css });
    return found[ELEMENT];
  }

  async findAll(css) {
    const found = await this.call('POST', '/elements', { using: 'css selector', value: css });
    return found.map((element) => element[ELEMENT]);
  }

  click(element) {
    return this.call('POST', `/element/${element}/click`, {});
  }

  type(element, text) {
    return this.call('POST', `/element/${element}/value`, { text });
  }

  text(element) {
    return this.call('GET', `/element/${element}/text`);
  }

  waitFor(check, options) {
    return waitFor(check, options);
  }

  getLocalStorage(key) {
    return this.execute('return window.localStorage.getItem(arguments[0]);', [key]);
  }

  setLocalStorage(key, value) {
    return this.execute('window.localStorage.setItem(arguments[0], arguments[1]);', [key, value]);
  }

  // Writes build/…/e2e-screenshots/NAME.png (the whole virtual screen) and
  // returns its path. Taken from the display: the driver's own screenshot
  // waits for a new frame, which a still page never draws.
  async screenshot(name) {
    mkdirSync(screenshotDir, { recursive: true });
    const file = join(screenshotDir, `${name}.png`);
    const result = spawnSync('import', ['-window', 'root', file], {
      env: { ...process.env, DISPLAY: await ensureDisplay() },
      timeout: 30000,
    });
    if (result.status !== 0) throw new Error(`screenshot ${name} failed: ${result.stderr}`);
    return file;
  }

  // The program's process ids, found by its executable and its data folder.
  appPids() {
    return findAppPids(this.home);
  }

  async close() {
    try {
      await request(this.base, 'DELETE', `/session/${this.sessionId}`, undefined, 15000);
    } catch {
      // The program may already be gone (restart, crash): the driver still stops.
    }
    for (const pid of this.appPids()) {
      try {
        process.kill(pid, 'SIGTERM');
      } catch {}
    }
    this.driver.kill();
    await new Promise((done) => (this.driver.exitCode !== null ? done() : this.driver.once('exit', done)));
  }
}

export function findAppPids(home) {
  const pids = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      if (readlinkSync(`/proc/${entry}/exe`) !== appBinary) continue;
      const environ = readFileSync(`/proc/${entry}/environ`, 'utf8').split('\0');
      if (environ.includes(`XDG_DATA_HOME=${home}/data`)) pids.push(Number(entry));
    } catch {
      // Gone meanwhile, or not ours.
    }
  }
  return pids;
}

export function environOf(pid) {
  const pairs = readFileSync(`/proc/${pid}/environ`, 'utf8').split('\0').filter(Boolean);
  return Object.fromEntries(pairs.map((pair) => [pair.slice(0, pair.indexOf('=')), pair.slice(pair.indexOf('=') + 1)]));
}

// Makes a fresh home for one app: data, cache and a folder of fake programs
// ({ name: script text }) put first on PATH.
export function makeHome(fakePrograms = {}) {
  const home = mkdtempSync(join(tmpdir(), 'nerova-e2e-'));
  const bin = join(home, 'bin');
  for (const dir of [join(home, 'data'), join(home, 'cache'), bin]) mkdirSync(dir, { recursive: true });
  for (const [name, script] of Object.entries(fakePrograms)) {
    writeFileSync(join(bin, name), script);
    chmodSync(join(bin, name), 0o755);
  }
  return home;
}

// The Windows implementations instead of the Linux desktop's, for journeys
// that check the Windows programs through their fakes on PATH.
export const windowsBackends = { NEROVA_WINDOWS_BACKENDS: '1' };

async function appEnvironment(home, env = {}) {
  return {
    ...process.env,
    ...env,
    DISPLAY: await ensureDisplay(),
    HOME: home,
    XDG_DATA_HOME: join(home, 'data'),
    XDG_CACHE_HOME: join(home, 'cache'),
    PATH: `${join(home, 'bin')}:${process.env.PATH}`,
    NEROVA_AUTOMATION: '1',
    // Xvfb has no GPU buffers to share: without this the view never paints.
    WEBKIT_DISABLE_DMABUF_RENDERER: '1',
  };
}

async function openSession(env, driverArgs, browserOptions, home, { reload = true } = {}) {
  const { driver, base, output } = await startDriver(env, driverArgs);
  try {
    const session = await request(base, 'POST', '/session', {
      capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': browserOptions } },
    });
    const app = new AppSession({ driver, base, output, sessionId: session.sessionId, home });
    // A page that was loading while the driver attached does not run its
    // module script: load the start page again under the driver.
    if (reload) await app.call('POST', '/url', { url: startPage });
    return app;
  } catch (error) {
    driver.kill();
    throw new Error(`${error.message}\n${output.text}`);
  }
}

// Starts the program through a new driver; `home` reuses a previous app's
// folders (same local storage).
export async function startApp({ fakePrograms = {}, home = makeHome(fakePrograms), args = [], env = {} } = {}) {
  return openSession(await appEnvironment(home, env), [], { binary: appBinary, args }, home);
}

// Attaches a new driver to an instance that is already running (e.g. the one
// a restart started), through its inspector address. `reload: false` keeps
// the page as the program loaded it.
export async function attachApp(pid, home, { reload = true, env = {} } = {}) {
  const target = environOf(pid).WEBKIT_INSPECTOR_SERVER;
  if (!target) throw new Error(`process ${pid} has no inspector address`);
  return openSession(await appEnvironment(home, env), [`--target=${target}`], { binary: appBinary }, home, { reload });
}

// Starts the program itself (no driver yet), listening for one on a free
// loopback port; attach with attachApp(child.pid, home).
export async function launchApp({ home = makeHome(), args = [], env: extra = {} } = {}) {
  const env = { ...(await appEnvironment(home, extra)), WEBKIT_INSPECTOR_SERVER: `127.0.0.1:${await freePort()}` };
  const child = spawn(appBinary, args, { env, stdio: 'ignore' });
  return { child, home };
}
