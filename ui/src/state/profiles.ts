// Operations of the Profiles page and its new-profile dialog.

import { buildProfile, clampFps } from '../rules/profiles';
import type { ShellApi } from './shellState';
import type { ProfileEntry } from './types';

// Copies the profile's values into the tuning state, also when it is already
// the active one (undoing tuning changes made since).
export function useProfile(api: ShellApi, entry: ProfileEntry): void {
  api.update({
    activeProfileId: entry.id,
    fpsTarget: clampFps(entry.fps),
    safeMode: entry.safe,
    profileRestore: entry.restore,
  });
}

export function setFpsTarget(api: ShellApi, value: number): void {
  api.update({ fpsTarget: clampFps(value) });
}

export function openProfileDialog(api: ShellApi): void {
  api.update({ profileModalOpen: true });
}

// Closing keeps what was typed and the tuning changes made in the dialog.
export function closeProfileDialog(api: ShellApi): void {
  api.update({ profileModalOpen: false });
}

export function createProfile(api: ShellApi, nowMs: number = Date.now()): void {
  const state = api.getState();
  const entry = buildProfile(
    {
      name: state.newProfileName,
      desc: state.newProfileDesc,
      fps: state.fpsTarget,
      safe: state.safeMode,
      restore: state.profileRestore,
    },
    nowMs,
  );
  if (!entry) return;
  api.update((current) => ({
    profiles: [...current.profiles, entry],
    activeProfileId: entry.id,
    profileModalOpen: false,
    newProfileName: '',
    newProfileDesc: '',
  }));
}
