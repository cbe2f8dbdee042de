// A game's automatic boost in the real window: switched on from its card,
// kept with the game, and the whole choice handed to the host.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { startApp, windowsBackends } from './harness.mjs';
import { clearHostCalls, consoleErrors, hostCalls, openPage, recordHostCalls, switchState, waitForStored } from './pageFlows.mjs';

const eldenSwitch = 'Boost automatique — Elden Ring';
const storedAutoBoost = (app) =>
  app.execute(
    'return JSON.parse(localStorage.getItem("nerova_games")).filter((g) => g.autoBoost).map((g) => [g.name, g.autoBoost, g.autoBoostMode ?? null]);',
  );

test('switching on a game’s automatic boost stores it and hands it to the host', async () => {
  const app = await startApp({ env: windowsBackends });
  try {
    await app.resizeTo(1050, 700);
    await openPage(app, 'Jeux');
    await recordHostCalls(app);
    await clearHostCalls(app);
    assert.equal(await switchState(app, eldenSwitch), 'false');

    await app.click(await app.find(`[role="switch"][aria-label="${eldenSwitch}"]`));
    const sent = await app.waitFor(
      async () => {
        const calls = (await hostCalls(app)).filter((call) => call.command === 'set_auto_boost');
        return calls.length > 0 ? calls : null;
      },
      { what: 'set_auto_boost sent' },
    );
    // Its profile, Qualité, is a safe one; changes close together go as one.
    assert.deepEqual(
      sent.map((call) => call.args),
      [{ enabled: true, games: [{ name: 'Elden Ring', exe: 'eldenring.exe', mode: 'safe' }] }],
    );
    assert.equal(await switchState(app, eldenSwitch), 'true');
    assert.deepEqual(await storedAutoBoost(app), [['Elden Ring', true, null]]);
    // Whatever the host answers, nothing fails in the page.
    assert.deepEqual(await consoleErrors(app), []);
    await app.execute('document.querySelector(".game-tile:has(.game-auto-modes)")?.scrollIntoView({ block: "center" });');
    await app.screenshot('auto-boost-library');

    await openPage(app, 'Paramètres');
    await app.execute(
      'document.querySelector(`[role="switch"][aria-label="Boost automatique des jeux"]`).scrollIntoView({ block: "center" });',
    );
    await app.click(await app.find('[role="switch"][aria-label="Boost automatique des jeux"]'));
    await waitForStored(app, 'nerova_auto_boost', '0');
    await app.waitFor(
      async () => (await hostCalls(app)).filter((call) => call.command === 'set_auto_boost').at(-1)?.args.enabled === false,
      { what: 'every automatic boost stopped' },
    );
    await app.screenshot('auto-boost-settings');
  } finally {
    await app.close();
  }
});
