// Pure rules of the game library: search, card badge, added games.
import type { PickedGame, RunningGame } from '../../shared/bridge';
import type { GameEntry } from './gameCatalogue';

// Name only, without regard to letter case; an empty query keeps every game.
export function filterGames(games: readonly GameEntry[], query: string): GameEntry[] {
  const needle = query.toLowerCase();
  return games.filter((game) => game.name.toLowerCase().includes(needle));
}

export type GameStatus = 'EN COURS' | 'AJOUTÉ' | 'INDEXÉ';

export function gameStatus(game: GameEntry, running: RunningGame | null): GameStatus {
  if (running && running.exe.toLowerCase() === game.exe.toLowerCase()) return 'EN COURS';
  return game.installed ? 'AJOUTÉ' : 'INDEXÉ';
}

// Letters of the cover drawn for a game without a picture.
export function generatedCoverLetters(name: string): string {
  return Array.from(name).slice(0, 2).join('').toUpperCase();
}

export const customGameAccent = '#a855f7';
export const customGameProfile = 'Équilibré';

export function newCustomGame(picked: PickedGame, nowMs: number): GameEntry {
  return {
    id: `custom-${nowMs}`,
    name: picked.name,
    exe: picked.exe,
    accent: customGameAccent,
    profile: customGameProfile,
    installed: true,
  };
}

// The new entry goes first, unless its executable is already listed.
export function withCustomGame(games: GameEntry[], entry: GameEntry): GameEntry[] {
  const exe = entry.exe.toLowerCase();
  if (games.some((game) => game.exe.toLowerCase() === exe)) return games;
  return [entry, ...games];
}
