// The Linux boost in the real window: with power-profiles-daemon and
// gamemoded on private buses, a boost holds the performance profile and
// registers the game with GameMode, and the end of the game gives both back;
// without them the window says what to install.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { startDesktopPeers } from './desktopPeers.mjs';
import { startApp, waitFor } from './harness.mjs';
import { clickText, openPage, startFakeGame, switchState, withEnvironment } from './pageFlows.mjs';

async function boostDetectedGame(app, title) {
  const button = await app.waitFor(
    async () => {
      const found = await app.find('.boost-button');
      return (await app.text(found)).includes(title) ? found : null;
    },
    { what: 'the detected game on the boost button', timeoutMs: 20000 },
  );
  await app.click(button);
  await app.waitFor(() => app.execute('return document.querySelector(".boost-overlay") === null'), {
    what: 'the overlay gone',
    timeoutMs: 15000,
  });
}

let peers;
before(async () => {
  peers = await startDesktopPeers();
});
after(async () => {
  await peers?.stop();
});

test('a boost holds the performance profile and registers the game; the end of the game gives the profile back', async () => {
  const game = startFakeGame('cs2.exe');
  try {
    await withEnvironment(peers.busEnv, async () => {
      const app = await startApp();
      try {
        assert.equal(peers.activeProfile(), 'balanced');
        // Safe mode (on at every start) holds no profile.
        await openPage(app, 'Paramètres');
        await clickText(app, '.settings-row strong', 'Mode sûr');
        assert.equal(await switchState(app, 'Mode sûr'), 'false');
        await openPage(app, 'Dashboard');
        await boostDetectedGame(app, 'COUNTER-STRIKE 2');
        assert.equal(await app.execute('return document.querySelector(".boost-error")'), null);
        await waitFor(() => peers.activeProfile() === 'performance', { what: 'the held profile' });
        assert.match(peers.holds(), /'ApplicationId': <'nerova-frameforge'>/);
        assert.equal(peers.gameModeClients(), 1);
        await app.screenshot('linux-boost-active');

        // The automatic restore runs when the game ends.
        await game.stop();
        await waitFor(() => peers.activeProfile() === 'balanced', { what: 'the profile given back', timeoutMs: 20000 });
        assert.doesNotMatch(peers.holds(), /nerova-frameforge/);
        // The game's registration is asked back too, but gamemoded refuses
        // to unregister a process that has ended and drops it by itself:
        // the C++ tests check the unregistration of a running game.
      } finally {
        await app.close();
      }
    });
  } finally {
    await game.stop();
  }
});

test('without the services the window says what to install', async () => {
  const game = startFakeGame('cs2.exe');
  // Buses that exist but carry neither service.
  const bare = await startDesktopPeers({ powerProfiles: false, gameMode: false });
  try {
    await withEnvironment(bare.busEnv, async () => {
      const app = await startApp();
      // The page logs the failed boost before it shows it.
      app.allowError(/Boost: Aucun service de performance trouvé/);
      try {
        await boostDetectedGame(app, 'COUNTER-STRIKE 2');
        const alert = await app.waitFor(
          () => app.execute('return document.querySelector(".boost-error")?.textContent ?? null'),
          { what: 'the failure text' },
        );
        assert.equal(
          alert,
          'Boost impossible : Aucun service de performance trouvé : installez power-profiles-daemon ou gamemode.',
        );
        await app.screenshot('linux-boost-missing-services');

        // The Lab shows the 31 cards with a meaning on Linux and offers what
        // this desktop has: with no desktop named, only the host's own work
        // and the commands whose programs are installed here.
        await openPage(app, 'Optimisation');
        const offered = await app.executeAsync(
          'const done = arguments[0]; window.__nerovaInvoke("action_support", {}).then(done, () => done(null));',
        );
        assert.ok(Array.isArray(offered) && offered.length < 31, `offered: ${offered}`);
        const unavailable = await app.execute('return document.querySelectorAll(".lab-card-unavailable").length');
        const cards = await app.execute('return document.querySelectorAll(".lab-card").length');
        assert.equal(cards, 31);
        assert.equal(unavailable, 31 - offered.length);
        const chip = await app.execute('return document.querySelector(".lab-hero .banner-chips .chip b").textContent');
        assert.equal(chip, String(offered.length));
        await app.screenshot('linux-lab-unavailable');
      } finally {
        await app.close();
      }
    });
  } finally {
    await game.stop();
    await bare.stop();
  }
});
