import { describe, expect, it } from 'vitest';
import type { GameEntry } from './entries';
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
  const malformed = { id: 'x', name: 'Sans exe' };
  it.each<[string, string | null, GameEntry[], boolean]>([
    // label, stored text, entries read, kept aside as unreadable
    ['missing key', null, builtIn, false],
    ['empty array (the user removed everything)', '[]', [], false],
    ['null', 'null', builtIn, true],
    ['not JSON', 'pas du json', builtIn, true],
    ['empty text', '', builtIn, true],
    ['an object', JSON.stringify({ games: [custom] }), builtIn, true],
    ['only malformed entries', JSON.stringify([malformed, 42, null]), builtIn, true],
    ['a stored list', JSON.stringify([custom]), [custom], false],
    ['malformed entries dropped', JSON.stringify([{ name: 'Sans id', exe: 'a.exe' }, custom, 'texte']), [custom], true],
  ])('%s', (_label, text, entries, unreadable) => {
    expect(readStoredList(text, isStoredGame, builtIn)).toEqual({ entries, unreadable });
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
