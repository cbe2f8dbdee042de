import { Shield } from 'lucide-react';
import { usePlatformText } from '../../shared/host/platform';
import { useShell } from '../../shared/shellState';
import Switch from '../../shared/Switch';
import { SafeBadge } from '../../shared/ui/Chips';
import FpsSlider, { FPS_TARGET_TITLE } from '../../shared/ui/FpsSlider';
import { setFpsTarget } from './profileActions';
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
        <SafeBadge>
          <Shield size={14} /> Réversible
        </SafeBadge>
      </div>
      <div className="profiles-cells">
        <div className="profiles-cell">
          <FpsSlider
            value={fpsTarget}
            label={FPS_TARGET_TITLE}
            hint="Objectif du profil"
            onChange={(value) => setFpsTarget(api, value)}
          />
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
