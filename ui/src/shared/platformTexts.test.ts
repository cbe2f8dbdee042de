import { describe, expect, it } from 'vitest';
import { platformText, platformTexts, type PlatformTextKey } from './platformTexts';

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
