// The built page's first screen in the real window: laid out from its markup
// and style sheet alone (a frame that runs no script), the main regions stand
// where the settled dashboard has them; every other page, fetched when first
// opened, shows under its title.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { startApp, waitFor } from './harness.mjs';
import { openPage } from './pageFlows.mjs';

const regions = ['.sidebar', '.topbar', '.hero-orb', '.metric-cpu', '.metric-ram', '.metric-gpu', '.metric-latency'];

// Boxes in the document, or in the script-less frame of the same page, with
// the decorations held still: a pulse moves a box without laying it out.
const boxesOf = `
  const [regions, inFrame] = arguments;
  const doc = inFrame ? document.getElementById('e2e-first-screen').contentDocument : document;
  const still = doc.createElement('style');
  still.textContent = '*, *::before, *::after { animation: none !important; transition: none !important; }';
  doc.head.append(still);
  const boxes = regions.map((css) => {
    const box = doc.querySelector(css)?.getBoundingClientRect();
    return box ? [css, box.x, box.y, box.width, box.height] : [css];
  });
  still.remove();
  return boxes;`;

let app;
before(async () => {
  app = await startApp();
  // The frame that shows the page without its script says so in Chromium's log.
  app.allowError(/frame is sandboxed and the 'allow-scripts' permission is not set/);
  await waitFor(() => app.execute('return document.getElementById("boot") === null && !!document.querySelector(".hero-orb")'), {
    what: 'the dashboard',
  });
});
after(async () => {
  await app?.close();
});

test('the first screen lays out as the settled dashboard', async () => {
  // The page's own document, the size of the window, with scripts not run.
  await app.execute(`
    const frame = document.createElement('iframe');
    frame.id = 'e2e-first-screen';
    frame.setAttribute('sandbox', 'allow-same-origin');
    frame.style.cssText = 'position:fixed;left:0;top:0;border:0;z-index:100000;width:' + innerWidth + 'px;height:' + innerHeight + 'px';
    frame.src = '/index.html';
    document.body.append(frame);
    return true;`);
  const frameReady = `
    const doc = document.getElementById('e2e-first-screen').contentDocument;
    return !!doc && doc.readyState === 'complete' && !!doc.querySelector('.hero-orb') &&
      [...doc.styleSheets].some((sheet) => sheet.cssRules.length > 100);`;
  await waitFor(() => app.execute(frameReady), { what: 'the first screen in its frame' });
  const still = await app.execute(
    "const doc = document.getElementById('e2e-first-screen').contentDocument; return [doc.getElementById('boot')?.hidden, doc.querySelector('.topbar-title')?.textContent];",
  );
  // The loading card stays hidden behind it: no script ran to remove it.
  assert.deepEqual(still, [true, 'Centre de performance']);
  const first = await app.execute(boxesOf, [regions, true]);
  await app.execute("document.getElementById('e2e-first-screen').remove(); return true;");

  // Settled: the host's first answer is in.
  await waitFor(() => app.execute('return document.querySelector(".metric-cpu .metric-line")?.textContent !== "Détection..."'), {
    what: 'the first answer',
  });
  const settled = await app.execute(boxesOf, [regions, false]);
  for (const [index, [css, ...box]] of first.entries()) {
    const [, ...settledBox] = settled[index];
    assert.equal(box.length, 4, `${css} is in the first screen`);
    const moved = box.map((value, at) => Math.abs(value - settledBox[at]));
    assert.ok(Math.max(...moved) <= 2, `${css}: ${JSON.stringify(box)} then ${JSON.stringify(settledBox)}`);
  }
});

// [button, title in the top bar, the page's own section]
const pages = [
  ['Optimisation', 'Optimization Lab', 'page-optimization'],
  ['Jeux', 'Bibliothèque de jeux', 'page-games'],
  ['Profils', 'Profils d’optimisation', 'page-profiles'],
  ['Performances', 'Analyse des performances', 'page-analytics'],
  ['Paramètres', 'Paramètres', 'page-settings'],
  ['Dashboard', 'Centre de performance', 'page-dashboard'],
];

for (const [label, title, section] of pages) {
  test(`${label} opens once fetched, under its title`, async () => {
    await openPage(app, label);
    const shown = `return [document.querySelector('.topbar-title')?.textContent,
      [...document.querySelectorAll('.page-host > section.page')].map((node) => node.className)];`;
    await waitFor(async () => (await app.execute(shown))[1].join() === `page ${section}`, { what: `the ${label} page` });
    assert.deepEqual(await app.execute(shown), [title, [`page ${section}`]]);
  });
}
