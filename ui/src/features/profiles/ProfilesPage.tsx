import { useShell } from '../../shared/shellState';
import ProfileCards from './ProfileCards';
import ProfileTuning from './ProfileTuning';
import ProfilesBanner from './ProfilesBanner';
import ProfilesFooter from './ProfilesFooter';
import { activeProfile } from './profileRules';
import { useProfilesState } from './profilesState';
import './profiles.css';

export default function ProfilesPage() {
  const { profiles } = useShell().state;
  const { activeProfileId } = useProfilesState().state;
  const activeName = activeProfile(profiles, activeProfileId)?.name;

  return (
    <section className="page page-profiles">
      <ProfilesBanner activeName={activeName} />

      <ProfileCards />

      <ProfileTuning activeName={activeName} />

      <ProfilesFooter activeName={activeName} />
    </section>
  );
}
