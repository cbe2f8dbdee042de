// Added to the page by the window benchmark (NEROVA_BENCH_SCRIPT): what
// redrawing one section's figure costs, section by section (the metric
// cards, the sidebar's system panel, the score ring, the uptime strip), then
// all of them in one frame as a poll does. Each figure is rewritten in a
// frame of its own, from that frame to the task after it was drawn (style,
// layout, paint); the median of each section's rewrites.
(() => {
  const rounds = 15;
  const sections = {
    cards: ['.metric-cpu .metric-value', '.metric-ram .metric-line'],
    sidebar: ['.status-cpu span'],
    score: ['.score-value'],
    strip: ['.dashboard-footer .footer-value'],
  };
  const everyFigure = Object.values(sections).flat();

  // The figure's own text node, and a text of the same shape with other digits.
  const figure = (selector) => {
    const node = [...(document.querySelector(selector)?.childNodes ?? [])].find((child) => child.nodeType === 3);
    if (!node) throw new Error(`no text in ${selector}`);
    const shown = node.data;
    const other = shown.replace(/\d/g, (digit) => String((Number(digit) + 3) % 10));
    return { node, shown, texts: [other === shown ? `${shown}.` : other, shown] };
  };

  const nextFrame = () => new Promise((done) => requestAnimationFrame(done));
  const pause = (ms) => new Promise((done) => setTimeout(done, ms));

  // One rewrite of the figures in a frame, timed to the task after its drawing.
  const redraw = (figures, round) =>
    new Promise((done) =>
      requestAnimationFrame(() => {
        for (const { node, texts } of figures) node.data = texts[round % 2];
        const start = performance.now();
        setTimeout(() => done(performance.now() - start), 0);
      }),
    );

  const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

  const measure = async (selectors) => {
    const figures = selectors.map(figure);
    const times = [];
    for (let round = 0; round < rounds; ++round) {
      times.push(await redraw(figures, round));
      // Leaves the machine a quiet moment, as between two polls.
      await pause(150);
    }
    for (const { node, shown } of figures) node.data = shown;
    await nextFrame();
    return median(times);
  };

  const run = async () => {
    // The decorations at rest, as a page nobody touches has them.
    document.documentElement.classList.add('motion-rest');
    await pause(Math.max(0, 8000 - performance.now()));
    const found = [];
    for (const [name, selectors] of Object.entries(sections)) found.push(`${name}=${(await measure(selectors)).toFixed(1)}`);
    found.push(`all=${(await measure(everyFigure)).toFixed(1)}`);
    window.__NEROVA_REPORT__(`sections ${found.join(' ')}`);
  };
  run().catch((error) => window.__NEROVA_REPORT__(`sections failed ${error.message}`));
})();
