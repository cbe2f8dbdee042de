// Added to the page by the window benchmark (NEROVA_BENCH_SCRIPT): how long
// each poll's redraw of the dashboard takes, from the frame its figures
// changed in to the task after that frame was drawn (style, layout, paint).
// After 8 polls that changed a figure, or 150 s on a machine so idle that
// its figures rarely move, the median and the largest of those seen.
(() => {
  const wanted = 8;
  const times = [];
  let pending = false;
  const report = () => {
    observer.disconnect();
    clearTimeout(deadline);
    if (times.length === 0) {
      window.__NEROVA_REPORT__('redraw none: no poll changed a figure');
      return;
    }
    times.sort((a, b) => a - b);
    const median = times[Math.floor(times.length / 2)].toFixed(1);
    window.__NEROVA_REPORT__(`redraw median=${median} max=${times[times.length - 1].toFixed(1)} n=${times.length}`);
  };
  const deadline = setTimeout(report, 150000);
  const observer = new MutationObserver(() => {
    // The first seconds are the start-up's own frames.
    if (pending || performance.now() < 8000) return;
    pending = true;
    requestAnimationFrame(() => {
      const start = performance.now();
      setTimeout(() => {
        pending = false;
        times.push(performance.now() - start);
        if (times.length === wanted) report();
      }, 0);
    });
  });
  observer.observe(document.body, { subtree: true, characterData: true, childList: true, attributes: true });
})();
