import { Rocket, Sparkles } from 'lucide-react';
import { useShell } from '../../shared/shellState';
import { openProfileDialog } from './profileActions';
import { useProfilesState } from './profilesState';

// The page's heading: how many profiles, the active one, the FPS target.
export default function ProfilesBanner({ activeName }: { activeName: string | undefined }) {
  const { profiles, fpsTarget } = useShell().state;
  const profilesStore = useProfilesState();
  return (
    <div className="card profiles-banner">
      <div>
        <span className="caption profiles-caption">PROFILS</span>
        <h2 className="profiles-title">Optimisation intelligente</h2>
        <p className="profiles-line">Choisis l’équilibre entre FPS, qualité et stabilité.</p>
        <div className="profiles-chips">
          <span className="chip">{profiles.length} PROFILS</span>
          <span className="chip">{activeName ?? 'Actif'}</span>
          <span className="chip">{fpsTarget} FPS</span>
        </div>
      </div>
      <div className="profiles-banner-side">
        <Rocket size={54} className="profiles-banner-icon" aria-hidden="true" />
        <button type="button" className="primary-button" onClick={() => openProfileDialog(profilesStore)}>
          <Sparkles size={16} /> Nouveau profil
        </button>
      </div>
    </div>
  );
}
