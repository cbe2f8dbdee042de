import { describe, expect, it } from 'vitest';
import { defaultPlatform, platformFrom } from './platformInfo';

describe('platformFrom', () => {
  it.each<[string, unknown, ReturnType<typeof platformFrom>]>([
    ['linux on GNOME', { system: 'linux', desktop: 'gnome' }, { system: 'linux', desktop: 'gnome' }],
    ['linux on KDE', { system: 'linux', desktop: 'kde' }, { system: 'linux', desktop: 'kde' }],
    ['windows', { system: 'windows', desktop: 'other' }, { system: 'windows', desktop: 'other' }],
    ['an unknown desktop', { system: 'linux', desktop: 'xfce' }, { system: 'linux', desktop: 'other' }],
    ['no desktop', { system: 'linux' }, { system: 'linux', desktop: 'other' }],
    ['an unknown system', { system: 'macos', desktop: 'other' }, defaultPlatform],
    ['a system in capitals', { system: 'Linux', desktop: 'gnome' }, defaultPlatform],
    ['null', null, defaultPlatform],
    ['a string', 'linux', defaultPlatform],
  ])('%s', (_label, answer, expected) => {
    expect(platformFrom(answer)).toEqual(expected);
  });

  it('defaults to the Windows texts', () => {
    expect(defaultPlatform.system).toBe('windows');
  });
});
