import { describe, expect, it } from 'vitest';
import type { GameEntry } from './entries';
import type { ProfileEntry } from './entries';
import {
  readFlagDefaultOff,
  readFlagDefaultOn,
  readStoredGame,
  readStoredList,
  readStoredProfile,
  readStoredText,
} from './storedValues';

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
    ['empty array', '[]', builtIn, false],
    ['null', 'null', builtIn, true],
    ['not JSON', 'pas du json', builtIn, true],
    ['empty text', '', builtIn, true],
    ['an object', JSON.stringify({ games: [custom] }), builtIn, true],
    ['only malformed entries', JSON.stringify([malformed, 42, null]), builtIn, true],
    ['a stored list', JSON.stringify([custom]), [custom], false],
    ['malformed entries dropped', JSON.stringify([{ name: 'Sans id', exe: 'a.exe' }, custom, 'texte']), [custom], true],
  ])('%s', (_label, text, entries, unreadable) => {
    expect(readStoredList(text, readStoredGame, builtIn)).toEqual({ entries, unreadable });
  });
});

describe('readStoredGame keeps only what the program carries', () => {
  it.each<[string, Record<string, unknown>, Partial<GameEntry>]>([
    // label, stored fields beyond the custom game's, what is read
    ['an embedded cover', { image: '/game-covers/fortnite.svg' }, { image: '/game-covers/fortnite.svg' }],
    ['an embedded picture', { image: '/games/roblox.jpg' }, { image: '/games/roblox.jpg' }],
    ['an outside address', { image: 'http://198.51.100.7/pixel.png' }, { image: undefined }],
    ['a protocol-relative address', { image: '//198.51.100.7/game-covers/a.svg' }, { image: undefined }],
    ['a way out of the folder', { image: '/game-covers/../../x.svg' }, { image: undefined }],
    ['a data address', { image: 'data:image/svg+xml,<svg/>' }, { image: undefined }],
    ['a style injected as colour', { accent: 'red;background:url(http://198.51.100.7/)' }, { accent: '#a855f7' }],
    ['a short colour', { accent: '#fff' }, { accent: '#a855f7' }],
    ['its own colour', { accent: '#1A2b3C' }, { accent: '#1A2b3C' }],
    ['a profile label that is not text', { profile: 42 }, { profile: '' }],
  ])('%s', (_label, fields, expected) => {
    const read = readStoredGame({ ...custom, image: undefined, ...fields });
    expect(read).toEqual({ ...custom, ...expected });
    expect(read && 'image' in read).toBe(expected.image !== undefined || 'image' in custom);
  });
});

describe('readStoredGame reads the automatic boost', () => {
  it.each<[string, Record<string, unknown>, Pick<GameEntry, 'autoBoost' | 'autoBoostMode'>]>([
    // label, stored fields beyond the custom game's, the automatic boost read
    ['a list stored before the choice existed', {}, {}],
    [
      'on, in performance',
      { autoBoost: true, autoBoostMode: 'performance' },
      { autoBoost: true, autoBoostMode: 'performance' },
    ],
    ['on, safe', { autoBoost: true, autoBoostMode: 'safe' }, { autoBoost: true, autoBoostMode: 'safe' }],
    ['switched off, its mode kept', { autoBoost: false, autoBoostMode: 'safe' }, { autoBoostMode: 'safe' }],
    ['a yes that is text', { autoBoost: 'true' }, {}],
    ['a yes that is a number', { autoBoost: 1 }, {}],
    ['a mode of no kind', { autoBoost: true, autoBoostMode: 'turbo' }, { autoBoost: true }],
    ['a mode in capitals', { autoBoost: true, autoBoostMode: 'SAFE' }, { autoBoost: true }],
  ])('%s', (_label, fields, expected) => {
    const read = readStoredGame({ ...custom, ...fields });
    expect(read).toStrictEqual({ ...custom, ...expected });
  });
});

describe('readStoredProfile', () => {
  const created: ProfileEntry = {
    id: 'profile-1',
    name: 'Soirée',
    desc: 'Mon profil',
    type: 'PERSONNALISÉ',
    fps: 144,
    safe: false,
    restore: false,
  };

  it('reads a whole profile as stored', () => {
    expect(readStoredProfile(created)).toEqual(created);
  });

  it('reads a profile without its safe-mode value as safe, the boost needs one', () => {
    const withoutSafe: Partial<ProfileEntry> = { ...created };
    delete withoutSafe.safe;
    expect(readStoredProfile(withoutSafe)?.safe).toBe(true);
    expect(readStoredProfile({ ...created, safe: 'non' })?.safe).toBe(true);
  });

  it.each([null, 42, 'profil', { name: 'Sans id' }, { id: 'x' }])('drops %j', (value) => {
    expect(readStoredProfile(value)).toBeNull();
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
