// The timed boost of the detected game: five overlay steps, then the host
// applies the game profile. Started from the dashboard, drawn by the shell's
// overlay, undone by the automatic restore.

import { boostStepTexts } from './boostSteps';
import { findActiveGame } from './derivedValues';
import type { ShellApi } from './shellState';

export const BOOST_STEP_MS = 700;

const wait = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

// The entry and the safe-mode switch are captured at the start: a poll that
// reports the game gone during the overlay does not change what is applied.
export async function boostActiveGame(api: ShellApi): Promise<void> {
  const start = api.getState();
  const game = findActiveGame(start.games, start.runningGame);
  if (start.boosting || !game) return;
  const safeMode = start.safeMode;

  api.update({ boosting: true, boostActive: false });
  try {
    for (let step = 0; step < boostStepTexts.length; step += 1) {
      api.update({ boostStep: step });
      await wait(BOOST_STEP_MS);
    }
    await api.invoke('apply_game_profile', { processName: game.exe, safeMode });
    api.update({ boostActive: true });
  } catch (error) {
    console.error('Boost:', error);
  } finally {
    api.update({ boosting: false });
  }
}
