import { useEffect, useRef } from 'react';
import Switch from './Switch';
import { FPS_MAX, FPS_MIN } from '../rules/profiles';
import { useShell } from '../state/shellState';
import { closeProfileDialog, createProfile, setFpsTarget } from '../state/profiles';
import '../styles/profiles.css';

// The new-profile dialog, drawn above every page while `profileModalOpen` is
// on. Its slider and switches are the tuning state itself, so closing keeps
// them, and it keeps what was typed.
export default function NewProfileDialog() {
  const api = useShell();
  const { profileModalOpen, newProfileName, newProfileDesc, fpsTarget, safeMode, profileRestore } = api.state;
  const nameInput = useRef<HTMLInputElement>(null);

  useEffect(() => {
    if (profileModalOpen) nameInput.current?.focus();
  }, [profileModalOpen]);

  if (!profileModalOpen) return null;

  return (
    <div
      className="profile-dialog-backdrop"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) closeProfileDialog(api);
      }}
    >
      <div className="card profile-dialog" role="dialog" aria-modal="true" aria-labelledby="profile-dialog-title">
        <div className="profile-dialog-head">
          <div>
            <span className="caption profiles-caption">NOUVEAU PROFIL</span>
            <h2 id="profile-dialog-title">Crée ton profil</h2>
          </div>
          <button type="button" className="icon-button" aria-label="Fermer" onClick={() => closeProfileDialog(api)}>
            ×
          </button>
        </div>
        <label className="profile-field">
          <span>Nom du profil</span>
          <input
            ref={nameInput}
            type="text"
            value={newProfileName}
            placeholder="Ex: Warzone Ranked"
            onChange={(event) => api.update({ newProfileName: event.target.value })}
          />
        </label>
        <label className="profile-field">
          <span>Description</span>
          <input
            type="text"
            value={newProfileDesc}
            placeholder="Ex: FPS max + Discord"
            onChange={(event) => api.update({ newProfileDesc: event.target.value })}
          />
        </label>
        <div className="profile-dialog-settings">
          <div className="profile-dialog-fps">
            <span>FPS cible</span>
            <strong>{fpsTarget}</strong>
          </div>
          <input
            type="range"
            min={FPS_MIN}
            max={FPS_MAX}
            step={1}
            value={fpsTarget}
            aria-label="FPS cible"
            onChange={(event) => setFpsTarget(api, Number(event.target.value))}
          />
          <div className="profile-dialog-switch">
            <span>Mode sûr</span>
            <Switch checked={safeMode} onChange={(value) => api.update({ safeMode: value })} label="Mode sûr" />
          </div>
          <div className="profile-dialog-switch">
            <span>Restauration auto</span>
            <Switch
              checked={profileRestore}
              onChange={(value) => api.update({ profileRestore: value })}
              label="Restauration auto"
            />
          </div>
        </div>
        <div className="profile-dialog-actions">
          <button type="button" className="ghost-button" onClick={() => closeProfileDialog(api)}>
            Annuler
          </button>
          <button type="button" className="primary-button" onClick={() => createProfile(api)}>
            Créer le profil
          </button>
        </div>
      </div>
    </div>
  );
}
