// The Linux picker in the real window: GTK's own file chooser opens on the
// window thread; a chosen executable joins the library under the picker's
// name rules, and a cancelled chooser changes nothing.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { copyFileSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { appDisplay, gtkWindowOnly, startApp, waitFor } from './harness.mjs';
import { clickText, openPage } from './pageFlows.mjs';

const pause = (ms) => new Promise((done) => setTimeout(done, ms));

async function xdotool(args) {
  const result = spawnSync('xdotool', args, { env: { ...process.env, DISPLAY: await appDisplay() }, encoding: 'utf8' });
  return result.status === 0 ? result.stdout.trim() : null;
}

// The chooser's window, once it is on screen.
const chooserWindow = () =>
  waitFor(async () => (await xdotool(['search', '--onlyvisible', '--name', '^Ajouter un jeu$']))?.split('\n')[0] || null, {
    what: 'the file chooser',
    timeoutMs: 20000,
  });


test('the native chooser adds a picked executable and a cancelled one nothing', { skip: gtkWindowOnly }, async () => {
  const app = await startApp();
  try {
    const folder = join(app.home, 'Mes jeux');
    mkdirSync(folder, { recursive: true });
    const picked = join(folder, 'My-Game_x64.exe');
    copyFileSync('/usr/bin/true', picked);

    await openPage(app, 'Jeux');
    const countBefore = await app.execute('return document.querySelectorAll(".game-grid > *").length');

    // Cancelled: the answer is null and the library stays as it was.
    await clickText(app, 'button', 'Ajouter un jeu');
    let window = await chooserWindow();
    await xdotool(['windowfocus', '--sync', window]);
    await xdotool(['key', 'Escape']);
    await waitFor(async () => (await xdotool(['search', '--onlyvisible', '--name', '^Ajouter un jeu$'])) === null, {
      what: 'the chooser closed',
    });
    assert.equal(await app.execute('return document.querySelectorAll(".game-grid > *").length'), countBefore);

    // Chosen by typing its path, as a keyboard user would.
    await clickText(app, 'button', 'Ajouter un jeu');
    window = await chooserWindow();
    // Keys go to the focused window: events sent to a window GTK ignores.
    await xdotool(['windowfocus', '--sync', window]);
    await xdotool(['key', 'ctrl+l']);
    // The location field and its completion take their time on a busy machine.
    await pause(500);
    await xdotool(['type', '--delay', '20', picked]);
    await pause(1000);
    await xdotool(['key', 'Return']);
    await waitFor(async () => (await app.execute('return document.querySelectorAll(".game-grid > *").length')) === countBefore + 1, {
      what: 'the picked game in the library',
    });
    // The list is stored once the page has drawn it.
    const stored = await waitFor(async () => {
      const games = JSON.parse((await app.getLocalStorage('nerova_games')) ?? '[]');
      return games[0]?.exe === 'My-Game_x64.exe' ? games : null;
    }, { what: 'the stored list' });
    assert.deepEqual(
      { name: stored[0].name, exe: stored[0].exe },
      { name: 'My Game x64', exe: 'My-Game_x64.exe' },
    );
    await app.screenshot('linux-picker-added');
  } finally {
    await app.close();
  }
});
