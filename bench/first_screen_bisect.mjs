#!/usr/bin/env node
// Which rules of the first screen's style sheet cost start-up time: the
// interface's page without its script (static_page.mjs) served from a folder
// by the bare page's shell (NEROVA_BENCH_PAGE_DIR), once as built and once
// per variant of its sheet: without it at all, without the rules nothing of
// the first screen matches, without one family of properties (shadows,
// filters, gradients, animations …), and without each eighth of its rules in
// turn. The variants take turns run after run; each row is the median time
// from process start to the first frame drawn, and what the variant saves
// against the sheet as built. Figures, not checks.
//
//   node bench/first_screen_bisect.mjs [runs, default 5]   (after cmake --build --preset dev)

import { spawn } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { brotliCompressSync, constants } from 'node:zlib';

import { JSDOM } from '../ui/node_modules/jsdom/lib/api.js';

const runs = Number(process.argv[2] ?? 5);
const dist = resolve(process.env.NEROVA_UI_DIST ?? 'ui/dist');
const shell = resolve(process.env.NEROVA_BARE_PAGE ?? 'build/dev/bench/nerova_bare_page');
const work = mkdtempSync(join(tmpdir(), 'nerova-bisect-'));
process.on('exit', () => rmSync(work, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 }));

// The page without script, as the bench's third reference has it.
const base = join(work, 'base');
await new Promise((done, fail) => {
  const child = spawn(process.execPath, [resolve('bench/static_page.mjs'), dist, base], { stdio: 'inherit' });
  child.on('exit', (code) => (code === 0 ? done() : fail(new Error(`static_page.mjs ended with ${code}`))));
});
const page = readFileSync(join(base, 'index.html'), 'utf8');
const href = /<link rel="stylesheet"[^>]*href="([^"]+)"/.exec(page)?.[1];
if (!href) throw new Error('the page links no style sheet');
const sheet = readFileSync(join(base, href), 'utf8');

// The sheet's top-level blocks (a rule, an @media or @keyframes block …), in order.
function blocksOf(css) {
  const blocks = [];
  let start = 0;
  let depth = 0;
  for (let at = 0; at < css.length; ++at) {
    const char = css[at];
    if (char === '"' || char === "'") {
      at = css.indexOf(char, at + 1);
      if (at < 0) break;
    } else if (char === '/' && css[at + 1] === '*') {
      at = css.indexOf('*/', at + 2) + 1;
      if (at <= 0) break;
    } else if (char === '{') {
      ++depth;
    } else if (char === '}' && --depth === 0) {
      blocks.push(css.slice(start, at + 1).trim());
      start = at + 1;
    } else if (char === ';' && depth === 0) {
      blocks.push(css.slice(start, at + 1).trim());
      start = at + 1;
    }
  }
  return blocks.filter(Boolean);
}

const blocks = blocksOf(sheet);
const prelude = (block) => block.slice(0, block.indexOf('{')).trim();
const inner = (block) => blocksOf(block.slice(block.indexOf('{') + 1, block.lastIndexOf('}')));

// Whether anything of the first screen can match a rule: states the page
// reaches later (hover, focus …) and pseudo-elements are taken as matched.
const firstScreen = new JSDOM(page).window.document;
const dynamic = /::?(?:-webkit-[\w-]+|hover|focus(?:-visible|-within)?|active|visited|before|after|placeholder|selection)(?:\([^)]*\))?/g;
function seen(selectorList) {
  return selectorList.split(',').some((selector) => {
    const bare = selector.replace(dynamic, '').trim() || '*';
    try {
      return firstScreen.querySelector(bare) !== null;
    } catch {
      return true;
    }
  });
}
function blockSeen(block) {
  const head = prelude(block);
  if (head.startsWith('@media') || head.startsWith('@supports')) return inner(block).some(blockSeen);
  if (head.startsWith('@')) return true;
  return seen(head);
}

// Each declaration of the block whose property or value `drop` matches taken out.
function withoutDeclarations(block, drop) {
  const head = prelude(block);
  if (head.startsWith('@keyframes') || head.startsWith('@font-face')) return block;
  if (head.startsWith('@')) return `${head}{${inner(block).map((rule) => withoutDeclarations(rule, drop)).join('')}}`;
  const body = block.slice(block.indexOf('{') + 1, block.lastIndexOf('}'));
  const kept = body.split(';').filter((declaration) => !drop(declaration.trim()));
  return `${head}{${kept.join(';')}}`;
}

const property = (names) => (declaration) => names.some((name) => declaration.startsWith(`${name}:`));
const families = {
  'shadows (box-shadow, text-shadow)': property(['box-shadow', 'text-shadow']),
  'filters (filter, backdrop-filter)': property(['filter', 'backdrop-filter', '-webkit-backdrop-filter']),
  'gradients': (declaration) => /gradient\(/.test(declaration),
  'animations and will-change': property(['animation', 'animation-delay', 'animation-duration', 'will-change']),
  'transforms': property(['transform']),
  'colour mixes (color-mix)': (declaration) => /color-mix\(/.test(declaration),
  'pictures drawn in CSS (url())': (declaration) => /url\(/.test(declaration),
  'letter spacing': property(['letter-spacing']),
  'containment': property(['contain']),
};

const variants = { 'as built': sheet, 'no style sheet': null };
variants['without the rules nothing of the first screen matches'] = blocks.filter(blockSeen).join('');
for (const [name, drop] of Object.entries(families)) {
  variants[`without ${name}`] = blocks.map((block) => withoutDeclarations(block, drop)).join('');
}
const eighth = Math.ceil(blocks.length / 8);
for (let part = 0; part < 8; ++part) {
  const from = part * eighth;
  const to = Math.min(blocks.length, from + eighth);
  if (from >= to) break;
  const first = prelude(blocks[from]).slice(0, 40);
  variants[`without rules ${from + 1}-${to} of ${blocks.length} (from "${first}")`] = [
    ...blocks.slice(0, from),
    ...blocks.slice(to),
  ].join('');
}

// One folder per variant, every file Brotli-compressed as the table holds it.
function listFiles(dir) {
  return readdirSync(dir).flatMap((name) => {
    const full = join(dir, name);
    return statSync(full).isDirectory() ? listFiles(full) : [full];
  });
}
const folders = {};
for (const [index, [name, css]] of Object.entries(variants).entries()) {
  const folder = join(work, `variant-${index}`);
  cpSync(base, folder, { recursive: true });
  if (css === null) {
    writeFileSync(join(folder, 'index.html'), page.replace(/<link rel="stylesheet"[^>]*>/, ''));
  } else {
    writeFileSync(join(folder, href), css);
  }
  for (const file of listFiles(folder)) {
    const bytes = readFileSync(file);
    writeFileSync(`${file}.br`, brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 9 } }));
    rmSync(file);
  }
  folders[name] = folder;
}

// Milliseconds from process start to the first frame drawn, or null.
async function firstFrame(folder) {
  const home = mkdtempSync(join(work, 'home-'));
  const child = spawn(shell, [], {
    env: {
      ...process.env, HOME: home, XDG_DATA_HOME: join(home, 'data'), XDG_CACHE_HOME: join(home, 'cache'),
      WEBKIT_DISABLE_DMABUF_RENDERER: '1', NEROVA_REPORT_BOOT: '1', ...(folder ? { NEROVA_BENCH_PAGE_DIR: folder } : {}),
    },
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  let text = '';
  const found = await Promise.race([
    new Promise((done) => {
      child.stderr.on('data', (chunk) => {
        text += chunk;
        const match = / report: paint.* at (\d+) ms$/m.exec(text);
        if (match) done(Number(match[1]));
      });
      child.on('exit', () => done(null));
    }),
    sleep(60000).then(() => null),
  ]);
  child.kill();
  await new Promise((done) => (child.exitCode !== null ? done() : child.on('exit', done)));
  // The web view's helper processes may still be writing there for a moment:
  // what they leave goes with the work folder at the end.
  try {
    rmSync(home, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  } catch {}
  return found;
}

const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1920x1080x24', '-nolisten', 'tcp'], {
  stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
});
process.env.DISPLAY = `:${await new Promise((done) => {
  let text = '';
  xvfb.stdio[3].on('data', (chunk) => {
    text += chunk;
    if (text.includes('\n')) done(text.trim());
  });
})}`;
process.on('exit', () => xvfb.kill());

const times = Object.fromEntries([['the bare page', []], ...Object.keys(folders).map((name) => [name, []])]);
for (let run = 0; run < runs; ++run) {
  for (const name of Object.keys(times)) {
    const ms = await firstFrame(folders[name]);
    if (ms !== null) times[name].push(ms);
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
// A variant's saving means something only beyond how far the bare page's
// own runs spread: on a loaded machine that is hundreds of milliseconds.
const spread = (values) => Math.max(...values) - Math.min(...values);
const built = median(times['as built']);
const bare = median(times['the bare page']);
console.log(`first frame, median of ${runs} (load average ${readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ')});`
  + ` the bare page's runs spread over ${spread(times['the bare page'])} ms`);
const rows = Object.entries(times)
  .filter(([, values]) => values.length)
  .map(([name, values]) => [name, median(values), spread(values)])
  .sort(([, a], [, b]) => a - b);
for (const [name, ms, range] of rows) {
  const saving = name === 'the bare page' ? '' : `saves ${built - ms} ms`;
  console.log([name.padEnd(78), `${ms} ms`.padStart(8), `(spread ${range} ms)`.padStart(18), `${(ms / bare).toFixed(2)}x bare`, saving].join('  '));
}
process.exit(0);
