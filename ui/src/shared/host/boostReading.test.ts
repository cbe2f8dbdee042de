import { describe, expect, it } from 'vitest';
import { clockTime, readBoostStatus, type BoostReading } from './boostReading';

const held = { active: true, processName: 'eldenring.exe', since: 1765980000000, mode: 'safe', autoRestore: true };
const idle: BoostReading = { active: false, watching: [], origin: 'manual', gameName: '', since: 0 };

describe('readBoostStatus', () => {
  it.each<[string, unknown, BoostReading]>([
    ['an older host, none held', { active: false }, idle],
    [
      'an older host, a boost held',
      held,
      { active: true, watching: [], origin: 'manual', gameName: 'eldenring.exe', since: held.since },
    ],
    [
      'an automatic boost of a watched game',
      { ...held, origin: 'automatic', gameName: 'Elden Ring', watching: ['Elden Ring', 'Rust'] },
      {
        active: true,
        watching: ['Elden Ring', 'Rust'],
        origin: 'automatic',
        gameName: 'Elden Ring',
        since: held.since,
      },
    ],
    [
      'a watch with names that are not text',
      { active: false, watching: ['Rust', 4, '', null] },
      { ...idle, watching: ['Rust'] },
    ],
    ['a watch that is not a list', { active: false, watching: 'Rust' }, idle],
    [
      'an origin of no kind',
      { ...held, origin: 'magie' },
      { ...idle, active: true, gameName: 'eldenring.exe', since: held.since },
    ],
    ['an origin without a boost', { active: false, origin: 'automatic', gameName: 'Rust' }, idle],
    ['no answer', null, idle],
  ])('%s', (_label, answer, expected) => {
    expect(readBoostStatus(answer)).toEqual(expected);
  });
});

it('gives the local time as hours and minutes', () => {
  expect(clockTime(new Date(2026, 11, 18, 9, 5).getTime())).toBe('09:05');
  expect(clockTime(new Date(2026, 11, 18, 23, 59).getTime())).toBe('23:59');
});
