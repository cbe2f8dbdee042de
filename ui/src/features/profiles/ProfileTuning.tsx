import { Shield } from 'lucide-react';
import { usePlatformText } from '../../shared/host/platform';
import { useShell } from '../../shared/shellState';
import Switch from '../../shared/Switch';
import { setFpsTarget } from './profileActions';
import { FPS_MAX, FPS_MIN } from './profileRules';
import { useProfilesState } from './profilesState';

// The active profile's tuning: FPS target, safe mode, automatic restore.
export default function ProfileTuning({ activeName }: { activeName: string | undefined }) {
  const api = useShell();
  const profilesStore = useProfilesState();
  const text = usePlatformText();
  const { fpsTarget, safeMode } = api.state;
  return (
    <div className="card profiles-tuning">
      <div className="profiles-tuning-head">
        <div>
          <span className="caption">RÉGLAGES AVANCÉS</span>
          <h2>Profil {activeName ?? 'Ultra FPS'}</h2>
        </div>
        <span className="profiles-badge">
          <Shield size={14} /> Réversible
        </span>
      </div>
      <div className="profiles-cells">
        <div className="profiles-cell">
          <strong>Cible FPS</strong>
          <span>Objectif du profil</span>
          <div className="profiles-slider">
            <input
              type="range"
              min={FPS_MIN}
              max={FPS_MAX}
              step={1}
              value={fpsTarget}
              aria-label="Cible FPS"
              onChange={(event) => setFpsTarget(api, Number(event.target.value))}
            />
            <output>{fpsTarget}</output>
          </div>
        </div>
        <div className="profiles-cell profiles-cell-switch">
          <div>
            <strong>Mode sûr</strong>
            <span>Évite les tweaks agressifs</span>
          </div>
          <Switch checked={safeMode} onChange={(value) => api.update({ safeMode: value })} label="Mode sûr" />
        </div>
        <div className="profiles-cell profiles-cell-switch">
          <div>
            <strong>Restauration automatique</strong>
            <span>{text('profileRestoreAfterGame')}</span>
          </div>
          <Switch
            checked={profilesStore.state.restore}
            onChange={(value) => profilesStore.update({ restore: value })}
            label="Restauration automatique"
          />
        </div>
      </div>
    </div>
  );
}
