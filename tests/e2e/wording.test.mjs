// Every page's visible words in the real window, once with this system's
// implementations and once with the Windows ones: the Linux edition names
// no Windows anywhere, and the Windows edition keeps its own texts.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { gtkWindowOnly, startApp, windowsBackends } from './harness.mjs';
import { openPage } from './pageFlows.mjs';

// Each sidebar entry and the title its page shows.
const pages = [
  ['Dashboard', 'Centre de performance'],
  ['Optimisation', 'Optimization Lab'],
  ['Jeux', 'Bibliothèque de jeux'],
  ['Profils', 'Profils d’optimisation'],
  ['Performances', 'Analyse des performances'],
  ['Paramètres', 'Paramètres'],
];

// The trimmed text of every text node a user can see.
const visibleTexts = (app) =>
  app.execute(`
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    const texts = [];
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const text = node.textContent.trim();
      const parent = node.parentElement;
      if (!text || !parent) continue;
      const style = getComputedStyle(parent);
      if (style.visibility === 'hidden' || parent.getClientRects().length === 0) continue;
      texts.push(text);
    }
    return texts;`);

const cardCount = (app) => app.execute('return document.querySelectorAll(".lab-card").length;');

// Opens each page in turn and hands its visible texts to `check`, once the
// page shows its title and `ready` (this page's texts settled) holds.
async function journey(app, check, ready = {}) {
  for (const [label, title] of pages) {
    await openPage(app, label);
    await app.waitFor(
      async () =>
        (await app.execute('return document.querySelector(".topbar-title")?.textContent;')) === title &&
        (await (ready[label]?.() ?? true)),
      { what: `the page ${label}` },
    );
    await check(label, await visibleTexts(app));
  }
}

test('with the Linux implementations no page names Windows', { skip: gtkWindowOnly }, async () => {
  const app = await startApp();
  try {
    const seen = {};
    await journey(
      app,
      (label, texts) => {
        seen[label] = texts;
        const windows = texts.filter((text) => text.includes('Windows'));
        assert.deepEqual(windows, [], `${label} names Windows`);
      },
      {
        // The pages follow the platform answer, read once at boot.
        Dashboard: async () =>
          (await app.execute('return document.querySelector(".hero-line")?.textContent ?? "";')).includes('le système'),
        Optimisation: async () => (await cardCount(app)) === 31,
      },
    );
    assert.ok(
      seen.Dashboard.includes(
        'Nerova Frameforge prépare le système pour ton jeu, applique ton profil puis restaure les réglages automatiquement.',
      ),
    );
    for (const text of ['État de GameMode', 'Caches de shaders Steam', 'Système']) {
      assert.ok(seen.Optimisation.includes(text), `the Linux Lab shows "${text}"`);
    }
    for (const text of ['Diagnostic DirectX', 'Xbox Game Bar', 'Services Windows']) {
      assert.ok(!seen.Optimisation.includes(text), `the Linux Lab hides "${text}"`);
    }
    assert.ok(seen.Paramètres.includes('Démarrer avec la session'));
  } finally {
    await app.close();
  }
});

test('with the Windows implementations every page keeps its Windows texts', { skip: gtkWindowOnly }, async () => {
  const app = await startApp({ env: windowsBackends });
  try {
    const expected = {
      Dashboard: [
        'Nerova Frameforge prépare Windows pour ton jeu, applique ton profil puis restaure les réglages automatiquement.',
      ],
      Optimisation: [
        'Des réglages Windows utiles, classés par impact, avec actions réversibles quand c’est possible.',
        'Mode Jeu Windows',
        'Active les priorités de jeu Windows.',
        'Diagnostic DirectX',
      ],
      Profils: ['Retour Windows après jeu'],
      Paramètres: [
        'Démarrer avec Windows',
        'Contrôle le lancement automatique de Frameforge avec Windows.',
        'Restaure les réglages Windows après le jeu.',
      ],
    };
    await journey(
      app,
      (label, texts) => {
        for (const text of expected[label] ?? []) assert.ok(texts.includes(text), `${label} shows "${text}"`);
        assert.ok(!texts.includes('Caches de shaders Steam'), `${label} shows no Linux-only card`);
      },
      { Optimisation: async () => (await cardCount(app)) === 40 },
    );
  } finally {
    await app.close();
  }
});
