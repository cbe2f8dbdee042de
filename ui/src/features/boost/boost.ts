// The timed boost of the detected game: five overlay steps, then the host
// applies the game profile. Started from the dashboard, drawn by the shell's
// overlay, given back by the host when the game ends (if the user wants it).

import { errorText } from '../../shared/bridge';
import { findActiveGame } from '../../shared/derivedValues';
import { applyGameProfile, refreshBoostState, showBoostStarting } from '../../shared/host/boost';
import type { ShellApi } from '../../shared/shellState';
import type { Store } from '../../shared/store';
import type { BoostRun } from './boostRun';
import { boostStepTexts } from './boostSteps';

export const BOOST_STEP_MS = 700;
export const BOOST_ERROR_MS = 8000;
export const BOOST_ANSWER_MS = 6000;

const wait = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

// The entry and the safe-mode switch are captured at the start: a poll that
// reports the game gone during the overlay does not change what is applied.
export async function boostActiveGame(api: ShellApi, boost: Store<BoostRun>): Promise<void> {
  const start = api.getState();
  const game = findActiveGame(start.games, start.runningGame);
  if (boost.getState().boosting || !game) return;
  const { safeMode, autoRestore } = start;
  boost.update({ boosting: true, boostError: '', boostAnswer: '' });
  showBoostStarting(api);
  let refused = false;
  try {
    for (let step = 0; step < boostStepTexts.length; step += 1) {
      boost.update({ boostStep: step });
      await wait(BOOST_STEP_MS);
    }
    const answer = await applyGameProfile(api, { processName: game.exe, safeMode, autoRestore });
    // On Linux the answer says which services took the game; the Windows
    // build keeps its screens as they are.
    if (api.getState().platform.system === 'linux' && typeof answer === 'string' && answer !== '') {
      boost.update({ boostAnswer: answer });
      setTimeout(() => {
        if (boost.getState().boostAnswer === answer) boost.update({ boostAnswer: '' });
      }, BOOST_ANSWER_MS);
    }
  } catch (error) {
    refused = true;
    console.error('Boost:', error);
    // The host's text names what is missing: the player must see it.
    const shown = errorText(error);
    boost.update({ boostError: shown });
    setTimeout(() => {
      if (boost.getState().boostError === shown) boost.update({ boostError: '' });
    }, BOOST_ERROR_MS);
  } finally {
    boost.update({ boosting: false });
  }
  // A refused boost may leave an earlier one held: the host says which.
  if (refused) await refreshBoostState(api);
}
