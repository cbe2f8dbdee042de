// The dashboard the built page carries before its script runs is drawn from
// the start values with nothing stored. The script takes that markup over as
// it is only when its own start shows the same screen.

import { createStartStates, type StartStates } from './initialState';
import type { StorageLike } from '../shared/persistence';
import type { ShellState } from '../shared/shellState';

export function emptyStorage(): StorageLike {
  return { getItem: () => null, setItem: () => undefined };
}

export function firstScreenStart(): StartStates {
  return createStartStates(emptyStorage());
}

// Stored values the dashboard does not show while no game runs.
export const unshownAtStart: readonly (keyof ShellState)[] = [
  'games',
  'profiles',
  'autoRestore',
  'autoDetect',
  'startWithWindows',
];

function shown(shell: ShellState): string {
  const kept = Object.entries(shell).filter(([key]) => !unshownAtStart.includes(key as keyof ShellState));
  return JSON.stringify(kept);
}

export function showsFirstScreen(start: StartStates): boolean {
  return shown(start.shell) === shown(firstScreenStart().shell);
}
