import type { RunningGame } from './bridge';

// The same process (pid and executable) keeps the shown value; a restarted
// game has a new pid and replaces it.
export function nextRunningGame(
  current: RunningGame | null,
  incoming: RunningGame | null | undefined,
): RunningGame | null {
  const next = incoming ?? null;
  if (current === null && next === null) return current;
  if (current !== null && next !== null && current.pid === next.pid && current.exe === next.exe) {
    return current;
  }
  return next;
}
