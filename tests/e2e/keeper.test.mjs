// The boost belongs to the host, whatever the window does: with the Windows
// programs faked, a boost is given back by the keeper when the game ends
// while the window is minimised or closed, a reopened window shows it and
// can restore it, and with the automatic restore off it stays.

import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';

import { gtkWindowOnly, startApp, waitFor, windowsBackends } from './harness.mjs';
import { allFakePrograms, homeWithPrograms, openPage, readFakeLog, startFakeGame, withEnvironment } from './pageFlows.mjs';

const savedPlan = '381b4222-f694-41f0-9685-ff5bb260df2e';
const gameExe = 'FortniteClient-Win64-Shipping.exe';

const orbCaption = (app) => app.execute('return document.querySelector(".orb-caption")?.textContent ?? null;');
const planGivenBack = (log) =>
  readFakeLog(log).some((call) => call.program === 'powercfg' && call.args.join(' ') === `/setactive ${savedPlan}`);

// A home with every Windows program faked, powercfg answering the user's plan,
// and a game running; `body` gets the app's home, its log and the game.
async function withBoostHome(body) {
  const home = homeWithPrograms(allFakePrograms());
  const log = join(home, 'calls.log');
  const game = startFakeGame(gameExe);
  try {
    await withEnvironment(
      { NEROVA_FAKE_LOG: log, NEROVA_FAKE_STDOUT_POWERCFG: `Power Scheme GUID: ${savedPlan}  (Balanced)\n` },
      () => body({ home, log, game }),
    );
  } finally {
    await game.stop();
  }
}

async function boostDetectedGame(app) {
  await app.waitFor(() => app.execute('return document.getElementById("boot") === null'), { what: 'boot hook' });
  const button = await app.waitFor(
    async () => {
      const found = await app.find('.boost-button');
      return (await app.text(found)).includes('BOOSTER FORTNITE') ? found : null;
    },
    { what: 'the detected game on the boost button', timeoutMs: 20000 },
  );
  await app.click(button);
  await app.waitFor(async () => (await orbCaption(app)) === 'BOOST ACTIF', { what: 'BOOST ACTIF', timeoutMs: 20000 });
}

// Closes the window as the user does; the program ends with it.
async function closeWindow(app) {
  await app.call('DELETE', '/window').catch(() => {});
  await waitFor(() => app.appPids().length === 0, { what: 'the program gone' });
}

test('boost, minimise, the game ends: the plan is back while the window stays minimised', { skip: gtkWindowOnly }, async () => {
  await withBoostHome(async ({ home, log, game }) => {
    const app = await startApp({ home, env: windowsBackends });
    try {
      await boostDetectedGame(app);
      await app.call('POST', '/window/minimize', {});
      assert.equal(planGivenBack(log), false);
      await game.stop();
      // A hidden page never polls: only the host can give the plan back. How
      // fast it does is the keeper bench's figure.
      await waitFor(() => planGivenBack(log), { what: 'the plan given back', timeoutMs: 15000, intervalMs: 20 });
      assert.equal(await app.execute('return document.visibilityState'), 'hidden');
    } finally {
      await app.close();
    }
  });
});

test('boost, close the window, the game ends: the plan is back and nothing of ours is left', { skip: gtkWindowOnly }, async () => {
  await withBoostHome(async ({ home, log, game }) => {
    const app = await startApp({ home, env: windowsBackends });
    try {
      await boostDetectedGame(app);
      await closeWindow(app);
      assert.equal(app.keeperPids().length, 1, 'the keeper holds the boost without the window');
      assert.equal(planGivenBack(log), false);
      await game.stop();
      await waitFor(() => planGivenBack(log), { what: 'the plan given back' });
      await waitFor(() => app.keeperPids().length === 0, { what: 'the keeper gone' });
      assert.deepEqual(app.appPids(), []);
    } finally {
      await app.close();
    }
  });
});

test('boost, close, reopen: BOOST ACTIF is shown and restored from the window', { skip: gtkWindowOnly }, async () => {
  await withBoostHome(async ({ home, log }) => {
    const first = await startApp({ home, env: windowsBackends });
    try {
      await boostDetectedGame(first);
      await closeWindow(first);
    } finally {
      await first.close({ leaveKeeper: true });
    }
    const app = await startApp({ home, env: windowsBackends });
    try {
      await app.waitFor(async () => (await orbCaption(app)) === 'BOOST ACTIF', { what: 'BOOST ACTIF after reopening' });
      await app.screenshot('keeper-boost-reopened');
      assert.equal(planGivenBack(log), false);
      await openPage(app, 'Optimisation');
      await app.click(await app.find('.lab-toolbar .ghost-button'));
      await waitFor(() => planGivenBack(log), { what: 'the plan given back' });
      await openPage(app, 'Dashboard');
      await app.waitFor(async () => (await orbCaption(app)) === 'SYSTÈME STABLE', { what: 'SYSTÈME STABLE' });
      await waitFor(() => app.keeperPids().length === 0, { what: 'the keeper gone' });
    } finally {
      await app.close();
    }
  });
});

test('with the automatic restore off, the end of the game leaves the boost on', { skip: gtkWindowOnly }, async () => {
  await withBoostHome(async ({ home, log, game }) => {
    const app = await startApp({ home, env: windowsBackends });
    try {
      await app.waitFor(() => app.execute('return document.getElementById("boot") === null'), { what: 'boot hook' });
      await app.setLocalStorage('nerova_auto_restore', '0');
      await app.reload();
      await boostDetectedGame(app);
      await game.stop();
      await app.waitFor(async () => /AUCUN JEU ACTIF/.test(await app.text(await app.find('.boost-button'))), {
        what: 'the game gone',
        timeoutMs: 20000,
      });
      const state = await app.invoke('boost_state', {});
      assert.equal(state.ok, true);
      assert.equal(state.value.active, true);
      assert.equal(state.value.autoRestore, false);
      assert.equal(await orbCaption(app), 'BOOST ACTIF');
      assert.equal(planGivenBack(log), false);
      assert.equal(app.keeperPids().length, 1);

      assert.equal((await app.invoke('restore_windows_profile', {})).ok, true);
      assert.equal(planGivenBack(log), true);
    } finally {
      await app.close();
    }
  });
});
