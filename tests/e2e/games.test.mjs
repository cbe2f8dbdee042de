// The library and the boost in the real window: a fake game process is
// detected, the boost runs its overlay and applies the profile through the
// fake Windows programs, and the end of the game puts the saved plan back.

import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';

import { startApp, windowsBackends } from './harness.mjs';
import { allFakePrograms, homeWithPrograms, openPage, readFakeLog, startFakeGame, withEnvironment } from './pageFlows.mjs';

const savedPlan = '381b4222-f694-41f0-9685-ff5bb260df2e';

// Every cover picture has arrived from the embedded files and been decoded
// (a missing or mistyped one stays broken, with no width).
const coversLoaded = (app, count) =>
  app.execute(
    `const images = [...document.querySelectorAll('.game-cover img')];
     return images.length === arguments[0] && images.every((i) => i.complete && i.naturalWidth > 0);`,
    [count],
  );

const orbCaption = (app) => app.execute('return document.querySelector(".orb-caption")?.textContent ?? null;');
const boostCalls = (log) => readFakeLog(log).filter((call) => call.program === 'powercfg' || call.program === 'powershell');

test('boosting a detected game, then restoring the saved plan when it ends', async () => {
  const home = homeWithPrograms(allFakePrograms());
  const log = join(home, 'calls.log');
  // Detected in lower case; the library's spelling is what the host is sent.
  const game = startFakeGame('fortniteclient-win64-shipping.exe');
  await withEnvironment(
    {
      NEROVA_FAKE_LOG: log,
      NEROVA_FAKE_STDOUT_POWERCFG: `Power Scheme GUID: ${savedPlan}  (Balanced)\n`,
    },
    async () => {
      const app = await startApp({ home, env: windowsBackends });
      try {
        await app.waitFor(() => app.execute('return document.getElementById("boot") === null'), { what: 'boot hook' });
        const boost = await app.waitFor(
          async () => {
            const button = await app.find('.boost-button');
            return (await app.text(button)).includes('BOOSTER FORTNITE') ? button : null;
          },
          { what: 'the detected game on the boost button' },
        );
        assert.equal(await orbCaption(app), 'SYSTÈME STABLE');

        await app.click(boost);
        await app.waitFor(() => app.execute('return document.querySelector(".boost-overlay") !== null'), { what: 'overlay' });
        assert.equal(await app.execute('return document.querySelector(".boost-title").textContent'), 'BOOSTING...');
        await app.screenshot('boost-overlay');
        await app.waitFor(async () => (await orbCaption(app)) === 'BOOST ACTIF', { what: 'BOOST ACTIF', timeoutMs: 20000 });
        assert.equal(await app.execute('return document.querySelector(".boost-overlay")'), null);
        await app.screenshot('boost-active');

        const script =
          "$p=Get-Process | Where-Object {$_.ProcessName -ieq 'FortniteClient-Win64-Shipping'} | Select-Object -First 1; " +
          "if(-not $p){exit 2}; try{$p.PriorityClass='AboveNormal'; $p.Refresh()}catch{exit 1}; " +
          "if($p.PriorityClass -ne 'AboveNormal'){exit 1}";
        assert.deepEqual(boostCalls(log), [
          { program: 'powercfg', args: ['/getactivescheme'] },
          { program: 'powercfg', args: ['/setactive', 'SCHEME_BALANCED'] },
          { program: 'powershell', args: ['-NoProfile', '-Command', script] },
        ]);

        await game.stop();
        await app.waitFor(async () => (await orbCaption(app)) === 'SYSTÈME STABLE', {
          what: 'the orb back to SYSTÈME STABLE',
          timeoutMs: 20000,
        });
        assert.deepEqual(boostCalls(log).slice(3), [{ program: 'powercfg', args: ['/setactive', savedPlan] }]);
        // The orb follows the host's boost state and the button the poll's
        // game: two questions, either may be answered first.
        await app.waitFor(async () => /AUCUN JEU ACTIF/.test(await app.text(await app.find('.boost-button'))), {
          what: 'the game gone from the boost button',
          timeoutMs: 20000,
        });
      } finally {
        await app.close();
        await game.stop();
      }
    },
  );
});

test('a game added through the picker goes first and is kept after a restart', async () => {
  const home = homeWithPrograms(allFakePrograms());
  const log = join(home, 'calls.log');
  const cardNames = (app) => app.execute('return [...document.querySelectorAll(".game-card .game-name")].map((e) => e.textContent);');
  await withEnvironment(
    { NEROVA_FAKE_LOG: log, NEROVA_FAKE_STDOUT_POWERSHELL: 'C:\\Jeux\\Mon_Jeu\\MyGame.exe\r\n' },
    async () => {
      const first = await startApp({ home, env: windowsBackends });
      try {
        await openPage(first, 'Jeux');
        assert.equal((await cardNames(first)).length, 32);
        await first.waitFor(() => coversLoaded(first, 32), { what: 'the 32 covers' });
        await first.screenshot('library');
        await first.click(await first.find('.library-banner .primary-button'));
        await first.waitFor(async () => (await cardNames(first))[0] === 'MyGame', { what: 'the added game first' });
        const card = await first.find('.game-card');
        assert.match(await first.text(card), /AJOUTÉ/);
        assert.equal(await first.execute('return document.querySelector(".game-card .game-cover-letters").textContent'), 'MY');
        assert.equal(await first.execute('return document.querySelector(".game-card").getAttribute("aria-pressed")'), 'true');
        const picker = readFakeLog(log).filter((call) => call.program === 'powershell');
        assert.equal(picker.length, 1);
        assert.equal(picker[0].args[0], '-NoProfile');
        assert.equal(picker[0].args.at(-2), '-Command');
        assert.match(picker[0].args.at(-1), /OpenFileDialog/);

        await first.type(await first.find('.library-search input'), 'of');
        await first.waitFor(async () => (await cardNames(first)).length === 3, { what: 'search results' });
        assert.deepEqual(await cardNames(first), ['Call of Duty Warzone', 'League of Legends', 'Path of Exile 2']);
        await first.screenshot('library-search');
      } finally {
        await first.close();
      }

      const second = await startApp({ home, env: windowsBackends });
      try {
        await openPage(second, 'Jeux');
        const names = await cardNames(second);
        assert.equal(names.length, 33);
        assert.equal(names[0], 'MyGame');
        await second.waitFor(() => coversLoaded(second, 32), { what: 'the covers after a restart' });
        await second.screenshot('library-added-game');
      } finally {
        await second.close();
      }
    },
  );
});
