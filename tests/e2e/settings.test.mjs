// Settings in the real window: the monitoring switches stop the polling, and
// start with Windows moves only when the host has registered the entry.

import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { test } from 'node:test';

import { startApp, windowsBackends } from './harness.mjs';
import {
  clearHostCalls, clickText, consoleErrors, homeWithPrograms, hostCalls, openPage, recordHostCalls, switchState, waitForStored,
} from './pageFlows.mjs';

const POLL_INTERVAL_MS = 5000;

const monitoringCalls = async (app) => (await hostCalls(app)).filter((call) => call.command === 'monitoring_state');

test('switching both monitoring switches off stops every monitoring call', async () => {
  const app = await startApp({ env: windowsBackends });
  try {
    await openPage(app, 'Paramètres');
    await recordHostCalls(app);
    // The recorder sees the polling while it runs.
    await app.waitFor(async () => (await monitoringCalls(app)).length > 0, { what: 'a poll', timeoutMs: 12000 });

    await clickText(app, '.settings-row strong', 'Monitoring matériel');
    await clickText(app, '.settings-row strong', 'Détection automatique des jeux');
    assert.equal(await switchState(app, 'Monitoring matériel'), 'false');
    assert.equal(await switchState(app, 'Détection automatique des jeux'), 'false');
    assert.equal(await app.execute('return document.querySelector(".settings-footer").textContent.includes("Désactivé");'), true);
    await waitForStored(app, 'nerova_hw_monitor', '0');
    await waitForStored(app, 'nerova_auto_detect', '0');
    await clearHostCalls(app);

    // Two full polling periods without a single request.
    await sleep(2 * POLL_INTERVAL_MS + 500);
    assert.deepEqual(await monitoringCalls(app), []);

    await clickText(app, '.settings-row strong', 'Monitoring matériel');
    const [call] = await app.waitFor(async () => {
      const calls = await monitoringCalls(app);
      return calls.length > 0 ? calls : null;
    }, { what: 'polling again' });
    assert.deepEqual(call.args, { includeSnapshot: true, includeGame: false });
  } finally {
    await app.close();
  }
});

test('start with Windows stays off when the registry refuses, and turns on when it accepts', async () => {
  // A reg.exe that records its arguments and refuses, then one that accepts.
  const fakeReg = (status) => `#!/bin/sh\nprintf '%s\\n' "$*" >> "$HOME/reg.log"\nexit ${status}\n`;
  const home = homeWithPrograms({ 'reg.exe': fakeReg(1) });
  const app = await startApp({ home, env: windowsBackends });
  const startCalls = async () => (await hostCalls(app)).filter((call) => call.command === 'set_start_with_windows');
  try {
    await openPage(app, 'Paramètres');
    await recordHostCalls(app);
    app.allowError(/Start with Windows: /);
    await clickText(app, '.settings-row strong', 'Démarrer avec Windows');
    const [error] = await app.waitFor(async () => {
      const errors = await consoleErrors(app);
      return errors.length > 0 ? errors : null;
    }, { what: 'refused registration' });
    assert.match(error, /^Start with Windows: /);
    assert.deepEqual((await startCalls()).map((call) => call.args), [{ enabled: true }]);
    const regCalls = readFileSync(join(home, 'reg.log'), 'utf8').trim().split('\n');
    // At start the switch asked the system, which has no entry.
    assert.match(regCalls[0], /^query .* \/v Nerova Frameforge PRO$/);
    assert.match(regCalls.at(-1), /^add /);
    assert.equal(await switchState(app, 'Démarrer avec Windows'), 'false');
    await waitForStored(app, 'nerova_start_windows', '0');
    assert.match(await app.execute('return document.querySelector(".settings-summary").textContent;'), /5\/6 actifs/);

    writeFileSync(join(home, 'bin', 'reg.exe'), fakeReg(0));
    await clearHostCalls(app);
    await clickText(app, '.settings-row strong', 'Démarrer avec Windows');
    await app.waitFor(async () => (await switchState(app, 'Démarrer avec Windows')) === 'true', { what: 'switch on' });
    assert.deepEqual((await startCalls()).map((call) => call.args), [{ enabled: true }]);
    assert.deepEqual(await consoleErrors(app), []);
    await waitForStored(app, 'nerova_start_windows', '1');
    assert.match(await app.execute('return document.querySelector(".settings-summary").textContent;'), /6\/6 actifs/);
    await app.screenshot('settings-start-with-windows');
  } finally {
    await app.close();
  }
});
