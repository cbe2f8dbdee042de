import { Rocket, Sparkles } from 'lucide-react';
import { useShell } from '../../shared/shellState';
import Banner from '../../shared/ui/Banner';
import { Chip } from '../../shared/ui/Chips';
import { openProfileDialog } from './profileActions';
import { useProfilesState } from './profilesState';

// The page's heading: how many profiles, the active one, the FPS target.
export default function ProfilesBanner({ activeName }: { activeName: string | undefined }) {
  const { profiles, fpsTarget } = useShell().state;
  const profilesStore = useProfilesState();
  return (
    <Banner
      className="profiles-banner"
      caption="PROFILS"
      title="Optimisation intelligente"
      line="Choisis l’équilibre entre FPS, qualité et stabilité."
      chips={
        <>
          <Chip>{profiles.length} PROFILS</Chip>
          <Chip>{activeName ?? 'Actif'}</Chip>
          <Chip>{fpsTarget} FPS</Chip>
        </>
      }
      side={
        <div className="profiles-banner-side">
          <Rocket size={54} className="banner-icon" aria-hidden="true" />
          <button type="button" className="primary-button" onClick={() => openProfileDialog(profilesStore)}>
            <Sparkles size={16} /> Nouveau profil
          </button>
        </div>
      }
    />
  );
}
