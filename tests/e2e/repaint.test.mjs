// What a poll redraws in the real window: every figure it rewrites sits in a
// box of its own that its text never resizes, so nothing around it is laid
// out again; those boxes are the size the text had when free, so the page
// looks as it did; and behind another window nothing moves or eases.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { startApp, waitFor } from './harness.mjs';

// The boxes a poll's text lands in, and where that text is written.
const figureBoxes = ['.metric-value', '.metric-line', '.status-line', '.score-value', '.footer-value'];
const figureTexts = ['.metric-value', '.metric-line', '.status-line span', '.score-value', '.footer-value'];

// Every box of the frame but the figures' own content, rounded to a tenth of
// a pixel, with the decorations held still.
const frameBoxes = `
  const [figures] = arguments;
  const still = document.createElement('style');
  still.textContent = '*, *::before, *::after { animation: none !important; transition: none !important; }';
  document.head.append(still);
  const inFigure = (node) => figures.some((css) => node.parentElement?.closest(css));
  const round = (value) => Math.round(value * 10) / 10;
  const boxes = [...document.querySelectorAll('.shell *')]
    .filter((node) => !inFigure(node))
    .map((node) => {
      const box = node.getBoundingClientRect();
      return [node.tagName + '.' + String(node.className?.baseVal ?? node.className), round(box.x), round(box.y), round(box.width), round(box.height)];
    });
  still.remove();
  return boxes;`;

// Writes `text` into every figure, keeping what was there to put back.
const writeFigures = `
  const [selectors, text] = arguments;
  window.__e2eKept ??= [];
  for (const node of selectors.flatMap((css) => [...document.querySelectorAll(css)])) {
    window.__e2eKept.push([node, [...node.childNodes]]);
    node.textContent = text;
  }
  return true;`;

const restoreFigures = `
  for (const [node, children] of window.__e2eKept ?? []) node.replaceChildren(...children);
  window.__e2eKept = [];
  return true;`;

let app;
before(async () => {
  app = await startApp();
  // No game found on this machine changes the page between two looks.
  await app.setLocalStorage('nerova_auto_detect', '0');
  await app.reload();
  // Settled: the host's first answer is in.
  await waitFor(
    () => app.execute('return !document.getElementById("boot") && document.querySelector(".metric-cpu .metric-line")?.textContent !== "Détection..."'),
    { what: 'the dashboard with its first answer' },
  );
});
after(async () => {
  await app?.close();
});

test('a figure that grows or shrinks moves nothing around it', async () => {
  const settled = await app.execute(frameBoxes, [figureBoxes]);
  for (const text of ['Processeur de démonstration à très longue désignation 100,0 %', '1']) {
    try {
      await app.execute(writeFigures, [figureTexts, text]);
      assert.deepEqual(await app.execute(frameBoxes, [figureBoxes]), settled, `figures written "${text}"`);
    } finally {
      await app.execute(restoreFigures);
    }
  }
});

test('each figure box is as tall as its text laid out freely', async () => {
  const heights = await app.execute(`
    return arguments[0].flatMap((css) => [...document.querySelectorAll(css)].map((node) => {
      const fixed = node.getBoundingClientRect().height;
      node.style.cssText = 'contain: none; height: auto; line-height: normal';
      const free = node.getBoundingClientRect().height;
      node.style.cssText = '';
      return [css, fixed, free];
    }));`, [figureBoxes.filter((css) => css !== '.score-value')]);
  // The score's box is as tall as its line in the ring, whose line height is set.
  heights.push(await app.execute(`
    const node = document.querySelector('.score-value');
    const fixed = node.getBoundingClientRect().height;
    node.style.cssText = 'contain: none; height: auto';
    const free = node.getBoundingClientRect().height;
    node.style.cssText = '';
    return ['.score-value', fixed, free];`));
  for (const [css, fixed, free] of heights) assert.ok(Math.abs(fixed - free) <= 0.5, `${css}: ${fixed} px, free ${free} px`);
});

test('the rows of figures share their width as before: equal cards, panels in thirds, equal footer columns', async () => {
  const rows = await app.execute(`
    const widths = (css) => [...document.querySelectorAll(css)].filter((node) => node.offsetParent).map((node) => node.getBoundingClientRect().width);
    const inner = (css) => { const node = document.querySelector(css); const style = getComputedStyle(node);
      return node.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight); };
    return {
      grid: [inner('.metric-grid'), widths('.metric-card')],
      panels: [inner('.dashboard-panels'), widths('.dashboard-panels > .card')],
      footer: [inner('.dashboard-footer'), widths('.footer-figure')],
    };`);
  const near = (actual, expected, what) => assert.ok(Math.abs(actual - expected) <= 0.5, `${what}: ${actual} px, expected ${expected} px`);
  const [gridWidth, cards] = rows.grid;
  assert.equal(cards.length, 4);
  for (const width of cards) near(width, (gridWidth - 3 * 14) / 4, 'a metric card');
  const [panelsWidth, [game, score]] = rows.panels;
  near(game, ((panelsWidth - 14) * 2) / 3, 'the game panel');
  near(score, (panelsWidth - 14) / 3, 'the score panel');
  const [footerWidth, columns] = rows.footer;
  for (const width of columns) near(width, (footerWidth - (columns.length - 1) * 10) / columns.length, 'a footer column');
});

test('behind another window nothing moves and nothing eases', async () => {
  const still = `return [document.documentElement.classList.contains('motion-rest'),
    document.getAnimations().filter((animation) => animation.playState === 'running').length,
    getComputedStyle(document.querySelector('.nav-item')).transitionDuration]`;
  await app.execute('window.dispatchEvent(new Event("pointermove")); return true;');
  const [, , easing] = await app.execute(still);
  assert.notEqual(easing, '0s', 'a focused window eases its buttons');

  await app.execute('window.dispatchEvent(new Event("blur")); return true;');
  // An easing a poll started just before the blur ends with the next frames.
  await waitFor(async () => (await app.execute(still))[1] === 0, { what: 'no animation running', timeoutMs: 2000 });
  assert.deepEqual(await app.execute(still), [true, 0, '0s']);

  // Back in front, the next touch sets things going again.
  await app.execute('window.dispatchEvent(new Event("focus")); window.dispatchEvent(new Event("pointermove")); return true;');
  assert.deepEqual(await app.execute(still).then(([rest, , duration]) => [rest, duration]), [false, easing]);
});
