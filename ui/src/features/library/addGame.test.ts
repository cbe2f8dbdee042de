import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Invoke } from '../../shared/bridge';
import { fakeShell, featureStore } from '../../testing/fakeShell';
import { addCustomGame } from './addGame';
import { gameCatalogue, type GameEntry } from './gameCatalogue';
import { libraryState } from './libraryState';

const invokeWith = (answer: () => Promise<unknown>) => vi.fn(answer) as unknown as Invoke & ReturnType<typeof vi.fn>;

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('addCustomGame', () => {
  beforeEach(() => vi.setSystemTime(new Date(1700000000123)));

  it('puts a new executable first and selects it', async () => {
    const invoke = invokeWith(() => Promise.resolve({ name: 'MyGame', exe: 'MyGame.exe', path: '/jeux/MyGame.exe' }));
    const shell = fakeShell(invoke);
    const library = featureStore(libraryState);
    await addCustomGame(shell, library);
    const { games } = shell.getState();
    const { selectedGame } = library.getState();
    expect(invoke).toHaveBeenCalledExactlyOnceWith('pick_game_exe', {});
    expect(games).toHaveLength(33);
    expect(games[0]).toEqual({
      id: 'custom-1700000000123',
      name: 'MyGame',
      exe: 'MyGame.exe',
      accent: '#a855f7',
      profile: 'Équilibré',
      installed: true,
    });
    expect(games.slice(1)).toEqual(gameCatalogue);
    expect(selectedGame).toBe(games[0]);
  });

  it('keeps the list when the executable is already there', async () => {
    const invoke = invokeWith(() => Promise.resolve({ name: 'CS2', exe: 'CS2.exe', path: 'C:\\cs2.exe' }));
    const shell = fakeShell(invoke);
    const library = featureStore(libraryState);
    const before = shell.getState().games;
    await addCustomGame(shell, library);
    expect(shell.getState().games).toBe(before);
    expect(library.getState().selectedGame.id).toBe('custom-1700000000123');
  });

  it.each<[string, () => Promise<unknown>, unknown[] | null]>([
    ['a cancelled pick', () => Promise.resolve(null), null],
    ['a failed pick', () => Promise.reject('Sélection impossible'), ['Sélection impossible']],
    [
      'an answer without an executable',
      () => Promise.resolve({ name: 'X' }),
      ['Réponse inattendue du sélecteur de jeu :', { name: 'X' }],
    ],
  ])('changes nothing on %s', async (_label, answer, logged) => {
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    const shell = fakeShell(invokeWith(answer));
    const library = featureStore(libraryState);
    const before: { games: GameEntry[]; selectedGame: GameEntry } = { ...shell.getState(), ...library.getState() };
    await addCustomGame(shell, library);
    expect(shell.getState().games).toBe(before.games);
    expect(library.getState().selectedGame).toBe(before.selectedGame);
    if (logged) expect(log).toHaveBeenCalledExactlyOnceWith(...logged);
    else expect(log).not.toHaveBeenCalled();
  });
});
