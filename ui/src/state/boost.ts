// The two library operations that reach the host: the timed boost of the
// detected game and adding a game picked by the user.
import { findActiveGame } from '../rules/activeGame';
import { boostStepTexts, newCustomGame, withCustomGame } from '../rules/library';
import type { ShellApi } from './shellState';
import type { PickedGame } from './types';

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

function isPickedGame(value: unknown): value is PickedGame {
  if (typeof value !== 'object' || value === null) return false;
  const picked = value as Record<string, unknown>;
  return typeof picked.name === 'string' && typeof picked.exe === 'string' && picked.exe.length > 0;
}

export async function addCustomGame(api: ShellApi): Promise<void> {
  let picked: unknown;
  try {
    picked = await api.invoke<PickedGame | null>('pick_game_exe', {});
  } catch (error) {
    console.error(error);
    return;
  }
  if (picked === null || picked === undefined) return;
  if (!isPickedGame(picked)) {
    console.error('Réponse inattendue du sélecteur de jeu :', picked);
    return;
  }
  const entry = newCustomGame(picked, Date.now());
  api.update((state) => ({ games: withCustomGame(state.games, entry), selectedGame: entry }));
}
