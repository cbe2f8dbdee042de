// Added to the page by the window benchmark (NEROVA_BENCH_SCRIPT): once the
// page has settled, 1000 monitoring_state calls one after the other, then
// the median and 99th percentile of their round trips page -> host -> page.
(() => {
  const calls = 1000;
  const args = { includeSnapshot: true, includeGame: true };

  // Settled: no decoration moving. The interface rests its loops a few
  // seconds after it opens (ui/src/app/motionRest.ts); calls timed before
  // would time WebKit drawing them. The page without script has nothing to
  // rest its loops, so after a while they are rested here, as
  // bench/static_poll.js does.
  const moving = () => document.getAnimations().some((animation) => animation.playState === 'running');
  const settled = async () => {
    const begun = performance.now();
    await new Promise((done) => setTimeout(done, 2000));
    while (moving()) {
      if (performance.now() - begun > 10000) document.documentElement.classList.add('motion-rest');
      await new Promise((done) => setTimeout(done, 250));
    }
  };

  // WebKit's performance.now() moves in whole milliseconds, too coarse for
  // round trips of 1-3 ms. Each call starts right on a tick; the part of a
  // millisecond that had gone when its answer came is read from how long
  // the page then spins to the next tick, against how long it spins through
  // the whole millisecond after it.
  const nextTick = (from = performance.now()) => {
    let now;
    let spins = 0;
    while ((now = performance.now()) === from) ++spins;
    return { now, spins };
  };

  const run = async () => {
    await settled();
    await window.__nerovaInvoke('monitoring_state', args);  // warms the probes' caches
    const times = [];
    let start = nextTick().now;
    for (let i = 0; i < calls; ++i) {
      await window.__nerovaInvoke('monitoring_state', args);
      const answered = performance.now();
      const rest = nextTick(answered).spins;
      const whole = nextTick();
      times.push(answered - start + Math.max(0, 1 - rest / Math.max(1, whole.spins)));
      start = whole.now;
    }
    times.sort((a, b) => a - b);
    const at = (q) => times[Math.min(times.length - 1, Math.floor(q * times.length))].toFixed(2);
    window.__NEROVA_REPORT__(`bridge p50=${at(0.5)} p99=${at(0.99)}`);
  };
  run().catch((error) => window.__NEROVA_REPORT__(`bridge failed ${error}`));
})();
