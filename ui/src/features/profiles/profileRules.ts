// Pure rules of the Profiles page.

import type { ProfileEntry } from './defaultProfiles';

export const DEFAULT_PROFILE_DESC = 'Profil personnalisé Nerova';
export const CUSTOM_PROFILE_TYPE = 'PERSONNALISÉ';

// An id that names no entry (only possible with an edited store) falls back
// to the first profile.
export function activeProfile(profiles: readonly ProfileEntry[], activeId: string): ProfileEntry | undefined {
  return profiles.find((profile) => profile.id === activeId) ?? profiles[0];
}

export type ProfileIconName = 'Rocket' | 'Gauge' | 'Sparkles' | 'Activity';
const profileIcons: ProfileIconName[] = ['Rocket', 'Gauge', 'Sparkles', 'Activity'];

export function profileIconAt(index: number): ProfileIconName {
  return profileIcons[index % profileIcons.length];
}

export interface ProfileDraft {
  name: string;
  desc: string;
  fps: number;
  safe: boolean;
  restore: boolean;
}

// Null when the name is blank: nothing is created.
export function buildProfile(draft: ProfileDraft, nowMs: number): ProfileEntry | null {
  const name = draft.name.trim();
  if (name === '') return null;
  const desc = draft.desc.trim();
  return {
    id: `profile-${nowMs}`,
    name,
    desc: desc === '' ? DEFAULT_PROFILE_DESC : desc,
    type: CUSTOM_PROFILE_TYPE,
    fps: draft.fps,
    safe: draft.safe,
    restore: draft.restore,
  };
}
