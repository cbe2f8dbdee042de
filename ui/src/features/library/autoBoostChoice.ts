// Each game's automatic boost: the switch and the mode, kept with the game in
// the library. Handing the choice to the host is the shell's (host/autoBoost).

import type { BoostMode } from '../../shared/bridge';
import type { GameEntry } from '../../shared/entries';
import type { ShellApi } from '../../shared/shellState';

type Games = Pick<ShellApi, 'update'>;

function changeGame(api: Games, id: string, change: (game: GameEntry) => GameEntry): void {
  api.update((state) => ({ games: state.games.map((game) => (game.id === id ? change(game) : game)) }));
}

export function setGameAutoBoost(api: Games, id: string, on: boolean): void {
  changeGame(api, id, (game) => ({ ...game, autoBoost: on }));
}

export function setGameAutoBoostMode(api: Games, id: string, mode: BoostMode): void {
  changeGame(api, id, (game) => ({ ...game, autoBoostMode: mode }));
}
