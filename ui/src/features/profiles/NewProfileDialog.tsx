import { useEffect, useRef } from 'react';
import { useShell } from '../../shared/shellState';
import Switch from '../../shared/Switch';
import FpsSlider from '../../shared/ui/FpsSlider';
import { closeProfileDialog, createProfile, setFpsTarget } from './profileActions';
import { useProfilesState } from './profilesState';
import './profiles.css';

// The new-profile dialog, drawn above every page while it is open. Its slider
// and switches are the tuning state itself, so closing keeps them, and it
// keeps what was typed.
export default function NewProfileDialog() {
  const api = useShell();
  const profilesStore = useProfilesState();
  const { fpsTarget, safeMode } = api.state;
  const { dialogOpen, draftName, draftDesc, restore } = profilesStore.state;
  const nameInput = useRef<HTMLInputElement>(null);

  useEffect(() => {
    if (dialogOpen) nameInput.current?.focus();
  }, [dialogOpen]);

  if (!dialogOpen) return null;

  return (
    <div
      className="profile-dialog-backdrop"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) closeProfileDialog(profilesStore);
      }}
    >
      <div className="card profile-dialog" role="dialog" aria-modal="true" aria-labelledby="profile-dialog-title">
        <div className="profile-dialog-head">
          <div>
            <span className="caption caption-accent">NOUVEAU PROFIL</span>
            <h2 id="profile-dialog-title">Crée ton profil</h2>
          </div>
          <button
            type="button"
            className="icon-button"
            aria-label="Fermer"
            onClick={() => closeProfileDialog(profilesStore)}
          >
            ×
          </button>
        </div>
        <label className="profile-field">
          <span>Nom du profil</span>
          <input
            ref={nameInput}
            type="text"
            value={draftName}
            placeholder="Ex: Warzone Ranked"
            onChange={(event) => profilesStore.update({ draftName: event.target.value })}
          />
        </label>
        <label className="profile-field">
          <span>Description</span>
          <input
            type="text"
            value={draftDesc}
            placeholder="Ex: FPS max + Discord"
            onChange={(event) => profilesStore.update({ draftDesc: event.target.value })}
          />
        </label>
        <div className="profile-dialog-settings">
          <FpsSlider value={fpsTarget} onChange={(value) => setFpsTarget(api, value)} />
          <div className="profile-dialog-switch">
            <span>Mode sûr</span>
            <Switch checked={safeMode} onChange={(value) => api.update({ safeMode: value })} label="Mode sûr" />
          </div>
          <div className="profile-dialog-switch">
            <span>Restauration auto</span>
            <Switch
              checked={restore}
              onChange={(value) => profilesStore.update({ restore: value })}
              label="Restauration auto"
            />
          </div>
        </div>
        <div className="profile-dialog-actions">
          <button type="button" className="ghost-button" onClick={() => closeProfileDialog(profilesStore)}>
            Annuler
          </button>
          <button type="button" className="primary-button" onClick={() => createProfile(api, profilesStore)}>
            Créer le profil
          </button>
        </div>
      </div>
    </div>
  );
}
