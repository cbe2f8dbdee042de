// Values computed from the shared state on every render, shown by several
// pages.

import type { RunningGame, SystemSnapshot } from './bridge';
import type { GameEntry } from './entries';
import type { ShellState } from './shellState';

// What a figure of the machine reads when nothing was ever measured.
export const UNMEASURED = '—';

// The start values stand in for figures on their way while hardware
// monitoring is on; with monitoring off and nothing measured yet, none is
// coming, and showing them would pass placeholders off as the machine's.
export function figuresKnown(state: Pick<ShellState, 'snapshotMeasured' | 'hwMonitor'>): boolean {
  return state.snapshotMeasured || state.hwMonitor;
}

// The library entry for the detected game: by executable first, then by
// name, both without regard to letter case.
export function findActiveGame(games: GameEntry[], running: RunningGame | null): GameEntry | null {
  if (!running) return null;
  const exe = running.exe.toLowerCase();
  const byExe = games.find((game) => game.exe.toLowerCase() === exe);
  if (byExe) return byExe;
  const name = running.name.toLowerCase();
  return games.find((game) => game.name.toLowerCase() === name) ?? null;
}

// Memory in use as a whole percentage; a machine reporting no memory shows 0.
export function ramPercent(snapshot: SystemSnapshot): number {
  if (!(snapshot.ram_total_gb > 0)) return 0;
  return Math.round((snapshot.ram_used_gb / snapshot.ram_total_gb) * 100);
}

export function latencyGrade(latencyMs: number): string {
  if (latencyMs < 30) return 'Excellent';
  if (latencyMs < 70) return 'Correct';
  return 'Élevée';
}
