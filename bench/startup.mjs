#!/usr/bin/env node
// Starts the program N times in Xvfb (no driver while it loads) and prints
// the median time from process start to the interface's script having run
// (DOMContentLoaded; the boot hook follows on the next tick) and the
// resident memory of the host, web and network processes after boot.
//
//   node bench/startup.mjs [N]        (after cmake --build --preset dev)

import { readFileSync, readdirSync } from 'node:fs';
import { setTimeout as sleep } from 'node:timers/promises';

import { attachApp, launchApp, waitFor } from '../tests/e2e/harness.mjs';

const runs = Number(process.argv[2] ?? 5);
const ticksPerSecond = 100;  // USER_HZ on Linux
const bootSeconds = Number(/^btime (\d+)$/m.exec(readFileSync('/proc/stat', 'utf8'))[1]);

function startEpochMs(pid) {
  const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
  const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
  return (bootSeconds + Number(fields[19]) / ticksPerSecond) * 1000;
}

function rssMiB(pid) {
  const kib = Number(/^VmRSS:\s+(\d+) kB$/m.exec(readFileSync(`/proc/${pid}/status`, 'utf8'))[1]);
  return kib / 1024;
}

function children(pid) {
  const found = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      if (Number(fields[1]) === pid) found.push({ pid: Number(entry), name: stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')')) });
    } catch {}
  }
  return found;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const startToScript = [];
const memory = { host: [], web: [], network: [] };

for (let i = 0; i < runs; ++i) {
  const { child, home } = await launchApp();
  const app = await waitFor(() => attachApp(child.pid, home, { reload: false }), { what: 'the driver', timeoutMs: 30000 });
  try {
    const ready = await waitFor(
      () => app.execute(`return document.getElementById('boot') === null &&
        performance.timeOrigin + performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd`),
      { what: 'the boot hook', timeoutMs: 30000 },
    );
    startToScript.push(ready - startEpochMs(child.pid));
    await sleep(500);
    memory.host.push(rssMiB(child.pid));
    for (const { pid, name } of children(child.pid)) {
      if (name.startsWith('WebKitWebProces')) memory.web.push(rssMiB(pid));
      if (name.startsWith('WebKitNetworkPr')) memory.network.push(rssMiB(pid));
    }
  } finally {
    await app.close();
    child.kill();
  }
}

console.log(`runs: ${runs}`);
console.log(`process start -> interface script ran (median): ${median(startToScript).toFixed(0)} ms ` +
  `(all: ${startToScript.map((v) => v.toFixed(0)).join(', ')}; start time has 10 ms steps)`);
for (const [name, values] of Object.entries(memory)) {
  if (values.length) console.log(`resident memory after boot, ${name} process (median): ${median(values).toFixed(1)} MiB`);
}
