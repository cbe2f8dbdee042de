import { Gauge, Rocket, ShieldCheck } from 'lucide-react';
import { useShell } from '../../shared/shellState';
import FooterStrip from '../../shared/ui/FooterStrip';

// The strip of the active profile, its target and the safe mode.
export default function ProfilesFooter({ activeName }: { activeName: string | undefined }) {
  const { fpsTarget, safeMode } = useShell().state;
  return (
    <FooterStrip
      className="profiles-footer"
      figures={[
        { icon: Rocket, caption: 'PROFIL ACTIF', value: activeName ?? 'Ultra FPS' },
        { icon: Gauge, caption: 'CIBLE', value: `${fpsTarget} FPS` },
        { icon: ShieldCheck, caption: 'MODE SÛR', value: safeMode ? 'Activé' : 'Désactivé' },
      ]}
    />
  );
}
