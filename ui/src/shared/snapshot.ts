import type { SystemSnapshot } from './bridge';

// A poll only replaces the shown snapshot when something worth redrawing moved.
// Keeping the very same object lets the pages skip a redraw. Total memory,
// Windows edition and uptime are deliberately left out of the comparison.
export function nextSnapshot(current: SystemSnapshot, incoming: SystemSnapshot): SystemSnapshot {
  const unchanged =
    Math.abs(incoming.cpu_usage - current.cpu_usage) < 0.6 &&
    Math.abs(incoming.ram_used_gb - current.ram_used_gb) < 0.08 &&
    (incoming.latency_ms ?? null) === (current.latency_ms ?? null) &&
    incoming.cpu_name === current.cpu_name &&
    incoming.gpu_name === current.gpu_name;
  return unchanged ? current : incoming;
}
