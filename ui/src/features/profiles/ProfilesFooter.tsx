import { Gauge, Rocket, ShieldCheck } from 'lucide-react';
import { useShell } from '../../shared/shellState';

// The strip of the active profile, its target and the safe mode.
export default function ProfilesFooter({ activeName }: { activeName: string | undefined }) {
  const { fpsTarget, safeMode } = useShell().state;
  return (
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
  );
}
