// Pure rules of the game library: search, card badge, added games.
import type { PickedGame, RunningGame } from '../../shared/bridge';
import { catalogueRows, type GameEntry } from './gameCatalogue';
import { storedGameAccent } from '../../shared/storedValues';

// Name only, without regard to letter case; an empty query keeps every game.
export function filterGames(games: readonly GameEntry[], query: string): GameEntry[] {
  const needle = query.toLowerCase();
  return games.filter((game) => game.name.toLowerCase().includes(needle));
}

export type GameStatus = 'EN COURS' | 'AJOUTÉ' | 'INDEXÉ';

// A built-in game's other names, as the host's scan knows them: its other
// Windows executables and its native Linux build.
const otherNamesById = new Map(
  catalogueRows.map((row) => [row.id, [...(row.otherExes ?? []), ...(row.linuxExes ?? [])]]),
);

// Every executable name the game runs under, without regard to letter case.
export function gameExeNames(game: GameEntry): string[] {
  return [game.exe, ...(otherNamesById.get(game.id) ?? [])];
}

export function gameStatus(game: GameEntry, running: RunningGame | null): GameStatus {
  const exe = running?.exe.toLowerCase();
  if (exe !== undefined && gameExeNames(game).some((name) => name.toLowerCase() === exe)) return 'EN COURS';
  return game.installed ? 'AJOUTÉ' : 'INDEXÉ';
}

// Letters of the cover drawn for a game without a picture.
export function generatedCoverLetters(name: string): string {
  return Array.from(name).slice(0, 2).join('').toUpperCase();
}

export const customGameAccent = storedGameAccent;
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
