#!/usr/bin/env node
// What WebKit itself says a figure's change costs in the window: the
// development build started with its remote inspector on loopback, and for
// one figure of each page section (then all of them at once, as a poll
// writes them) the timeline's layout root and the rectangles it painted.
// Pixels, not times: the figure does not move with the machine's load.
// Prints tab-separated rows: figure, ours, reference, target.
//
//   node bench/paint_rects.mjs    (after cmake --build --preset dev)

import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';

// Node 20 keeps its WebSocket client behind a flag.
if (typeof WebSocket === 'undefined') {
  const again = spawnSync(process.execPath, ['--experimental-websocket', ...process.argv.slice(1)], { stdio: 'inherit' });
  process.exit(again.status ?? 1);
}

const program = resolve(process.env.NEROVA_APP ?? 'build/dev/app/nerova_frameforge');
const sections = {
  cards: ['.metric-cpu .metric-value', '.metric-ram .metric-line'],
  sidebar: ['.status-cpu span'],
  score: ['.score-value'],
  strip: ['.dashboard-footer .footer-value'],
};
sections.all = Object.values(sections).flat();

async function freePort() {
  return new Promise((done, fail) => {
    const server = createServer();
    server.once('error', fail);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => done(port));
    });
  });
}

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

// The page's inspector: commands go to its page target, events come back.
async function inspect(port) {
  let socketPath;
  for (let tries = 0; !socketPath && tries < 100; ++tries) {
    const listing = await fetch(`http://127.0.0.1:${port}/`).then((answer) => answer.text(), () => '');
    socketPath = /\/socket\/\d+\/\d+\/WebPage/.exec(listing)?.[0];
    if (!socketPath) await sleep(200);
  }
  if (!socketPath) throw new Error('the window offered no page to inspect');
  const socket = new WebSocket(`ws://127.0.0.1:${port}${socketPath}`);
  const waiting = new Map();
  const events = [];
  let target;
  let next = 0;
  socket.onmessage = ({ data }) => {
    const message = JSON.parse(data);
    if (message.method === 'Target.targetCreated') target ??= message.params.targetInfo.targetId;
    if (message.method !== 'Target.dispatchMessageFromTarget') return;
    const inner = JSON.parse(message.params.message);
    if (waiting.has(inner.id)) {
      waiting.get(inner.id)(inner);
      waiting.delete(inner.id);
    } else {
      events.push(inner);
    }
  };
  await new Promise((done, fail) => {
    socket.onopen = done;
    socket.onerror = () => fail(new Error('the inspector refused the connection'));
  });
  for (let tries = 0; !target && tries < 50; ++tries) await sleep(100);
  const send = (method, params = {}) =>
    new Promise((done) => {
      const id = ++next;
      waiting.set(id, done);
      socket.send(JSON.stringify({ id, method: 'Target.sendMessageToTarget', params: { targetId: target, message: JSON.stringify({ id, method, params }) } }));
    });
  const evaluate = async (expression) => (await send('Runtime.evaluate', { expression, returnByValue: true })).result?.result?.value;
  return { send, evaluate, events, close: () => socket.close() };
}

// Layout roots and painted rectangles of the frames drawn while `change` ran.
async function record(page, change) {
  page.events.length = 0;
  await page.send('Timeline.start', { maxCallStackDepth: 0 });
  await page.evaluate(change);
  await sleep(400);
  await page.send('Timeline.stop');
  const found = { layout: [], paint: [] };
  const walk = (entry) => {
    const quad = entry.data?.clip ?? entry.data?.root;
    if (quad && (entry.type === 'Paint' || entry.type === 'Layout')) {
      const [x1, y1, x2, , , y3] = quad;
      found[entry.type === 'Paint' ? 'paint' : 'layout'].push([Math.abs(x2 - x1), Math.abs(y3 - y1)]);
    }
    for (const child of entry.children ?? []) walk(child);
  };
  for (const event of page.events) if (event.method === 'Timeline.eventRecorded') walk(event.params.record);
  return found;
}

// Rewrites the figures' text with other digits, in one task.
const rewrite = (selectors) => `(() => {
  for (const css of ${JSON.stringify(selectors)}) {
    const node = [...(document.querySelector(css)?.childNodes ?? [])].find((child) => child.nodeType === 3);
    if (node) node.data = node.data.replace(/\\d/g, (digit) => String((Number(digit) + 3) % 10)) + (/\\d/.test(node.data) ? '' : '.');
  }
})()`;

const area = ([width, height]) => Math.round(width * height);

const { xvfb, display } = await startDisplay();
const home = mkdtempSync(join(tmpdir(), 'nerova-paint-'));
const port = await freePort();
const child = spawn(program, [], {
  env: {
    ...process.env, DISPLAY: display, HOME: home, XDG_DATA_HOME: join(home, 'data'), XDG_CACHE_HOME: join(home, 'cache'),
    WEBKIT_DISABLE_DMABUF_RENDERER: '1', WEBKIT_INSPECTOR_HTTP_SERVER: `127.0.0.1:${port}`,
  },
  stdio: 'ignore',
});
const stop = () => {
  child.kill();
  xvfb.kill();
  // The web view's helper processes may still be writing there for a moment.
  rmSync(home, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
};

try {
  const page = await inspect(port);
  await page.send('Timeline.enable');
  await page.send('Timeline.setInstruments', { instruments: ['Timeline'] });
  // Untouched until its decorations rest, as a window nobody looks at.
  for (let tries = 0; tries < 150; ++tries) {
    if (await page.evaluate("document.documentElement.classList.contains('motion-rest') && !document.getElementById('boot')")) break;
    await sleep(200);
  }
  const [width, height] = (await page.evaluate('[innerWidth, innerHeight]')) ?? [0, 0];
  const cells = { painted: [], laidOut: [] };
  for (const [name, selectors] of Object.entries(sections)) {
    // The smallest of three: a poll of the page's own may share a frame.
    let best;
    for (let tries = 0; tries < 3; ++tries) {
      const found = await record(page, rewrite(selectors));
      const painted = found.paint.reduce((sum, rect) => sum + area(rect), 0);
      const laidOut = Math.max(0, ...found.layout.map(area));
      if (found.paint.length && (!best || painted < best.painted)) best = { painted, laidOut };
    }
    cells.painted.push(best ? String(best.painted) : `${name} failed`);
    cells.laidOut.push(best ? String(best.laidOut) : `${name} failed`);
  }
  page.close();
  const names = Object.keys(sections).join(' | ');
  const whole = `${width * height} (the window)`;
  console.log([`pixels painted for one figure: ${names}`, `${cells.painted.join(' | ')} px`, whole, 'printed'].join('\t'));
  console.log([`pixels laid out (layout root) for one figure: ${names}`, `${cells.laidOut.join(' | ')} px`, whole, 'printed'].join('\t'));
} catch (error) {
  console.error(`paint_rects: ${error.message}`);
} finally {
  stop();
}
process.exit(0);
