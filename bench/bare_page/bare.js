// One bridge call, then the same start-up report as the interface.
window.__nerovaInvoke('monitoring_state', { includeSnapshot: true, includeGame: true }).finally(() => {
  window.__NEROVA_REPORT__?.('boot');
});
