import { describe, expect, it, vi } from 'vitest';
import { defaultProfiles } from '../data/profiles';
import { fakeShell, noHostCalls } from '../../tests/pagesShell';
import { closeProfileDialog, createProfile, setFpsTarget, useProfile } from './profiles';

describe('useProfile', () => {
  it('copies the profile values into the tuning state', () => {
    const api = fakeShell(noHostCalls());
    const quality = defaultProfiles[2];
    useProfile(api, { ...quality, safe: false, restore: false });
    expect(api.state).toMatchObject({ activeProfileId: 'quality', fpsTarget: 120, safeMode: false, profileRestore: false });
    expect(api.invoke).not.toHaveBeenCalled();
  });

  it('applies the active profile again, undoing tuning changes', () => {
    const api = fakeShell(noHostCalls());
    setFpsTarget(api, 90);
    api.update({ safeMode: false });
    useProfile(api, defaultProfiles[0]);
    expect(api.state).toMatchObject({ activeProfileId: 'ultra', fpsTarget: 277, safeMode: true });
  });
});

describe('createProfile', () => {
  it('does nothing for a blank name and keeps the dialog open', () => {
    const api = fakeShell(noHostCalls(), { profileModalOpen: true, newProfileName: '   ', newProfileDesc: 'desc' });
    createProfile(api, 42);
    expect(api.state.profiles).toHaveLength(4);
    expect(api.state).toMatchObject({ profileModalOpen: true, newProfileName: '   ', newProfileDesc: 'desc' });
  });

  it('appends the trimmed profile with the tuning values, marks it active and closes the dialog', () => {
    const api = fakeShell(noHostCalls(), {
      profileModalOpen: true, newProfileName: '  Ranked  ', newProfileDesc: '', fpsTarget: 300, safeMode: false, profileRestore: false,
    });
    createProfile(api, 1700000000000);
    expect(api.state.profiles.at(-1)).toEqual({
      id: 'profile-1700000000000', name: 'Ranked', desc: 'Profil personnalisé Nerova', type: 'PERSONNALISÉ', fps: 300, safe: false, restore: false,
    });
    expect(api.state.profiles.slice(0, 4)).toEqual(defaultProfiles);
    expect(api.state).toMatchObject({
      activeProfileId: 'profile-1700000000000', profileModalOpen: false, newProfileName: '', newProfileDesc: '',
    });
  });

  it('takes the current time as id by default', () => {
    vi.useFakeTimers();
    vi.setSystemTime(1234567890123);
    try {
      const api = fakeShell(noHostCalls(), { newProfileName: 'X' });
      createProfile(api);
      expect(api.state.activeProfileId).toBe('profile-1234567890123');
    } finally {
      vi.useRealTimers();
    }
  });
});

describe('closing the dialog', () => {
  it('keeps what was typed and the tuning changes', () => {
    const api = fakeShell(noHostCalls(), { profileModalOpen: true, newProfileName: 'Ran', newProfileDesc: 'd' });
    setFpsTarget(api, 500);
    closeProfileDialog(api);
    expect(api.state).toMatchObject({ profileModalOpen: false, newProfileName: 'Ran', newProfileDesc: 'd', fpsTarget: 360 });
  });
});
