// Puts the first screen into the built page: the dashboard as it looks
// before the host answers, drawn by the build of src/app/firstScreenMarkup.tsx,
// goes into the root, and the loading card hides behind it (the guard shows
// it again on a failure).
//
//   node scripts/first-screen.mjs DIST/index.html RENDERER.js

import { readFileSync, writeFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';
import { resolve } from 'node:path';

// Pure, for the test: the page with the markup in place.
export function withFirstScreen(page, markup) {
  const root = '<div id="root"></div>';
  const boot = '<div id="boot">';
  if (page.split(root).length !== 2) throw new Error('the page has no single empty root');
  if (page.split(boot).length !== 2) throw new Error('the page has no single loading card');
  // The server renderer hoists preload hints for pictures; the root holds
  // only what the script takes over, and the pictures are in plain sight.
  const screen = markup.replace(/<link rel="preload"[^>]*\/>/g, '');
  if (!screen.trim()) throw new Error('the first screen is empty');
  return page.replace(boot, '<div id="boot" hidden>').replace(root, () => `<div id="root">${screen}</div>`);
}

if (process.argv[1] && resolve(process.argv[1]) === resolve(new URL(import.meta.url).pathname)) {
  const [pagePath, rendererPath] = process.argv.slice(2);
  if (!pagePath || !rendererPath) {
    console.error('usage: first-screen.mjs DIST/index.html RENDERER.js');
    process.exit(2);
  }
  const { renderFirstScreen } = await import(pathToFileURL(resolve(rendererPath)).href);
  const markup = renderFirstScreen();
  writeFileSync(pagePath, withFirstScreen(readFileSync(pagePath, 'utf8'), markup));
  console.log(`first screen: ${markup.length} characters in ${pagePath}`);
}
