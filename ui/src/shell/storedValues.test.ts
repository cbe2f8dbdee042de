import { describe, expect, it } from 'vitest';
import type { GameEntry } from '../features/library/gameCatalogue';
import { isStoredGame, readFlagDefaultOff, readFlagDefaultOn, readStoredList, readStoredText } from './storedValues';

const builtIn: GameEntry[] = [
  { id: 'cs2', name: 'Counter-Strike 2', exe: 'cs2.exe', accent: '#f2a34a', profile: 'Ultra FPS', installed: false },
];
const custom: GameEntry = {
  id: 'custom-1',
  name: 'MyGame',
  exe: 'MyGame.exe',
  accent: '#a855f7',
  profile: 'Équilibré',
  installed: true,
};

describe('readStoredList', () => {
  it.each<[string, string | null, GameEntry[]]>([
    ['missing key', null, builtIn],
    ['empty array', '[]', builtIn],
    ['null', 'null', builtIn],
    ['not JSON', 'pas du json', builtIn],
    ['empty text', '', builtIn],
    ['an object', JSON.stringify({ games: [custom] }), builtIn],
    ['only malformed entries', JSON.stringify([{ id: 'x', name: 'Sans exe' }, 42, null]), builtIn],
    ['a stored list', JSON.stringify([custom]), [custom]],
    ['malformed entries dropped', JSON.stringify([{ name: 'Sans id', exe: 'a.exe' }, custom, 'texte']), [custom]],
  ])('%s', (_label, text, expected) => {
    expect(readStoredList(text, isStoredGame, builtIn)).toEqual(expected);
  });
});

describe('stored flags and text', () => {
  it.each<[string | null, boolean, boolean]>([
    [null, true, false],
    ['1', true, true],
    ['0', false, false],
    ['', true, false],
    ['true', true, false],
    ['false', true, false],
    [' 0', true, false],
  ])('value %j: default-on reads %s, default-off reads %s', (text, on, off) => {
    expect(readFlagDefaultOn(text)).toBe(on);
    expect(readFlagDefaultOff(text)).toBe(off);
  });

  it.each<[string | null, string]>([
    [null, 'Cyberpunk 2077'],
    ['', 'Cyberpunk 2077'],
    ['Valorant', 'Valorant'],
  ])('perf game %j reads %s', (text, expected) => {
    expect(readStoredText(text, 'Cyberpunk 2077')).toBe(expected);
  });
});
