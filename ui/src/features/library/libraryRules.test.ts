import { describe, expect, it } from 'vitest';
import type { RunningGame } from '../../shared/bridge';
import { gameCatalogue, type GameEntry } from './gameCatalogue';
import { filterGames, gameStatus, generatedCoverLetters, newCustomGame, withCustomGame } from './libraryRules';

const catalogue = [...gameCatalogue];
const byId = (id: string) => catalogue.find((game) => game.id === id) as GameEntry;

describe('gameCatalogue', () => {
  it('holds the 32 built-in games, none marked as added, each with its own cover', () => {
    expect(catalogue).toHaveLength(32);
    expect(new Set(catalogue.map((game) => game.id)).size).toBe(32);
    expect(new Set(catalogue.map((game) => game.exe.toLowerCase())).size).toBe(32);
    for (const game of catalogue) {
      expect(game.installed).toBe(false);
      expect(game.accent).toMatch(/^#[0-9a-f]{6}$/);
      expect(game.image).toMatch(/^\/game-covers\/[a-z0-9-]+\.svg$/);
    }
    expect(new Set(catalogue.map((game) => game.image)).size).toBe(32);
  });

  it('starts with Fortnite and keeps the table order and spelling', () => {
    expect(catalogue[0]).toEqual({
      id: 'fortnite',
      name: 'Fortnite',
      exe: 'FortniteClient-Win64-Shipping.exe',
      accent: '#6b58ff',
      profile: 'Compétitif',
      installed: false,
      image: '/game-covers/fortnite.svg',
    });
    expect(catalogue[15]).toMatchObject({ id: 'lol', exe: 'League of Legends.exe', profile: 'Ultra FPS' });
    expect(catalogue[31]).toMatchObject({
      id: 'poe2',
      name: 'Path of Exile 2',
      image: '/game-covers/path-of-exile-2.svg',
    });
  });
});

describe('filterGames', () => {
  it.each<[string, string[] | number]>([
    ['of', ['Call of Duty Warzone', 'League of Legends', 'Path of Exile 2']],
    ['OF', ['Call of Duty Warzone', 'League of Legends', 'Path of Exile 2']],
    ['exe', []],
    ['shipping', []],
    ['', 32],
    ['  ', []],
    [
      '2',
      [
        'Cyberpunk 2077',
        'Counter-Strike 2',
        'Red Dead Redemption 2',
        'Overwatch 2',
        'Battlefield 2042',
        'Destiny 2',
        'Dota 2',
        'Path of Exile 2',
      ],
    ],
  ])('"%s"', (query, expected) => {
    const names = filterGames(catalogue, query).map((game) => game.name);
    if (typeof expected === 'number') expect(names).toHaveLength(expected);
    else expect(names).toEqual(expected);
  });
});

describe('gameStatus', () => {
  const fortnite = byId('fortnite');
  const added: GameEntry = { ...fortnite, id: 'custom-1', exe: 'MyGame.exe', installed: true };
  const running = (exe: string): RunningGame => ({ name: 'x', exe, pid: 4 });
  it.each<[string, GameEntry, RunningGame | null, string]>([
    ['built-in, nothing running', fortnite, null, 'INDEXÉ'],
    ['built-in, running in another letter case', fortnite, running('fortniteclient-win64-shipping.exe'), 'EN COURS'],
    ['built-in, another game running', fortnite, running('cs2.exe'), 'INDEXÉ'],
    ['added, not running', added, running('cs2.exe'), 'AJOUTÉ'],
    ['added and running', added, running('MYGAME.EXE'), 'EN COURS'],
    ['same name but another executable', fortnite, { name: 'Fortnite', exe: 'Other.exe', pid: 1 }, 'INDEXÉ'],
    ['native Linux name', byId('cs2'), running('cs2'), 'EN COURS'],
    ['native Linux launcher', byId('minecraft'), running('minecraft-launcher'), 'EN COURS'],
    ['another Windows executable', byId('r6'), running('rainbowsix_vulkan.exe'), 'EN COURS'],
    ['Store build of Roblox', byId('roblox'), running('Windows10Universal.exe'), 'EN COURS'],
    ['another game under its Linux name', byId('cs2'), running('dota2'), 'INDEXÉ'],
    ['an added game takes no built-in name', { ...added, id: 'custom-2', exe: 'cs2.exe' }, running('cs2'), 'AJOUTÉ'],
  ])('%s', (_label, game, runningGame, expected) => {
    expect(gameStatus(game, runningGame)).toBe(expected);
  });
});

describe('generatedCoverLetters', () => {
  it.each([
    ['MyGame', 'MY'],
    ['é', 'É'],
    ['x1 pro', 'X1'],
    ['🎮Z', '🎮Z'],
    ['', ''],
  ])('%s gives %s', (name, letters) => {
    expect(generatedCoverLetters(name)).toBe(letters);
  });
});

describe('adding a picked game', () => {
  it('builds an added entry from the pick and the time', () => {
    expect(newCustomGame({ name: 'MyGame', exe: 'MyGame.exe', path: '/jeux/MyGame.exe' }, 1700000000123)).toEqual({
      id: 'custom-1700000000123',
      name: 'MyGame',
      exe: 'MyGame.exe',
      accent: '#a855f7',
      profile: 'Équilibré',
      installed: true,
    });
  });

  it.each([
    ['an executable already listed', 'cs2.exe', 32, false],
    ['the same executable in another letter case', 'CS2.EXE', 32, false],
    ['a new executable', 'MyGame.exe', 33, true],
  ])('%s', (_label, exe, length, first) => {
    const entry = newCustomGame({ name: 'Nouveau', exe, path: '' }, 5);
    const next = withCustomGame(catalogue, entry);
    expect(next).toHaveLength(length);
    expect(next[0] === entry).toBe(first);
    if (!first) expect(next).toBe(catalogue);
    expect(catalogue).toHaveLength(32);
  });
});
