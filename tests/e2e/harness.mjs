// End-to-end harness: the interface driven with plain W3C WebDriver calls
// (fetch) in one of two engines, chosen by NEROVA_E2E_ENGINE or per app:
//  - 'webkit': the real program in a virtual display through WebKitWebDriver;
//  - 'chromium': headless Chromium through chromedriver, against a test host
//    that serves the embedded files and carries calls to `nerova_devtool
//    session` (see chromiumHost.mjs), as WebView2 would on Windows.
// Each app gets its own data folder and PATH, so tests never share local
// storage. A console error or an uncaught exception fails the app's close()
// unless the test allowed it.
//
//   const app = await startApp({ fakePrograms: { powercfg: '#!/bin/sh\nexit 0\n' } });
//   try { await app.waitFor(() => app.execute('return !document.getElementById("boot")')); }
//   finally { await app.close(); }

import { spawn, spawnSync } from 'node:child_process';
import { chmodSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, readlinkSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';

import { startChromiumHost } from './chromiumHost.mjs';

export const engine = process.env.NEROVA_E2E_ENGINE === 'chromium' ? 'chromium' : 'webkit';
// Tests of the GTK window itself (its icon, a restart of the real process,
// the automation switch) skip with this reason in Chromium.
export const gtkWindowOnly = engine === 'chromium' && 'tests the GTK window itself';
export const startPage = 'frameforge://app/index.html';
export const appBinary = resolve(process.env.NEROVA_APP ?? 'build/dev/app/nerova_frameforge');
export const devtoolBinary = resolve(process.env.NEROVA_DEVTOOL ?? 'build/dev/tools/nerova_devtool');
// The boost keeper, built beside the program, which starts it.
export const keeperBinary = join(dirname(appBinary), 'nerova_keeper');
const screenshotRoot = resolve(process.env.NEROVA_SCREENSHOTS ?? 'build/dev/e2e-screenshots');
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

// A driver process (WebKitWebDriver or chromedriver) and its HTTP endpoint.
async function startDriver(program, env, extraArgs = []) {
  const port = await freePort();
  const driver = spawn(program, [`--port=${port}`, ...extraArgs], { env, stdio: ['ignore', 'pipe', 'pipe'] });
  const output = { text: '' };
  driver.stdout.on('data', (chunk) => (output.text += chunk));
  driver.stderr.on('data', (chunk) => (output.text += chunk));
  const base = `http://127.0.0.1:${port}`;
  await waitFor(async () => (await fetch(`${base}/status`)).ok, { what: program, timeoutMs: 10000 });
  return { driver, base, output };
}

async function request(base, method, path, body, timeoutMs = 60000) {
  const response = await fetch(`${base}${path}`, {
    method,
    headers: body === undefined ? {} : { 'Content-Type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
    signal: AbortSignal.timeout(timeoutMs),
  }).catch((error) => {
    throw new Error(`${method} ${path}: ${error.message}`);
  });
  const json = await response.json();
  if (!response.ok) {
    throw new Error(`${method} ${path}: ${json.value?.error}: ${json.value?.message}`);
  }
  return json.value;
}

// Records errors and uncaught exceptions in a WebKit page, which has no
// driver log to read them from. Run again after each load.
const errorHook = `if (!window.__nerovaErrors) {
  const errors = (window.__nerovaErrors = []);
  window.addEventListener('error', (event) => errors.push('uncaught: ' + event.message));
  window.addEventListener('unhandledrejection', (event) => errors.push('unhandled rejection: ' + event.reason));
  const original = console.error;
  console.error = function (...parts) {
    errors.push(parts.map(String).join(' '));
    return original.apply(this, parts);
  };
}`;

class AppSession {
  constructor({ driver, base, output, sessionId, home, engine, host = null }) {
    Object.assign(this, { driver, base, output, sessionId, home, engine, host });
    this.startPage = host ? `${host.origin}/index.html` : startPage;
    this.allowedErrors = [];
    this.pageErrors = [];
  }

  // Everything the program (or the Chromium host and its session) and the
  // driver wrote to stderr and stdout.
  get log() {
    return this.output.text + (this.host ? this.host.output.text : '');
  }

  // A console error the journey expects (e.g. a refusal it provokes).
  allowError(pattern) {
    this.allowedErrors.push(pattern);
  }

  async call(method, path, body) {
    const value = await request(this.base, method, `/session/${this.sessionId}${path}`, body);
    if (this.engine === 'webkit' && method === 'POST' && path === '/url') {
      await this.execute(errorHook);
    }
    return value;
  }

  // Loads the start page again, in whichever engine.
  reload() {
    return this.call('POST', '/url', { url: this.startPage });
  }

  // Sets the page's viewport (window.innerWidth × innerHeight). Headless
  // Chromium's window keeps room for a toolbar it never draws: that margin
  // is added to the window so the page gets the size asked for.
  async resizeTo(width, height) {
    const [marginX, marginY] =
      this.engine === 'chromium'
        ? await this.execute('return [outerWidth - innerWidth, outerHeight - innerHeight]')
        : [0, 0];
    await this.call('POST', '/window/rect', { width: width + marginX, height: height + marginY });
    return waitFor(
      async () => {
        const [w, h] = await this.execute('return [window.innerWidth, window.innerHeight]');
        return w === width && h === height;
      },
      { what: `window at ${width} x ${height}`, timeoutMs: 5000 },
    );
  }

  // Console errors and uncaught exceptions the page had since the last look.
  async collectPageErrors() {
    if (this.engine === 'chromium') {
      const entries = await this.call('POST', '/se/log', { type: 'browser' });
      // "URL LINE:COLUMN "part" "part"" read as the parts, as WebKit's hook records them.
      const texts = entries
        .filter((entry) => entry.level === 'SEVERE')
        .map((entry) => entry.message.replace(/^\S+ \d+:\d+ /, '').replace(/"([^"]*)"/g, '$1'));
      this.pageErrors.push(...texts);
    } else {
      const errors = await this.execute('const e = window.__nerovaErrors || []; return e.splice(0, e.length);');
      this.pageErrors.push(...errors);
    }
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

  // Writes build/…/e2e-screenshots/ENGINE/NAME.png and returns its path.
  // WebKit: the whole virtual screen, taken from the display, because the
  // driver's own screenshot waits for a new frame, which a still page never
  // draws. Chromium: the driver's screenshot of the page.
  async screenshot(name) {
    const dir = join(screenshotRoot, this.engine);
    mkdirSync(dir, { recursive: true });
    const file = join(dir, `${name}.png`);
    if (this.engine === 'chromium') {
      writeFileSync(file, Buffer.from(await this.call('GET', '/screenshot'), 'base64'));
      return file;
    }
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

  // The keeper this app's boosts started, if it still runs.
  keeperPids() {
    return findAppPids(this.home, keeperBinary);
  }

  // Ends the app, and the keeper its boosts started unless `leaveKeeper`
  // (a journey that reopens the window to find the boost); throws afterwards
  // if the page had a console error or an uncaught exception the test did
  // not allow.
  async close({ leaveKeeper = false } = {}) {
    try {
      await this.collectPageErrors();
    } catch {
      // The page may already be gone (restart, crash).
    }
    try {
      await request(this.base, 'DELETE', `/session/${this.sessionId}`, undefined, 15000);
    } catch {
      // The program may already be gone (restart, crash): the driver still stops.
    }
    if (this.host) await this.host.close();
    for (const pid of [...this.appPids(), ...(leaveKeeper ? [] : this.keeperPids())]) {
      try {
        process.kill(pid, 'SIGTERM');
      } catch {}
    }
    this.driver.kill();
    await new Promise((done) => (this.driver.exitCode !== null ? done() : this.driver.once('exit', done)));
    const unexpected = this.pageErrors.filter((text) => !this.allowedErrors.some((pattern) => pattern.test(text)));
    if (unexpected.length > 0) {
      throw new Error(`${this.engine}: the page reported errors:\n${unexpected.join('\n')}`);
    }
  }
}

export function findAppPids(home, binary = appBinary) {
  const pids = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      if (readlinkSync(`/proc/${entry}/exe`) !== binary) continue;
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

// Makes a fresh home for one app: data, cache, a runtime folder (where its
// boost keeper listens, so that no two tests share one) and a folder of fake
// programs ({ name: script text }) put first on PATH.
export function makeHome(fakePrograms = {}) {
  const home = mkdtempSync(join(tmpdir(), 'nerova-e2e-'));
  const bin = join(home, 'bin');
  for (const dir of [join(home, 'data'), join(home, 'cache'), bin]) mkdirSync(dir, { recursive: true });
  mkdirSync(join(home, 'run'), { mode: 0o700 });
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
    XDG_RUNTIME_DIR: join(home, 'run'),
    PATH: `${join(home, 'bin')}:${process.env.PATH}`,
    NEROVA_AUTOMATION: '1',
    // Xvfb has no GPU buffers to share: without this the view never paints.
    WEBKIT_DISABLE_DMABUF_RENDERER: '1',
  };
}

async function openSession(env, driverArgs, browserOptions, home, { reload = true, sessionTimeoutMs } = {}) {
  const { driver, base, output } = await startDriver('WebKitWebDriver', env, driverArgs);
  try {
    const session = await request(
      base,
      'POST',
      '/session',
      { capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': browserOptions } } },
      sessionTimeoutMs,
    );
    const app = new AppSession({ driver, base, output, sessionId: session.sessionId, home, engine: 'webkit' });
    // A page that was loading while the driver attached does not run its
    // module script: load the start page again under the driver.
    if (reload) await app.reload();
    else await app.execute(errorHook);
    return app;
  } catch (error) {
    driver.kill();
    throw new Error(`${error.message}\n${output.text}`);
  }
}

// Headless Chromium against a test host whose session has the app's
// environment; its profile lives in the home, so a reopen keeps storage.
async function openChromium(home, extra) {
  const env = await appEnvironment(home, extra);
  const portFile = join(home, 'chromium-port');
  const port = existsSync(portFile) ? Number(readFileSync(portFile, 'utf8')) : 0;
  const host = await startChromiumHost({ devtool: devtoolBinary, env, port });
  writeFileSync(portFile, String(new URL(host.origin).port));
  const { driver, base, output } = await startDriver('chromedriver', env).catch(async (error) => {
    await host.close();
    throw error;
  });
  try {
    const args = [
      '--headless=new',
      '--window-size=1280,820',
      `--user-data-dir=${join(home, 'chromium')}`,
      '--no-first-run',
      '--no-default-browser-check',
      // Nothing but the test host: no background traffic, no name lookups.
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--disable-domain-reliability',
      '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE localhost, EXCLUDE *.localhost',
    ];
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    const session = await request(base, 'POST', '/session', {
      capabilities: {
        alwaysMatch: {
          'goog:chromeOptions': { binary: '/usr/bin/chromium', args },
          'goog:loggingPrefs': { browser: 'ALL' },
        },
      },
    });
    const app = new AppSession({ driver, base, output, sessionId: session.sessionId, home, engine: 'chromium', host });
    for (const source of host.scripts) {
      await app.call('POST', '/goog/cdp/execute', { cmd: 'Page.addScriptToEvaluateOnNewDocument', params: { source } });
    }
    await app.reload();
    await app.resizeTo(1280, 820);
    return app;
  } catch (error) {
    driver.kill();
    await host.close();
    throw new Error(`${error.message}\n${output.text}${host.output.text}`);
  }
}

// Starts the program (or Chromium and its host) through a new driver;
// `home` reuses a previous app's folders (same local storage).
export async function startApp({
  fakePrograms = {},
  home = makeHome(fakePrograms),
  args = [],
  env = {},
  engine: chosen = engine,
} = {}) {
  if (chosen === 'chromium') return openChromium(home, env);
  return openSession(await appEnvironment(home, env), [], { binary: appBinary, args }, home);
}
// Attaches a new driver to an instance that is already running (e.g. the one
// a restart started), through its inspector address. `reload: false` keeps
// the page as the program loaded it.
// A driver may wait on a target that is still starting: each attempt gives
// up after 20 s, so `waitFor(() => attachApp(...))` tries again.
export async function attachApp(pid, home, { reload = true, env = {} } = {}) {
  const target = environOf(pid).WEBKIT_INSPECTOR_SERVER;
  if (!target) throw new Error(`process ${pid} has no inspector address`);
  return openSession(await appEnvironment(home, env), [`--target=${target}`], { binary: appBinary }, home, {
    reload,
    sessionTimeoutMs: 20000,
  });
}

// Starts the program itself (no driver yet), listening for one on a free
// loopback port; attach with attachApp(child.pid, home).
export async function launchApp({ home = makeHome(), args = [], env: extra = {} } = {}) {
  const env = { ...(await appEnvironment(home, extra)), WEBKIT_INSPECTOR_SERVER: `127.0.0.1:${await freePort()}` };
  const child = spawn(appBinary, args, { env, stdio: 'ignore' });
  return { child, home };
}
