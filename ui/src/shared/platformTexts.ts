// Every text the pages word differently for each system, in one table. The
// Windows texts are the program's own; the Linux ones say "the system" or
// "the session" where Windows would be named.

import type { PlatformSystem } from './platformInfo';

export const platformTexts = {
  dashboardHero: {
    windows:
      'Nerova Frameforge prépare Windows pour ton jeu, applique ton profil puis restaure les réglages automatiquement.',
    linux:
      'Nerova Frameforge prépare le système pour ton jeu, applique ton profil puis restaure les réglages automatiquement.',
  },
  labIntro: {
    windows: 'Des réglages Windows utiles, classés par impact, avec actions réversibles quand c’est possible.',
    linux: 'Des réglages utiles du système, classés par impact, avec actions réversibles quand c’est possible.',
  },
  // The name shown for the catalogue's "Windows" category.
  labSystemCategory: { windows: 'Windows', linux: 'Système' },
  labOpensChip: { windows: 'Ouvre Windows', linux: 'Ouvre un réglage du système' },
  // Follows "N réglage(s)" in a batch's toast.
  labOpenedSettings: { windows: 'Windows', linux: 'du système' },
  labRestoreRunning: { windows: 'Restauration Windows', linux: 'Restauration du système' },
  profileRestoreAfterGame: { windows: 'Retour Windows après jeu', linux: 'Retour du système après jeu' },
  settingsAutoRestoreHint: {
    windows: 'Restaure les réglages Windows après le jeu.',
    linux: 'Restaure les réglages du système après le jeu.',
  },
  settingsStartTitle: { windows: 'Démarrer avec Windows', linux: 'Démarrer avec la session' },
  settingsStartDesc: {
    windows: 'Contrôle le lancement automatique de Frameforge avec Windows.',
    linux: 'Contrôle le lancement automatique de Frameforge à l’ouverture de la session.',
  },
} as const satisfies Record<string, Record<PlatformSystem, string>>;

export type PlatformTextKey = keyof typeof platformTexts;

export function platformText(key: PlatformTextKey, system: PlatformSystem): string {
  return platformTexts[key][system];
}
