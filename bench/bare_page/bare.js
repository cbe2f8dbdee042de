// Calls the bridge once and reports its boot on the next tick, without
// waiting for the answer, and its first frame drawn, as the interface does.
window.__nerovaInvoke('monitoring_state', { includeSnapshot: true, includeGame: true });
setTimeout(() => window.__NEROVA_REPORT__?.('boot'), 0);
requestAnimationFrame(() => setTimeout(() => window.__NEROVA_REPORT__?.('paint'), 0));
