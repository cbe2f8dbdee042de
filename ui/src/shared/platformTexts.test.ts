import { describe, expect, it } from 'vitest';
import { defaultPlatform, platformFrom, platformText, platformTexts, type PlatformTextKey } from './platformTexts';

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

describe('platformTexts', () => {
  // The Windows build's texts, exactly.
  it.each<[PlatformTextKey, string]>([
    [
      'dashboardHero',
      'Nerova Frameforge prépare Windows pour ton jeu, applique ton profil puis restaure les réglages automatiquement.',
    ],
    ['labIntro', 'Des réglages Windows utiles, classés par impact, avec actions réversibles quand c’est possible.'],
    ['labSystemCategory', 'Windows'],
    ['labOpensChip', 'Ouvre Windows'],
    ['labRestoreRunning', 'Restauration Windows'],
    ['profileRestoreAfterGame', 'Retour Windows après jeu'],
    ['settingsAutoRestoreHint', 'Restaure les réglages Windows après le jeu.'],
    ['settingsStartTitle', 'Démarrer avec Windows'],
    ['settingsStartDesc', 'Contrôle le lancement automatique de Frameforge avec Windows.'],
  ])('%s keeps its Windows text', (key, text) => {
    expect(platformText(key, 'windows')).toBe(text);
  });

  it.each(Object.keys(platformTexts) as PlatformTextKey[])('%s names no Windows on Linux', (key) => {
    const text = platformText(key, 'linux');
    expect(text).not.toMatch(/windows/i);
    expect(text).not.toBe('');
  });
});
