#!/usr/bin/env node
// The window's figures beside the bare page's (bench/bare_page), both started
// the same way in one Xvfb, without a driver: time from process start to the
// page's boot report, the process tree's PSS after boot, the bridge's round
// trip, the dashboard's redraw after a poll, and the tree's idle CPU with the
// window focused, behind another window, then minimised (openbox in that
// Xvfb when installed). The start-up, memory and bridge rows also show the
// interface's own page without its script (bench/static_page.mjs): what
// WebKit costs for the first screen alone; the idle rows show it again with
// its figures kept by a 5 s timer (bench/static_poll.js).
// Prints tab-separated rows: figure, ours, bare page, target.
//
//   node bench/startup.mjs [runs] [idle seconds]   (after cmake --build --preset dev)

import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';

const runs = Number(process.argv[2] ?? 3);
const idleSeconds = Number(process.argv[3] ?? 20);
const programs = {
  ours: resolve(process.env.NEROVA_APP ?? 'build/dev/app/nerova_frameforge'),
  bare: resolve(process.env.NEROVA_BARE_PAGE ?? 'build/dev/bench/nerova_bare_page'),
  static: resolve(process.env.NEROVA_STATIC_PAGE ?? 'build/dev/bench/nerova_static_page'),
  inline: resolve(process.env.NEROVA_STATIC_INLINE_PAGE ?? 'build/dev/bench/nerova_static_page_inline'),
};
const withStatic = existsSync(programs.static);
const withInline = withStatic && existsSync(programs.inline);
const bridgeScript = resolve('bench/bridge_roundtrip.js');
const redrawScript = resolve('bench/poll_redraw.js');
const sectionScript = resolve('bench/section_redraw.js');
const staticPollScript = resolve('bench/static_poll.js');
const ticksPerSecond = Number(spawnSync('getconf', ['CLK_TCK']).stdout.toString().trim() || 100);

async function startDisplay() {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1920x1080x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
  });
  const number = await new Promise((done, fail) => {
    let text = '';
    xvfb.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) done(text.trim());
    });
    xvfb.on('exit', (code) => fail(new Error(`Xvfb ended with ${code}`)));
  });
  return { xvfb, display: `:${number}` };
}

const { xvfb, display } = await startDisplay();
// A window manager, so that a window can be in front, behind another or
// minimised as on a desktop; without one the window is only shown or unmapped.
const windowManager = spawnSync('sh', ['-c', 'command -v openbox']).status === 0
  ? spawn('openbox', ['--sm-disable'], { env: { ...process.env, DISPLAY: display }, stdio: 'ignore' })
  : null;
process.on('exit', () => {
  windowManager?.kill();
  xvfb.kill();
});
if (windowManager) await sleep(500);

// One instance with its own home; resolves its reports ("boot", "bridge ...") as they come.
function launch(which, extraEnv = {}) {
  const home = mkdtempSync(join(tmpdir(), `nerova-bench-${which}-`));
  const child = spawn(programs[which], [], {
    env: {
      ...process.env, DISPLAY: display, HOME: home, XDG_DATA_HOME: join(home, 'data'), XDG_CACHE_HOME: join(home, 'cache'),
      WEBKIT_DISABLE_DMABUF_RENDERER: '1', NEROVA_REPORT_BOOT: '1', ...extraEnv,
    },
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  const waiting = new Map();
  const reports = new Map();
  let text = '';
  child.stderr.on('data', (chunk) => {
    text += chunk;
    for (let end = text.indexOf('\n'); end >= 0; end = text.indexOf('\n')) {
      const line = text.slice(0, end);
      text = text.slice(end + 1);
      const match = / report: (\w+)(.*) at (-?\d+) ms$/.exec(line);
      if (!match) continue;
      const report = { detail: match[2].trim(), ms: Number(match[3]) };
      reports.set(match[1], report);
      waiting.get(match[1])?.(report);
    }
  });
  const report = (name, timeoutMs = 60000) => reports.has(name) ? Promise.resolve(reports.get(name)) :
    new Promise((done, fail) => {
      const timer = setTimeout(() => fail(new Error(`${which}: no "${name}" report in ${timeoutMs} ms`)), timeoutMs);
      waiting.set(name, (value) => { clearTimeout(timer); done(value); });
      child.on('exit', (code) => fail(new Error(`${which} ended with ${code} before "${name}"`)));
    });
  const stop = async () => {
    // The web view's helper processes outlive the host for a moment and
    // write into its home meanwhile: they are ended and waited for too.
    const helpers = tree(child.pid).slice(1);
    child.kill();
    await new Promise((done) => (child.exitCode !== null ? done() : child.on('exit', done)));
    for (const pid of helpers) safe(() => process.kill(pid), undefined);
    for (let tries = 0; tries < 50 && helpers.some(alive); ++tries) await sleep(100);
    rmSync(home, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  };
  return { child, report, stop };
}

function tree(pid) {
  const found = [pid];
  for (const task of safe(() => readdirSync(`/proc/${pid}/task`), [])) {
    const children = safe(() => readFileSync(`/proc/${pid}/task/${task}/children`, 'utf8'), '');
    for (const child of children.split(' ').filter(Boolean)) found.push(...tree(Number(child)));
  }
  return found;
}

function safe(read, fallback) {
  try { return read(); } catch { return fallback; }
}

const alive = (pid) => safe(() => process.kill(pid, 0), false);

const pssMiB = (pid) => tree(pid).reduce((sum, p) =>
  sum + Number(/^Pss:\s+(\d+) kB$/m.exec(safe(() => readFileSync(`/proc/${p}/smaps_rollup`, 'utf8'), ''))?.[1] ?? 0), 0) / 1024;

const cpuTicks = (pid) => tree(pid).reduce((sum, p) => {
  const stat = safe(() => readFileSync(`/proc/${p}/stat`, 'utf8'), '');
  if (!stat) return sum;
  const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
  return sum + Number(fields[11]) + Number(fields[12]);
}, 0);

async function idlePercent(pid, seconds) {
  const before = cpuTicks(pid);
  await sleep(seconds * 1000);
  return ((cpuTicks(pid) - before) / ticksPerSecond / seconds) * 100;
}

function windowOf(pid) {
  const found = spawnSync('xdotool', ['search', '--onlyvisible', '--pid', String(pid)], { env: { ...process.env, DISPLAY: display } });
  return found.stdout.toString().trim().split('\n').filter(Boolean).pop();
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const figures = {
  ours: { boot: [], paint: [], pss: [] },
  bare: { boot: [], paint: [], pss: [] },
  static: { boot: [], paint: [], pss: [] },
  inline: { boot: [], paint: [], pss: [] },
};

// Start-up and memory, the programs taking turns so load drifts hit each.
for (let i = 0; i < runs; ++i) {
  for (const which of ['bare', ...(withStatic ? ['static'] : []), ...(withInline ? ['inline'] : []), 'ours']) {
    const app = launch(which);
    try {
      figures[which].boot.push((await app.report('boot')).ms);
      figures[which].paint.push((await app.report('paint')).ms);
      await sleep(2000);
      figures[which].pss.push(pssMiB(app.child.pid));
    } finally {
      await app.stop();
    }
  }
}

// A figure a page script (NEROVA_BENCH_SCRIPT) measures and reports as
// "name k=v k=v"; the two numbers the pattern takes, or null when it failed.
async function scriptFigure(which, script, name, pattern) {
  const app = launch(which, { NEROVA_BENCH_SCRIPT: script });
  try {
    const { detail } = await app.report(name, 180000);
    const match = pattern.exec(detail);
    if (!match) throw new Error(`${which}: ${detail}`);
    return match.slice(1);
  } catch (error) {
    console.error(`${name}: ${error.message}`);
    return null;
  } finally {
    await app.stop();
  }
}

// The bridge's round trip in each window, the pages taking turns: one run's
// 99th percentile moves with whatever else the machine did meanwhile.
for (let i = 0; i < runs; ++i) {
  for (const which of ['bare', 'ours', ...(withStatic ? ['static'] : [])]) {
    const found = await scriptFigure(which, bridgeScript, 'bridge', /p50=([\d.]+) p99=([\d.]+)/);
    if (!found) continue;
    const bridge = (figures[which].bridge ??= { p50: [], p99: [] });
    bridge.p50.push(Number(found[0]));
    bridge.p99.push(Number(found[1]));
  }
}
const bridgeMs = (which, key) => {
  const values = figures[which].bridge?.[key];
  return values?.length ? median(values) : undefined;
};

// What one poll costs the dashboard to draw (the bare page has no poll).
const redraw = await scriptFigure('ours', redrawScript, 'redraw', /median=([\d.]+) max=([\d.]+) n=(\d+)/);
figures.ours.redraw = redraw ? `${redraw[0]} ms (max ${redraw[1]}, ${redraw[2]} polls)` : 'failed';

// One figure of each page section redrawn in a frame of its own, then all
// of them at once, in ours and in the page without script, taking turns.
const sectionNames = ['cards', 'sidebar', 'score', 'strip', 'all'];
const sectionPattern = new RegExp(sectionNames.map((name) => `${name}=([\\d.]+)`).join(' '));
for (let i = 0; i < runs; ++i) {
  for (const which of ['ours', ...(withStatic ? ['static'] : [])]) {
    const found = await scriptFigure(which, sectionScript, 'sections', sectionPattern);
    if (!found) continue;
    const sections = (figures[which].sections ??= Object.fromEntries(sectionNames.map((name) => [name, []])));
    found.forEach((value, index) => sections[sectionNames[index]].push(Number(value)));
  }
}
const sectionCell = (which) => {
  const sections = figures[which].sections;
  if (!sections?.cards.length) return 'failed';
  return `${sectionNames.map((name) => median(sections[name]).toFixed(1)).join(' | ')} ms`;
};

const xdotool = (...args) => spawnSync('xdotool', args, { env: { ...process.env, DISPLAY: display }, timeout: 5000 });

// Idle, untouched: in front with the focus, behind the other program's
// window (its CPU is not counted), then minimised (unmapped without a
// window manager).
async function waitForWindow(app) {
  for (let tries = 0; tries < 50; ++tries) {
    const window = windowOf(app.child.pid);
    if (window) return window;
    await sleep(100);
  }
  return undefined;
}

// The page without script, its figures kept by bench/static_poll.js, takes
// the same turns: what WebKit spends drawing the poll's changes.
const idleTurns = [['bare', 'ours'], ['ours', 'bare'], ...(withStatic ? [['static', 'bare', staticPollScript]] : [])];
for (const [which, other, script] of idleTurns) {
  const app = launch(which, script ? { NEROVA_BENCH_SCRIPT: script } : {});
  try {
    await app.report('boot');
    const window = await waitForWindow(app);
    if (window) xdotool('windowactivate', '--sync', window);
    // Activating it counts as a touch: the decorations move for a few seconds
    // (ui/src/app/motionRest.ts), then the window is idle.
    await sleep(6000);
    figures[which].idleFocused = await idlePercent(app.child.pid, idleSeconds);
    if (!window) continue;
    if (windowManager) {
      const cover = launch(other);
      try {
        await cover.report('boot');
        const coverWindow = await waitForWindow(cover);
        if (coverWindow) xdotool('windowactivate', '--sync', coverWindow);
        await sleep(2000);
        figures[which].idleBehind = await idlePercent(app.child.pid, idleSeconds);
      } finally {
        await cover.stop();
      }
      xdotool('windowminimize', '--sync', window);
    } else {
      xdotool('windowunmap', window);
    }
    await sleep(2000);
    figures[which].idleHidden = await idlePercent(app.child.pid, idleSeconds);
  } finally {
    await app.stop();
  }
}

const ms = (v) => `${v.toFixed(0)} ms`;
const mib = (v) => `${v.toFixed(1)} MiB`;
const pct = (v) => (v === undefined ? 'n/a' : `${v.toFixed(2)} %`);
const row = (...cells) => console.log(cells.join('\t'));
const [o, b] = [figures.ours, figures.bare];
row(`start-up: process start -> boot report (median of ${runs})`, ms(median(o.boot)), ms(median(b.boot)),
  `<= 1.1x bare (${(median(o.boot) / median(b.boot)).toFixed(2)}x)`);
row(`start-up: process start -> first frame drawn (median of ${runs})`, ms(median(o.paint)), ms(median(b.paint)),
  `printed (${(median(o.paint) / median(b.paint)).toFixed(2)}x)`);
row('PSS of the tree after boot (median)', mib(median(o.pss)), mib(median(b.pss)),
  `<= 1.1x bare (${(median(o.pss) / median(b.pss)).toFixed(2)}x)`);
// The same page without script in the reference column: the part of the
// difference WebKit spends on the first screen itself.
const s = figures.static;
if (withStatic) {
  row(`start-up to boot report: same first screen and CSS, no script (median of ${runs})`, ms(median(o.boot)),
    ms(median(s.boot)), `printed (${(median(o.boot) / median(s.boot)).toFixed(2)}x)`);
  row(`start-up to first frame: same first screen and CSS, no script (median of ${runs})`, ms(median(o.paint)),
    ms(median(s.paint)), `printed (${(median(o.paint) / median(s.paint)).toFixed(2)}x)`);
  row('PSS after boot: same first screen and CSS, no script (median)', mib(median(o.pss)), mib(median(s.pss)),
    `printed (${(median(o.pss) / median(s.pss)).toFixed(2)}x)`);
  // The style sheet linked (as the page ships) against written inline.
  const n = figures.inline;
  if (withInline) {
    row(`first frame, page without script: CSS linked | inline (median of ${runs})`, ms(median(s.paint)),
      ms(median(n.paint)), `printed (${(median(s.paint) / median(n.paint)).toFixed(2)}x)`);
  }
} else {
  console.error(`no ${programs.static}: the rows of the page without script are left out`);
}
const bridgeCell = (which, key) => (bridgeMs(which, key) === undefined ? 'failed' : `${bridgeMs(which, key).toFixed(2)} ms`);
row(`bridge monitoring_state p50 (1000 calls, median of ${runs} runs)`, bridgeCell('ours', 'p50'), bridgeCell('bare', 'p50'),
  'printed');
row(`bridge monitoring_state p99 (1000 calls, median of ${runs} runs)`, bridgeCell('ours', 'p99'), bridgeCell('bare', 'p99'),
  `<= 1.2x bare (${(bridgeMs('ours', 'p99') / bridgeMs('bare', 'p99')).toFixed(2)}x)`);
if (withStatic) {
  row('bridge monitoring_state p50 | p99: same first screen and CSS, no script',
    `${bridgeCell('ours', 'p50')} | ${bridgeCell('ours', 'p99')}`,
    `${bridgeCell('static', 'p50')} | ${bridgeCell('static', 'p99')}`, 'printed');
}
row('dashboard redraw after a poll that changed a figure (median of up to 8)', o.redraw, '-', '<= 8 ms (median)');
row(`redraw of one figure: ${sectionNames.slice(0, 4).join(' | ')} | all at once (median of 15, of ${runs} runs)`,
  sectionCell('ours'), withStatic ? sectionCell('static') : '-', 'printed (reference: the page without script)');
const idleTarget = (margin, ours, bare) =>
  ours === undefined || bare === undefined ? `<= bare + ${margin} %` : `<= bare + ${margin} % (+${(ours - bare).toFixed(2)})`;
const idleRow = (state, key, margin) =>
  row(`idle CPU, window ${state} (${idleSeconds} s, % of one core)`, pct(o[key]), pct(b[key]), idleTarget(margin, o[key], b[key]));
const states = [
  ['focused', 'idleFocused', 1],
  [windowManager ? 'behind another' : 'behind another (no window manager)', 'idleBehind', 0.3],
  [windowManager ? 'minimised' : 'unmapped (no window manager)', 'idleHidden', 0.1],
];
for (const [state, key, margin] of states) idleRow(state, key, margin);
// Ours beside the page without script whose figures a 5 s timer rewrites.
if (withStatic) {
  for (const [state, key] of states) {
    row(`idle CPU, window ${state}: same first screen, figures set every 5 s without the interface`, pct(o[key]),
      pct(s[key]), s[key] === undefined ? 'printed' : `printed (+${(o[key] - s[key]).toFixed(2)})`);
  }
}
process.exit(0);
