// Puts Windows back when the boosted game disappears. Evaluated after every
// change of the running game, the boost flag or the preference; one call per
// disappearance because the previous game is updated at once, without
// waiting for the host.

import type { Invoke, RunningGame } from '../../shared/bridge';

export interface AutoRestoreInputs {
  runningGame: RunningGame | null;
  boostActive: boolean;
  autoRestore: boolean;
}

export interface AutoRestoreMemory {
  previousRunningGame: RunningGame | null;
}

export function evaluateAutoRestore(
  memory: AutoRestoreMemory,
  inputs: AutoRestoreInputs,
  invoke: Invoke,
  clearBoost: () => void,
): void {
  const gameEnded = memory.previousRunningGame !== null && inputs.runningGame === null;
  memory.previousRunningGame = inputs.runningGame;
  if (!gameEnded || !inputs.boostActive || !inputs.autoRestore) return;
  restoreAfterGame(invoke, clearBoost);
}

// A failed restore keeps the boost on, so that nothing pretends Windows is
// back to normal.
export function restoreAfterGame(invoke: Invoke, clearBoost: () => void): void {
  invoke('restore_windows_profile', {}).then(clearBoost, (error: unknown) => {
    console.error('Auto restore:', error);
  });
}
