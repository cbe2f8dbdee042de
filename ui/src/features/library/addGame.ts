// Adding a game the user picks: the host opens the picker, the library puts
// the game first and selects it.

import type { PickedGame } from '../../shared/bridge';
import { pickGameExe } from '../../shared/host/desktop';
import type { ShellApi } from '../../shared/shellState';
import type { Store } from '../../shared/store';
import type { LibraryState } from './libraryState';
import { newCustomGame, withCustomGame } from './libraryRules';

// The host's answer is checked, not trusted.
function isPickedGame(value: unknown): value is PickedGame {
  if (typeof value !== 'object' || value === null) return false;
  const picked = value as Record<string, unknown>;
  return typeof picked.name === 'string' && typeof picked.exe === 'string' && picked.exe.length > 0;
}

export async function addCustomGame(api: ShellApi, library: Store<LibraryState>): Promise<void> {
  let picked: unknown;
  try {
    picked = await pickGameExe(api);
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
  api.update((state) => ({ games: withCustomGame(state.games, entry) }));
  library.update({ selectedGame: entry });
}
