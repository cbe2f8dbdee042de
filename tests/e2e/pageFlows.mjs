// Helpers shared by the end-to-end tests of the lab, profiles and settings
// pages: fake Windows programs, their call log, clicks by visible text and a
// page-side record of host calls.

import { spawn } from 'node:child_process';
import { chmodSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { makeHome } from './harness.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const fakeProgram = readFileSync(join(here, '../fixtures/fake-programs/fake-windows-program'), 'utf8');
const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';

const fakeNames = [
  'powercfg', 'reg', 'reg.exe', 'ipconfig', 'powershell', 'powershell.exe', 'rundll32.exe', 'taskmgr.exe',
  'resmon.exe', 'perfmon.exe', 'msinfo32.exe', 'dxdiag.exe', 'mmc.exe', 'dfrgui.exe', 'cleanmgr.exe',
  'SystemPropertiesPerformance.exe',
];

// Every Windows program the host may start, as the recording fake.
export function allFakePrograms() {
  return Object.fromEntries(fakeNames.map((name) => [name, fakeProgram]));
}

// A fresh app home whose bin folder (first on PATH) holds these programs
// ({ name: script text }).
export function homeWithPrograms(programs) {
  const home = makeHome();
  const bin = join(home, 'bin');
  mkdirSync(bin, { recursive: true });
  for (const [name, script] of Object.entries(programs)) {
    writeFileSync(join(bin, name), script);
    chmodSync(join(bin, name), 0o755);
  }
  return home;
}

// Records of the fake programs' log: [{ program, args }] in call order.
export function readFakeLog(file) {
  let data;
  try {
    data = readFileSync(file);
  } catch {
    return [];
  }
  const calls = [];
  let at = 0;
  while (at < data.length) {
    const lineEnd = data.indexOf(0x0a, at);
    const [, program, count] = /^CALL (.+) (\d+)$/.exec(data.subarray(at, lineEnd).toString('utf8'));
    at = lineEnd + 1;
    const args = [];
    for (let i = 0; i < Number(count); i += 1) {
      const end = data.indexOf(0, at);
      args.push(data.subarray(at, end).toString('utf8'));
      at = end + 1;
    }
    calls.push({ program, args });
  }
  return calls;
}

// The first element matching `css` whose trimmed text is `text`, as an id.
export async function elementByText(app, css, text) {
  const found = await app.waitFor(
    () =>
      app.execute(
        'return [...document.querySelectorAll(arguments[0])].find((e) => e.textContent.trim() === arguments[1]) ?? null;',
        [css, text],
      ),
    { what: `${css} "${text}"` },
  );
  return found[ELEMENT];
}

export async function clickText(app, css, text) {
  await app.click(await elementByText(app, css, text));
}

// A page's code arrives when it is first opened: its frame shows until then.
export async function openPage(app, label) {
  await app.waitFor(() => app.execute('return document.getElementById("boot") === null'), { what: 'boot hook' });
  await clickText(app, '.sidebar-nav button', label);
  await app.waitFor(() => app.execute('return !!document.querySelector(".page-host > section.page:not(.page-loading)")'), {
    what: `the ${label} page`,
  });
}

// The host call itself cannot be replaced from the page, but every request
// it sends is encoded with JSON.stringify: watching that shows each command
// the page sends. Console errors are kept too (the page logs failed calls).
export function recordHostCalls(app) {
  return app.execute(`
    if (!window.__e2eCalls) {
      window.__e2eCalls = [];
      window.__e2eErrors = [];
      const encode = JSON.stringify;
      JSON.stringify = function (value, ...rest) {
        if (value && typeof value === 'object' && 'key' in value && 'id' in value && 'command' in value) {
          window.__e2eCalls.push({ command: value.command, args: value.args });
        }
        return encode.call(this, value, ...rest);
      };
      const logError = console.error;
      console.error = (...parts) => {
        window.__e2eErrors.push(parts.map(String).join(' '));
        logError.apply(console, parts);
      };
    }
    return true;`);
}

export function consoleErrors(app) {
  return app.execute('return window.__e2eErrors;');
}

export function hostCalls(app) {
  return app.execute('return window.__e2eCalls;');
}

export function clearHostCalls(app) {
  return app.execute('window.__e2eCalls.length = 0; window.__e2eErrors.length = 0; return true;');
}

export function switchState(app, label) {
  return app.execute('return document.querySelector(`[role="switch"][aria-label="${arguments[0]}"]`)?.getAttribute("aria-checked");', [label]);
}

// Stored values are written right after the render that changed them.
export function waitForStored(app, key, expected) {
  return app.waitFor(async () => (await app.getLocalStorage(key)) === expected, { what: `${key} = ${expected}` });
}

// The fake programs read their answers from the environment, which the
// driver and the program inherit from this process.
export async function withEnvironment(values, body) {
  const before = Object.fromEntries(Object.keys(values).map((key) => [key, process.env[key]]));
  Object.assign(process.env, values);
  try {
    return await body();
  } finally {
    for (const [key, value] of Object.entries(before)) {
      if (value === undefined) delete process.env[key];
      else process.env[key] = value;
    }
  }
}

// A process whose argv[0] is the game's executable name, as a Windows game
// under Wine or Proton shows up.
export function startFakeGame(exe) {
  const game = spawn('bash', ['-c', `exec -a '${exe}' sleep 600`], { stdio: 'ignore' });
  const ended = new Promise((done) => game.once('exit', done));
  return {
    pid: game.pid,
    async stop() {
      if (game.exitCode === null && game.signalCode === null) game.kill('SIGTERM');
      await ended;
    },
  };
}
