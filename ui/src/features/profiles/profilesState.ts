// What only the profiles page and its dialog use: the active profile, the
// dialog and what was typed in it, and the automatic-restore switch of the
// tuning panel. The FPS target and safe mode are shared (the dashboard and
// the boost read them).

import { createFeatureState } from '../../shared/featureState';

export interface ProfilesState {
  activeProfileId: string;
  dialogOpen: boolean;
  draftName: string;
  draftDesc: string;
  restore: boolean;
}

export const profilesState = createFeatureState<ProfilesState>('profils', () => ({
  activeProfileId: 'ultra',
  dialogOpen: false,
  draftName: '',
  draftDesc: '',
  restore: true,
}));

export const ProfilesStateProvider = profilesState.Provider;
export const useProfilesState = profilesState.use;
