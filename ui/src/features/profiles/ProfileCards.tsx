import { Activity, Gauge, Rocket, Sparkles, type LucideIcon } from 'lucide-react';
import { useShell } from '../../shared/shellState';
import IconTile from '../../shared/ui/IconTile';
import { selectProfile } from './profileActions';
import { profileIconAt, type ProfileIconName } from './profileRules';
import { useProfilesState } from './profilesState';

const profileIcons: Record<ProfileIconName, LucideIcon> = { Rocket, Gauge, Sparkles, Activity };

// One card per profile; using one copies its values into the tuning.
export default function ProfileCards() {
  const api = useShell();
  const profilesStore = useProfilesState();
  const { profiles } = api.state;
  const { activeProfileId } = profilesStore.state;
  return (
    <div className="card-grid profiles-grid">
      {profiles.map((profile, index) => {
        const icon = profileIcons[profileIconAt(index)];
        const isActive = profile.id === activeProfileId;
        return (
          <article
            key={profile.id}
            className={`card profile-card${isActive ? ' card-highlight profile-card-active' : ''}`}
            data-id={profile.id}
          >
            <IconTile icon={icon} />
            <span className="profile-type">{profile.type}</span>
            <h3 className="profile-name">{profile.name}</h3>
            <p className="profile-desc">{profile.desc}</p>
            <ul className="profile-lines">
              <li>✓ {profile.fps} FPS cible</li>
              <li>✓ {profile.safe ? 'Mode sûr' : 'Mode performance'}</li>
              <li>✓ {profile.restore ? 'Restauration auto' : 'Réglages persistants'}</li>
            </ul>
            <button
              type="button"
              className={isActive ? 'primary-button profile-use' : 'ghost-button profile-use'}
              onClick={() => selectProfile(api, profilesStore, profile)}
            >
              {isActive ? 'Profil actif' : 'Utiliser'}
            </button>
          </article>
        );
      })}
    </div>
  );
}
