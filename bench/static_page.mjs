#!/usr/bin/env node
// The third reference of the start-up figures: the interface's built page
// (its first screen, style sheet and pictures) with none of its script. Two
// one-line scripts stand where the page's are, to report the same moments:
// the frame drawn after the document so far, and a module run.
//
// With --inline-css the style sheet is written into the page instead of
// linked, to weigh one against the other.
//
//   node bench/static_page.mjs DIST OUT_DIR [--inline-css]

import { cpSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [dist, out, option] = process.argv.slice(2);
if (!dist || !out || (option !== undefined && option !== '--inline-css')) {
  console.error('usage: static_page.mjs DIST OUT_DIR [--inline-css]');
  process.exit(2);
}

const page = readFileSync(join(dist, 'index.html'), 'utf8');
const module = /<script type="module"[^>]*><\/script>/;
const guard = /<script src="\/boot-guard\.js"><\/script>/;
if (!module.test(page) || !guard.test(page) || !page.includes('<div id="root"><')) {
  console.error(`static_page: ${dist}/index.html is not a built page with its first screen`);
  process.exit(1);
}

rmSync(out, { recursive: true, force: true });
mkdirSync(out, { recursive: true });
// Everything but the scripts: style sheets, pictures, covers.
cpSync(dist, out, { recursive: true, filter: (source) => !source.endsWith('.js') });
let staticPage = page
  .replace(module, '<script type="module" src="/static-boot.js"></script>')
  .replace(guard, '<script src="/static-paint.js"></script>');
if (option === '--inline-css') {
  staticPage = staticPage.replace(/<link rel="stylesheet"[^>]*href="([^"]+)"[^>]*>/, (_, href) => {
    const sheet = join(out, href);
    const css = readFileSync(sheet, 'utf8');
    rmSync(sheet);
    return `<style>${css}</style>`;
  });
}
writeFileSync(join(out, 'index.html'), staticPage);
writeFileSync(
  join(out, 'static-paint.js'),
  "requestAnimationFrame(() => setTimeout(() => window.__NEROVA_REPORT__?.('paint'), 0));\n",
);
writeFileSync(join(out, 'static-boot.js'), "setTimeout(() => window.__NEROVA_REPORT__?.('boot'), 0);\n");
