// The timed boost of the detected game: five overlay steps, then the host
// applies the game profile. Started from the dashboard, drawn by the shell's
// overlay, undone by the automatic restore.

import { errorText } from '../bridge';
import { boostStepTexts } from './boostSteps';
import { findActiveGame } from './derivedValues';
import type { ShellApi } from './shellState';

export const BOOST_STEP_MS = 700;
export const BOOST_ERROR_MS = 8000;

const wait = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

// The entry and the safe-mode switch are captured at the start: a poll that
// reports the game gone during the overlay does not change what is applied.
export async function boostActiveGame(api: ShellApi): Promise<void> {
  const start = api.getState();
  const game = findActiveGame(start.games, start.runningGame);
  if (start.boosting || !game) return;
  const safeMode = start.safeMode;

  api.update({ boosting: true, boostActive: false, boostError: '' });
  try {
    for (let step = 0; step < boostStepTexts.length; step += 1) {
      api.update({ boostStep: step });
      await wait(BOOST_STEP_MS);
    }
    await api.invoke('apply_game_profile', { processName: game.exe, safeMode });
    api.update({ boostActive: true });
  } catch (error) {
    console.error('Boost:', error);
    // The host's text names what is missing: the player must see it.
    const shown = errorText(error);
    api.update({ boostError: shown });
    setTimeout(() => {
      if (api.getState().boostError === shown) api.update({ boostError: '' });
    }, BOOST_ERROR_MS);
  } finally {
    api.update({ boosting: false });
  }
}
