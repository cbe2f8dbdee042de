// Added to the page by the window benchmark (NEROVA_BENCH_SCRIPT): how long
// each poll's redraw of the dashboard takes, from the frame its figures
// changed in to the task after that frame was drawn (style, layout, paint).
// After 8 polls that changed a figure, the median and the largest.
(() => {
  const wanted = 8;
  const times = [];
  let pending = false;
  const observer = new MutationObserver(() => {
    // The first seconds are the start-up's own frames.
    if (pending || performance.now() < 8000) return;
    pending = true;
    requestAnimationFrame(() => {
      const start = performance.now();
      setTimeout(() => {
        pending = false;
        times.push(performance.now() - start);
        if (times.length < wanted) return;
        observer.disconnect();
        times.sort((a, b) => a - b);
        const median = times[Math.floor(times.length / 2)].toFixed(1);
        window.__NEROVA_REPORT__(`redraw median=${median} max=${times[times.length - 1].toFixed(1)}`);
      }, 0);
    });
  });
  observer.observe(document.body, { subtree: true, characterData: true, childList: true, attributes: true });
})();
