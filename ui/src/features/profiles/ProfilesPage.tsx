import { Activity, Gauge, Rocket, Shield, ShieldCheck, Sparkles, type LucideIcon } from 'lucide-react';
import { useShell } from '../../shared/shellState';
import Switch from '../../shared/Switch';
import { openProfileDialog, selectProfile, setFpsTarget } from './profileActions';
import { activeProfile, FPS_MAX, FPS_MIN, profileIconAt, type ProfileIconName } from './profileRules';
import { useProfilesState } from './profilesState';
import './profiles.css';

const profileIcons: Record<ProfileIconName, LucideIcon> = { Rocket, Gauge, Sparkles, Activity };

export default function ProfilesPage() {
  const api = useShell();
  const profilesStore = useProfilesState();
  const { profiles, fpsTarget, safeMode } = api.state;
  const { activeProfileId } = profilesStore.state;
  const active = activeProfile(profiles, activeProfileId);
  const activeName = active?.name;

  return (
    <section className="page page-profiles">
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

      <div className="profiles-grid">
        {profiles.map((profile, index) => {
          const Icon = profileIcons[profileIconAt(index)];
          const isActive = profile.id === activeProfileId;
          return (
            <article
              key={profile.id}
              className={`card profile-card${isActive ? ' card-highlight profile-card-active' : ''}`}
              data-id={profile.id}
            >
              <span className="profile-icon">
                <Icon size={20} />
              </span>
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
              <span>Retour Windows après jeu</span>
            </div>
            <Switch
              checked={profilesStore.state.restore}
              onChange={(value) => profilesStore.update({ restore: value })}
              label="Restauration automatique"
            />
          </div>
        </div>
      </div>

      <div className="card profiles-footer">
        <div>
          <Rocket size={16} />
          <span className="caption">PROFIL ACTIF</span>
          <strong>{activeName ?? 'Ultra FPS'}</strong>
        </div>
        <div>
          <Gauge size={16} />
          <span className="caption">CIBLE</span>
          <strong>{fpsTarget} FPS</strong>
        </div>
        <div>
          <ShieldCheck size={16} />
          <span className="caption">MODE SÛR</span>
          <strong>{safeMode ? 'Activé' : 'Désactivé'}</strong>
        </div>
      </div>
    </section>
  );
}
