// Built-in profiles, used when nothing usable is stored.

import type { ProfileEntry } from '../../shared/entries';

export type { ProfileEntry } from '../../shared/entries';

// A table, one profile per line.
// prettier-ignore
export const defaultProfiles: ProfileEntry[] = [
  { id: 'ultra', name: 'Ultra FPS', desc: 'Maximum de ressources', type: 'COMPÉTITIF', fps: 277, safe: true, restore: true },
  { id: 'balanced', name: 'Équilibré', desc: 'Performance + confort', type: 'RECOMMANDÉ', fps: 165, safe: true, restore: true },
  { id: 'quality', name: 'Qualité', desc: 'Qualité visuelle', type: 'VISUEL', fps: 120, safe: true, restore: true },
  { id: 'streamer', name: 'Streamer', desc: 'Jeu + Discord + OBS', type: 'CRÉATEUR', fps: 144, safe: true, restore: true },
];
