// Every page on a laptop screen: the window clamped to a 1080p laptop's work
// area at 150 % (about 1280 × 670 CSS pixels), and the smallest it allows on
// a short screen (1050 × 600). Each page scrolls to its end and nothing of it
// is cut off or hidden under another part of the frame.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { engine, startApp, windowsBackends } from './harness.mjs';
import { openPage } from './pageFlows.mjs';

const pages = ['Dashboard', 'Optimisation', 'Jeux', 'Profils', 'Performances', 'Paramètres'];
const viewports = [
  [1280, 670],
  [1050, 600],
];

// What the page shows once its main column is scrolled to the end, in CSS
// pixels of the viewport: the lowest and rightmost edges of its content,
// the column's own box, the top bar's and the sidebar's.
const layoutAtEnd = `
  const main = document.querySelector('.shell-main');
  main.scrollTop = main.scrollHeight;
  const column = main.getBoundingClientRect();
  const boxes = [...main.querySelectorAll('.page-host *')]
    .filter((element) => element.getClientRects().length > 0 && getComputedStyle(element).visibility !== 'hidden')
    .map((element) => element.getBoundingClientRect())
    .filter((box) => box.width > 0 && box.height > 0);
  const sidebar = document.querySelector('.sidebar');
  sidebar.scrollTop = sidebar.scrollHeight;
  const sideItems = [...sidebar.querySelectorAll('*')].map((element) => element.getBoundingClientRect());
  const shell = document.querySelector('.shell').getBoundingClientRect();
  return {
    viewport: [innerWidth, innerHeight],
    documentOverflow: [document.documentElement.scrollWidth - innerWidth, document.documentElement.scrollHeight - innerHeight],
    shell: [shell.right, shell.bottom],
    column: { top: column.top, bottom: column.bottom, left: column.left, right: column.right },
    columnScrolledToEnd: main.scrollTop + main.clientHeight >= main.scrollHeight - 1,
    horizontalOverflow: main.scrollWidth - main.clientWidth,
    contentBottom: Math.max(...boxes.map((box) => box.bottom)),
    contentRight: Math.max(...boxes.map((box) => box.right)),
    sidebarBottom: Math.max(...sideItems.map((box) => box.bottom)),
    sidebarBox: sidebar.getBoundingClientRect().bottom,
  };`;

let app;
before(async () => {
  app = await startApp({ env: windowsBackends });
});
after(async () => {
  await app?.close();
});

for (const [width, height] of viewports) {
  test(`at ${width} x ${height} every page scrolls to its end and nothing is cut`, { skip: engine !== 'chromium' && 'the Windows window is WebView2, that is Chromium' }, async () => {
    await app.resizeTo(width, height);
    for (const page of pages) {
      await openPage(app, page);
      // The page's own content has arrived (its first render may wait for a call).
      await app.waitFor(() => app.execute('return document.querySelector(".page-host")?.childElementCount > 0'), {
        what: `${page} rendered`,
      });
      const layout = await app.execute(layoutAtEnd);
      const where = `${page} at ${width} x ${height}: ${JSON.stringify(layout)}`;
      assert.deepEqual(layout.viewport, [width, height], where);
      // The frame itself fits the window: nothing lies beyond it.
      assert.ok(layout.documentOverflow[0] <= 0 && layout.documentOverflow[1] <= 0, `document overflows: ${where}`);
      assert.ok(layout.shell[0] <= width && layout.shell[1] <= height, `frame larger than the window: ${where}`);
      assert.ok(layout.column.bottom <= height + 0.5, `main column runs below the window: ${where}`);
      // Scrolled to its end, the last of the page is inside the column.
      assert.ok(layout.columnScrolledToEnd, `main column did not reach its end: ${where}`);
      assert.ok(layout.contentBottom <= layout.column.bottom + 0.5, `page content cut at the bottom: ${where}`);
      assert.ok(layout.horizontalOverflow <= 0, `page wider than its column: ${where}`);
      assert.ok(layout.contentRight <= layout.column.right + 0.5, `page content cut at the right: ${where}`);
      // The sidebar's last item is reachable too.
      assert.ok(layout.sidebarBottom <= layout.sidebarBox + 0.5, `sidebar cut: ${where}`);
      await app.screenshot(`viewport-${width}x${height}-${page}`);
    }
    // Back to the top for the next size: the top bar sits above the content.
    await app.execute('document.querySelector(".shell-main").scrollTop = 0; return 1;');
    const [topbarBottom, contentTop, titlesRight, actionsLeft] = await app.execute(`
      const bar = document.querySelector('.topbar').getBoundingClientRect();
      const host = document.querySelector('.page-host').getBoundingClientRect();
      const titles = document.querySelector('.topbar-titles').getBoundingClientRect();
      const actions = document.querySelector('.topbar-actions').getBoundingClientRect();
      return [bar.bottom, host.top, titles.right, actions.left];`);
    assert.ok(topbarBottom <= contentTop + 0.5, `top bar over the page: ${topbarBottom} > ${contentTop}`);
    assert.ok(titlesRight <= actionsLeft + 0.5, `title under the top bar's buttons: ${titlesRight} > ${actionsLeft}`);
  });
}
