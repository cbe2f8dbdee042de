// Profiles in the real window: a created profile is stored and survives a
// restart, while the tuning values start over.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { makeHome, startApp } from './harness.mjs';
import { clickText, openPage, switchState } from './pageFlows.mjs';

const cardNames = (app) => app.execute('return [...document.querySelectorAll(".profile-card h3")].map((h) => h.textContent);');

test('a created profile survives a restart while safe mode returns to on', async () => {
  const home = makeHome();
  const first = await startApp({ home });
  try {
    await openPage(first, 'Profils');
    await first.click(await first.find('.profiles-cells [role="switch"][aria-label="Mode sûr"]'));
    assert.equal(await switchState(first, 'Mode sûr'), 'false');

    await clickText(first, 'button', 'Nouveau profil');
    const name = await first.find('.profile-dialog input[placeholder="Ex: Warzone Ranked"]');
    // Focus moves once the dialog has been drawn.
    await first.waitFor(
      async () => (await first.execute('return document.activeElement?.placeholder;')) === 'Ex: Warzone Ranked',
      { what: 'name field focused' },
    );
    await first.type(name, '  Ranked  ');
    await clickText(first, '.profile-dialog button', 'Créer le profil');
    await first.waitFor(() => first.execute('return document.querySelector(".profile-dialog") === null;'), { what: 'dialog closed' });
    assert.deepEqual(await cardNames(first), ['Ultra FPS', 'Équilibré', 'Qualité', 'Streamer', 'Ranked']);
    const stored = await first.waitFor(async () => {
      const list = JSON.parse(await first.getLocalStorage('nerova_profiles'));
      return list.length === 5 ? list : null;
    }, { what: 'stored profiles' });
    assert.deepEqual(
      { ...stored[4], id: stored[4].id.replace(/\d+$/, 'N') },
      { id: 'profile-N', name: 'Ranked', desc: 'Profil personnalisé Nerova', type: 'PERSONNALISÉ', fps: 240, safe: false, restore: true },
    );
  } finally {
    await first.close();
  }

  const second = await startApp({ home });
  try {
    await openPage(second, 'Profils');
    assert.deepEqual(await cardNames(second), ['Ultra FPS', 'Équilibré', 'Qualité', 'Streamer', 'Ranked']);
    assert.equal(await switchState(second, 'Mode sûr'), 'true');
    const ranked = await second.execute(
      'return [...document.querySelectorAll(".profile-card")].at(-1).textContent;',
    );
    assert.match(ranked, /✓ Mode performance/);
    // The active profile is not remembered: Ultra FPS again, at 240.
    assert.equal(await second.execute('return document.querySelector(".profile-card-active h3").textContent;'), 'Ultra FPS');
    assert.equal(await second.execute('return document.querySelector(".profiles-cell .fps-slider input").value;'), '240');
    await second.screenshot('profiles-after-restart');
  } finally {
    await second.close();
  }
});
