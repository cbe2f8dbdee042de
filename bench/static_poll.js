// Added by the window benchmark (NEROVA_BENCH_SCRIPT) to the interface's page
// without its script: every 5 s it asks monitoring_state, as the interface
// does, and writes the answer into the same figures of the first screen by
// hand, only where the text changed. Its idle CPU against the program's is
// what the interface's own script costs beyond WebKit drawing those figures.
(() => {
  // At rest from the start, as the interface's decorations are once it has
  // settled (ui/src/app/motionRest.ts): without it they would loop forever.
  document.documentElement.classList.add('motion-rest');
  const args = { includeSnapshot: true, includeGame: true };
  const write = (selector, text) => {
    const element = document.querySelector(selector);
    const node = element && [...element.childNodes].find((child) => child.nodeType === Node.TEXT_NODE);
    if (node && node.data !== text) node.data = text;
  };
  const poll = async () => {
    // Like the interface, no request while the page is hidden.
    if (document.visibilityState !== 'visible') return;
    const { snapshot } = await window.__nerovaInvoke('monitoring_state', args);
    if (!snapshot) return;
    const cpu = Math.round(snapshot.cpu_usage);
    const ram = snapshot.ram_total_gb > 0 ? Math.round((snapshot.ram_used_gb / snapshot.ram_total_gb) * 100) : 0;
    const score = Math.min(100, Math.max(0, Math.round(100 - snapshot.cpu_usage * 0.22 - ram * 0.12)));
    write('.status-cpu span', `${cpu}% CPU`);
    write('.status-ram span', `${ram}% RAM`);
    write('.metric-cpu .metric-value', `${cpu}%`);
    write('.metric-ram .metric-value', `${ram}%`);
    write('.metric-ram .metric-line', `${snapshot.ram_used_gb.toFixed(1)} / ${snapshot.ram_total_gb.toFixed(1)} Go`);
    write('.score-value', String(score));
  };
  const tick = () => poll().catch((error) => window.__NEROVA_REPORT__?.(`static poll failed ${error}`));
  tick();
  setInterval(tick, 5000);
})();
