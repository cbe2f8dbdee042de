import { describe, expect, it, vi } from 'vitest';
import { fakeShell, featureStore, noHostCalls } from '../../testing/fakeShell';
import { defaultProfiles } from './defaultProfiles';
import { closeProfileDialog, createProfile, selectProfile, setFpsTarget } from './profileActions';
import { profilesState } from './profilesState';

describe('selectProfile', () => {
  it('copies the profile values into the tuning state', () => {
    const api = fakeShell(noHostCalls());
    const own = featureStore(profilesState);
    const quality = defaultProfiles[2];
    selectProfile(api, own, { ...quality, safe: false, restore: false });
    expect(api.state).toMatchObject({ fpsTarget: 120, safeMode: false });
    expect(own.state).toMatchObject({ activeProfileId: 'quality', restore: false });
    expect(api.invoke).not.toHaveBeenCalled();
  });

  it('applies the active profile again, undoing tuning changes', () => {
    const api = fakeShell(noHostCalls());
    const own = featureStore(profilesState, { restore: false });
    setFpsTarget(api, 90);
    api.update({ safeMode: false });
    selectProfile(api, own, defaultProfiles[0]);
    expect(api.state).toMatchObject({ fpsTarget: 277, safeMode: true });
    expect(own.state).toMatchObject({ activeProfileId: 'ultra', restore: true });
  });
});

describe('createProfile', () => {
  it('does nothing for a blank name and keeps the dialog open', () => {
    const api = fakeShell(noHostCalls());
    const own = featureStore(profilesState, { dialogOpen: true, draftName: '   ', draftDesc: 'desc' });
    createProfile(api, own, 42);
    expect(api.state.profiles).toHaveLength(4);
    expect(own.state).toMatchObject({ dialogOpen: true, draftName: '   ', draftDesc: 'desc' });
  });

  it('appends the trimmed profile with the tuning values, marks it active and closes the dialog', () => {
    const api = fakeShell(noHostCalls(), { fpsTarget: 300, safeMode: false });
    const own = featureStore(profilesState, {
      dialogOpen: true,
      draftName: '  Ranked  ',
      draftDesc: '',
      restore: false,
    });
    createProfile(api, own, 1700000000000);
    expect(api.state.profiles.at(-1)).toEqual({
      id: 'profile-1700000000000',
      name: 'Ranked',
      desc: 'Profil personnalisé Nerova',
      type: 'PERSONNALISÉ',
      fps: 300,
      safe: false,
      restore: false,
    });
    expect(api.state.profiles.slice(0, 4)).toEqual(defaultProfiles);
    expect(own.state).toMatchObject({
      activeProfileId: 'profile-1700000000000',
      dialogOpen: false,
      draftName: '',
      draftDesc: '',
    });
  });

  it('takes the current time as id by default', () => {
    vi.useFakeTimers();
    vi.setSystemTime(1234567890123);
    try {
      const api = fakeShell(noHostCalls());
      const own = featureStore(profilesState, { draftName: 'X' });
      createProfile(api, own);
      expect(own.state.activeProfileId).toBe('profile-1234567890123');
    } finally {
      vi.useRealTimers();
    }
  });
});

describe('closing the dialog', () => {
  it('keeps what was typed and the tuning changes', () => {
    const api = fakeShell(noHostCalls());
    const own = featureStore(profilesState, { dialogOpen: true, draftName: 'Ran', draftDesc: 'd' });
    setFpsTarget(api, 500);
    closeProfileDialog(own);
    expect(own.state).toMatchObject({ dialogOpen: false, draftName: 'Ran', draftDesc: 'd' });
    expect(api.state.fpsTarget).toBe(360);
  });
});
