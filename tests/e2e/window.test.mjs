// The window and its start page, driven like a user would see them.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readFileSync, readdirSync, readlinkSync } from 'node:fs';
import { after, before, test } from 'node:test';

import { appBinary, attachApp, environOf, gtkWindowOnly, launchApp, makeHome, startApp, waitFor } from './harness.mjs';

let app;
before(async () => {
  app = await startApp();
});
after(async () => {
  await app?.close();
});

test('the boot layer is gone once the interface has rendered', async () => {
  await waitFor(() => app.execute('return document.getElementById("boot") === null'), { what: 'boot hook' });
  const rootChildren = await app.execute('return document.getElementById("root").childElementCount');
  assert.ok(rootChildren > 0, 'the interface rendered into #root');
  assert.equal(await app.execute('return document.documentElement.lang'), 'fr');
  await app.screenshot('window-after-boot');
});

// The web process inherits the settings from the window's process: set too
// late, the page would run with the JIT and its memory, and with full
// collections every ~200 ms through a burst of calls.
test('the page runs in a web process without the script JIT and with a sparing collection timer', { skip: gtkWindowOnly }, () => {
  const descendants = (pid) =>
    readdirSync(`/proc/${pid}/task`).flatMap((task) =>
      readFileSync(`/proc/${pid}/task/${task}/children`, 'utf8')
        .split(' ')
        .filter(Boolean)
        .flatMap((child) => [Number(child), ...descendants(Number(child))]),
    );
  const webProcesses = app
    .appPids()
    .flatMap(descendants)
    .filter((pid) => readlinkSync(`/proc/${pid}/exe`).endsWith('/WebKitWebProcess'));
  assert.ok(webProcesses.length > 0, 'the window has a web process');
  for (const pid of webProcesses) {
    const environment = environOf(pid);
    assert.equal(environment.JSC_useJIT, '0');
    assert.equal(environment.JSC_collectionTimerMaxPercentCPU, '0.002');
  }
});

test('the window has its title, its inner size and its minimum size', { skip: gtkWindowOnly }, async () => {
  assert.equal(await app.call('GET', '/title'), 'Nerova Frameforge PRO');
  assert.deepEqual(await app.execute('return [window.innerWidth, window.innerHeight]'), [1280, 820]);
  await app.call('POST', '/window/rect', { width: 600, height: 400 });
  const [width, height] = await waitFor(async () => {
    const size = await app.execute('return [window.innerWidth, window.innerHeight]');
    return size[0] !== 1280 || size[1] !== 820 ? size : null;
  }, { what: 'resize', timeoutMs: 3000 }).catch(() => app.execute('return [window.innerWidth, window.innerHeight]'));
  assert.ok(width >= 1050 && height >= 700, `window shrank to ${width} x ${height}`);
  await app.call('POST', '/window/rect', { width: 1600, height: 1000 });
  const grown = await waitFor(async () => {
    const size = await app.execute('return [window.innerWidth, window.innerHeight]');
    return size[0] > 1280 ? size : null;
  }, { what: 'growing the window' });
  assert.ok(grown[1] > 820, `window grew to ${grown}`);
});

test('navigation away from the private origin is refused', { skip: gtkWindowOnly }, async () => {
  // Loopback only: nothing here may leave the machine even if the refusal broke.
  await app.execute('location.href = "http://127.0.0.1:9/elsewhere"; return 1;');
  await app.execute('window.open("http://127.0.0.1:9/popup"); return 1;');
  const handles = await app.call('GET', '/window/handles');
  assert.equal(handles.length, 1);
  assert.equal(await app.execute('return location.origin'), 'frameforge://app');
});

test('a window that cannot be made ends with status 101 and the error on stderr', { skip: gtkWindowOnly }, () => {
  const home = makeHome();
  const result = spawnSync(appBinary, [], {
    env: { PATH: process.env.PATH, HOME: home, XDG_DATA_HOME: `${home}/data`, XDG_CACHE_HOME: `${home}/cache`, DISPLAY: ':65000' },
    encoding: 'utf8',
    timeout: 30000,
  });
  assert.equal(result.status, 101);
  assert.match(result.stderr, /^Nerova Frameforge error: .+/m);
});

test('closing the window ends the program with status 0', { skip: gtkWindowOnly }, async () => {
  const { child, home } = await launchApp();
  const exited = new Promise((done) => child.once('exit', (code, signal) => done({ code, signal })));
  const driven = await waitFor(() => attachApp(child.pid, home, { reload: false }), { what: 'the driver', timeoutMs: 30000 });
  try {
    await driven.call('DELETE', '/window').catch(() => {});
    assert.deepEqual(await exited, { code: 0, signal: null });
  } finally {
    await driven.close();
  }
});
