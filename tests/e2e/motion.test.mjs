// The decorations in the real window: they move once the page opens or the
// user touches it, then come to rest, leaving nothing that schedules a frame.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { startApp, waitFor } from './harness.mjs';

// The animations the page still has that are not done: running or held.
const pendingAnimations = `
  return document.getAnimations()
    .filter((animation) => animation.playState !== 'finished')
    .map((animation) => ({
      name: animation.animationName ?? animation.constructor.name,
      target: animation.effect?.target?.className?.toString() ?? '',
      state: animation.playState,
    }));`;

const layoutBoxes = `return [".sidebar", ".hero", ".hero-orb", ".metric-grid", ".dash-game-panel", ".score-panel"]
  .map((css) => { const r = document.querySelector(css).getBoundingClientRect(); return [css, r.x, r.y, r.width, r.height]; });`;

const resting = (app) => app.execute('return document.documentElement.classList.contains("motion-rest")');

let app;
before(async () => {
  app = await startApp();
  await waitFor(() => app.execute('return document.getElementById("boot") === null && !!document.querySelector(".hero-orb")'), {
    what: 'the dashboard',
  });
});
after(async () => {
  await app?.close();
});

test('untouched, the dashboard\'s decorations rest and schedule no frame', async () => {
  // A touch sets them going.
  await app.execute('window.dispatchEvent(new Event("pointermove"))');
  assert.equal(await resting(app), false);
  const moving = await app.execute(pendingAnimations);
  assert.ok(moving.some((animation) => /orb-pulse|glow-drift|bar-drift/.test(animation.name)), JSON.stringify(moving));

  // The page's one-shot entrance moves its boxes by a fraction of a pixel
  // until it ends; the loops never do.
  await waitFor(
    () => app.execute(`return document.getAnimations().every((a) => a.animationName !== 'page-in' || a.playState === 'finished')`),
    { what: 'the page entrance over' },
  );
  const movingBoxes = await app.execute(layoutBoxes);

  await waitFor(() => resting(app), { what: 'the decorations at rest', timeoutMs: 20000 });
  assert.deepEqual(await app.execute(pendingAnimations), []);
  // No layer kept for a glow at rest.
  assert.deepEqual(
    await app.execute('return [...document.querySelectorAll(".shell-glow")].map((n) => getComputedStyle(n).willChange)'),
    ['auto', 'auto'],
  );
  // Resting moves nothing that is laid out.
  assert.deepEqual(await app.execute(layoutBoxes), movingBoxes);

  await app.execute('window.dispatchEvent(new KeyboardEvent("keydown", { key: "Shift" }))');
  assert.equal(await resting(app), false);
  assert.ok((await app.execute(pendingAnimations)).length > 0, 'a key sets them going again');
});
