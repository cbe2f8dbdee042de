// Added to the page by the window benchmark (NEROVA_BENCH_SCRIPT): once the
// page has settled, 1000 monitoring_state calls one after the other, then
// the median and 99th percentile of their round trips page -> host -> page.
(() => {
  const calls = 1000;
  const args = { includeSnapshot: true, includeGame: true };
  const run = async () => {
    await window.__nerovaInvoke('monitoring_state', args);  // warms the probes' caches
    const times = [];
    for (let i = 0; i < calls; ++i) {
      const start = performance.now();
      await window.__nerovaInvoke('monitoring_state', args);
      times.push(performance.now() - start);
    }
    times.sort((a, b) => a - b);
    const at = (q) => times[Math.min(times.length - 1, Math.floor(q * times.length))].toFixed(2);
    window.__NEROVA_REPORT__(`bridge p50=${at(0.5)} p99=${at(0.99)}`);
  };
  setTimeout(() => run().catch((error) => window.__NEROVA_REPORT__(`bridge failed ${error}`)), 2000);
})();
