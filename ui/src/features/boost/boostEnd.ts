// Notices that the host gave the boost back. The host restores by itself
// when the boosted game ends (if the user wants it so); the page only asks
// the host, once per disappearance of the game, whether the boost is still
// held, so that the orb leaves BOOST ACTIF.

import type { Invoke, RunningGame } from '../../shared/bridge';

export interface BoostEndInputs {
  runningGame: RunningGame | null;
  boostActive: boolean;
}

export interface BoostEndMemory {
  previousRunningGame: RunningGame | null;
}

export function evaluateBoostEnd(
  memory: BoostEndMemory,
  inputs: BoostEndInputs,
  invoke: Invoke,
  clearBoost: () => void,
): void {
  const gameEnded = memory.previousRunningGame !== null && inputs.runningGame === null;
  memory.previousRunningGame = inputs.runningGame;
  if (!gameEnded || !inputs.boostActive) return;
  clearWhenGivenBack(invoke, clearBoost);
}

// The host may still be giving the boost back when the page sees the game
// gone: asked again shortly after, once.
export const BOOST_END_RECHECK_MS = 1500;

export function clearWhenGivenBack(invoke: Invoke, clearBoost: () => void, again = true): void {
  invoke('boost_state', {}).then(
    (status) => {
      if (!status.active) clearBoost();
      else if (again && status.autoRestore)
        setTimeout(() => clearWhenGivenBack(invoke, clearBoost, false), BOOST_END_RECHECK_MS);
    },
    (error: unknown) => console.error('État du boost:', error),
  );
}

// A failed restore keeps the boost on, so that nothing pretends the system
// is back to normal.
export function restoreAfterGame(invoke: Invoke, clearBoost: () => void): void {
  invoke('restore_windows_profile', {}).then(clearBoost, (error: unknown) => {
    console.error('Auto restore:', error);
  });
}
