// Operations of the profiles page and its new-profile dialog.

import { clampFps } from '../../shared/fpsTarget';
import type { ShellApi } from '../../shared/shellState';
import type { Store } from '../../shared/store';
import type { ProfileEntry } from './defaultProfiles';
import { buildProfile } from './profileRules';
import type { ProfilesState } from './profilesState';

// Copies the profile's values into the tuning state, also when it is already
// the active one (undoing tuning changes made since).
export function selectProfile(api: ShellApi, profilesStore: Store<ProfilesState>, entry: ProfileEntry): void {
  api.update({ fpsTarget: clampFps(entry.fps), safeMode: entry.safe });
  profilesStore.update({ activeProfileId: entry.id, restore: entry.restore });
}

export function setFpsTarget(api: ShellApi, value: number): void {
  api.update({ fpsTarget: clampFps(value) });
}

export function openProfileDialog(profilesStore: Store<ProfilesState>): void {
  profilesStore.update({ dialogOpen: true });
}

// Closing keeps what was typed and the tuning changes made in the dialog.
export function closeProfileDialog(profilesStore: Store<ProfilesState>): void {
  profilesStore.update({ dialogOpen: false });
}

export function createProfile(api: ShellApi, profilesStore: Store<ProfilesState>, nowMs: number = Date.now()): void {
  const shared = api.getState();
  const draft = profilesStore.getState();
  const entry = buildProfile(
    {
      name: draft.draftName,
      desc: draft.draftDesc,
      fps: shared.fpsTarget,
      safe: shared.safeMode,
      restore: draft.restore,
    },
    nowMs,
  );
  if (!entry) return;
  api.update((current) => ({ profiles: [...current.profiles, entry] }));
  profilesStore.update({ activeProfileId: entry.id, dialogOpen: false, draftName: '', draftDesc: '' });
}
