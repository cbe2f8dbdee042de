#!/usr/bin/env node
// The third reference of the start-up figures: the interface's built page
// (its first screen, style sheet and pictures) with none of its script. Two
// one-line scripts stand where the page's are, to report the same moments:
// the frame drawn after the document so far, and a module run.
//
//   node bench/static_page.mjs DIST OUT_DIR

import { cpSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [dist, out] = process.argv.slice(2);
if (!dist || !out) {
  console.error('usage: static_page.mjs DIST OUT_DIR');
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
writeFileSync(
  join(out, 'index.html'),
  page
    .replace(module, '<script type="module" src="/static-boot.js"></script>')
    .replace(guard, '<script src="/static-paint.js"></script>'),
);
writeFileSync(
  join(out, 'static-paint.js'),
  "requestAnimationFrame(() => setTimeout(() => window.__NEROVA_REPORT__?.('paint'), 0));\n",
);
writeFileSync(join(out, 'static-boot.js'), "setTimeout(() => window.__NEROVA_REPORT__?.('boot'), 0);\n");
