// The host call from the page: answers, dropped calls, restart.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, test } from 'node:test';

import {
  attachApp,
  findAppPids,
  gtkWindowOnly,
  launchApp,
  startApp,
  waitFor,
  windowsBackends,
} from './harness.mjs';

const open = [];
after(async () => {
  for (const app of open) await app.close();
});

async function started(options) {
  const app = await startApp(options);
  open.push(app);
  return app;
}

test('monitoring_state from the page answers a snapshot', async () => {
  const app = await started();
  // Key order is read in the page: the driver's own serialisation reorders.
  const answer = await app.executeAsync(
    `const done = arguments[0];
     window.__nerovaInvoke('monitoring_state', { includeSnapshot: true, includeGame: false }).then(
       (value) => done({ ok: true, keys: Object.keys(value), snapshotKeys: Object.keys(value.snapshot), value }),
       (error) => done({ ok: false, error }));`,
  );
  assert.equal(answer.ok, true, JSON.stringify(answer));
  assert.deepEqual(answer.keys, ['snapshot', 'running_game']);
  assert.deepEqual(answer.snapshotKeys, [
    'cpu_name', 'cpu_usage', 'ram_used_gb', 'ram_total_gb', 'gpu_name', 'os', 'uptime_minutes', 'latency_ms',
  ]);
  assert.ok(answer.value.snapshot.ram_total_gb > 0);
  assert.equal(answer.value.running_game, null);
});

test('errors reach the page as the text, and a bytes body is told apart', async () => {
  const app = await started();
  assert.deepEqual(await app.invoke('no_such_command'), { ok: false, error: 'Command no_such_command not found' });
  const bytes = await app.executeAsync(
    `const done = arguments[0];
     window.__nerovaInvoke('monitoring_state', new Uint8Array([1])).then(
       (value) => done({ ok: true, value }), (error) => done({ ok: false, error }));`,
  );
  assert.deepEqual(bytes, {
    ok: false,
    error: 'command monitoring_state expected a value for key includeSnapshot but the IPC call used a bytes payload',
  });
});

test('calls without the key and malformed messages get no answer', async () => {
  const app = await started();
  // Record which call ids the page's settle step is asked about.
  await app.execute(`
    // Straight to the engine's own channel, past the bridge script.
    const handler = window.webkit ? window.webkit.messageHandlers.nerovaBridge : window.chrome.webview;
    const get = Map.prototype.get;
    window.__seen = [];
    window.__stopWatching = () => { Map.prototype.get = get; };
    Map.prototype.get = function (key) {
      if (typeof key === 'number' && key >= 900000) window.__seen.push(key);
      return get.call(this, key);
    };
    handler.postMessage(JSON.stringify({ key: 'not-the-key', id: 900001, command: 'no_such_command', args: {} }));
    handler.postMessage(JSON.stringify({ id: 900002, command: 'no_such_command', args: {} }));
    handler.postMessage('{not json');
    handler.postMessage(42);
    // Calls are answered in order: once this one is back, the others had their turn.
    window.__last = window.__nerovaInvoke('no_such_command', {}).catch((error) => error);
    return true;`);
  const last = await app.executeAsync('window.__last.then(arguments[0]);');
  const seen = await app.execute('window.__stopWatching(); return window.__seen;');
  assert.equal(last, 'Command no_such_command not found');
  assert.deepEqual(seen, []);
  const dropped = app.log.split('\n').filter((line) => line.includes('without the call key'));
  assert.equal(dropped.length, 2, app.log);
});

test('a restart brings the window back with the same arguments and local storage', { skip: gtkWindowOnly }, async () => {
  const args = ['--first', 'two words', ''];
  // Started by the test itself, so that its exit status can be read.
  const { child, home } = await launchApp({ args });
  const exited = new Promise((done) => child.once('exit', (code, signal) => done({ code, signal })));
  const app = await waitFor(() => attachApp(child.pid, home), { what: 'the driver', timeoutMs: 30000 });
  open.push(app);
  await app.setLocalStorage('nerova_perf_game', 'Valorant');
  // Asked from a timer so the driver's own script call returns first.
  await app.execute('setTimeout(() => window.__nerovaInvoke("restart_app", {}), 50); return true;');

  assert.deepEqual(await exited, { code: 0, signal: null });
  const newPid = await waitFor(() => findAppPids(home).find((pid) => pid !== child.pid), { what: 'the new instance' });
  const commandLine = readFileSync(`/proc/${newPid}/cmdline`, 'utf8').split('\0').slice(1, -1);
  assert.deepEqual(commandLine, args);

  // The new instance may still be starting: attach as the first time.
  const again = await waitFor(() => attachApp(newPid, home), {
    what: 'the driver on the new instance',
    timeoutMs: 90000,
  });
  open.push(again);
  await waitFor(() => again.execute('return document.getElementById("boot") === null'), { what: 'boot hook' });
  assert.equal(await again.getLocalStorage('nerova_perf_game'), 'Valorant');
  await again.screenshot('bridge-after-restart');
});

test('an answer that outlives its page never settles a call of the reloaded page', async () => {
  const app = await started({ fakePrograms: { ipconfig: '#!/bin/sh\nsleep 2\nexit 0\n' }, env: windowsBackends });
  // No polling: the page's own calls then have known ids, starting at 1.
  await app.setLocalStorage('nerova_hw_monitor', '0');
  await app.setLocalStorage('nerova_auto_detect', '0');
  await app.reload();
  await app.execute('window.__nerovaInvoke("run_optimization", { action: "flush_dns" }); return true;');
  await app.reload();
  // Queued behind the slow call, so they are still waiting when its answer comes.
  const answers = await app.executeAsync(`
    const done = arguments[0];
    Promise.all([1, 2, 3].map((n) => window.__nerovaInvoke('no_such_command_' + n, {}).then(
      (value) => ({ value }), (error) => error))).then(done);`);
  assert.deepEqual(answers, [1, 2, 3].map((n) => `Command no_such_command_${n} not found`));
});

test('a call that cannot be sent or read whole is still settled', async () => {
  const app = await startApp();
  open.push(app);
  const outcomes = await app.executeAsync(`
    const done = arguments[0];
    const settle = (promise) => promise.then((value) => ['ok', value], (error) => ['error', String(error)]);
    Promise.all([
      settle(window.__nerovaInvoke('monitoring_state', function () {})),
      settle(window.__nerovaInvoke('monitoring_state', { includeSnapshot: '\\ud800', includeGame: false })),
    ]).then(done);`);
  assert.deepEqual(outcomes, [
    ['error', 'TypeError: arguments cannot be sent: function'],
    ['error', 'Appel refusé : message JSON invalide.'],
  ]);
});
