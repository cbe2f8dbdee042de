import { Power, Radio, Settings, Shield, ShieldCheck, Sparkles, type LucideIcon } from 'lucide-react';
import type { MouseEvent, ReactNode } from 'react';
import { usePlatformText } from '../../shared/host/platform';
import { useShell } from '../../shared/shellState';
import Switch from '../../shared/Switch';
import Banner from '../../shared/ui/Banner';
import { Chip } from '../../shared/ui/Chips';
import FooterStrip from '../../shared/ui/FooterStrip';
import IconTile from '../../shared/ui/IconTile';
import HistoryCard from './HistoryCard';
import { activeSwitchCount, togglePlainSwitch, toggleStartWithWindows } from './settingsSwitches';
import './settings.css';

interface SettingRowProps {
  name: string;
  hint: string;
  checked: boolean;
  onToggle: () => void;
}

// The whole row works the switch; a click on the switch itself is left to it.
function SettingRow({ name, hint, checked, onToggle }: SettingRowProps) {
  const onRowClick = (event: MouseEvent<HTMLDivElement>) => {
    if (!(event.target as Element).closest('.switch')) onToggle();
  };
  return (
    <div className="settings-row" onClick={onRowClick}>
      <div className="settings-row-text">
        <strong>{name}</strong>
        <span>{hint}</span>
      </div>
      <Switch checked={checked} onChange={onToggle} label={name} />
    </div>
  );
}

function SettingsCard({
  icon,
  title,
  desc,
  children,
}: {
  icon: LucideIcon;
  title: string;
  desc: string;
  children: ReactNode;
}) {
  return (
    <div className="card settings-card">
      <IconTile icon={icon} />
      <h3>{title}</h3>
      <p className="settings-card-desc">{desc}</p>
      <div className="settings-rows">{children}</div>
    </div>
  );
}

export default function SettingsPage() {
  const api = useShell();
  const text = usePlatformText();
  const { state } = api;

  return (
    <section className="page page-settings">
      <Banner
        className="settings-banner"
        caption="PARAMÈTRES"
        title="Comportement Frameforge"
        line="Tout est local et les optimisations importantes sont réversibles."
        chips={
          <>
            <Chip>LOCAL</Chip>
            <Chip>SAFE MODE</Chip>
            <Chip>AUTO RESTORE</Chip>
          </>
        }
        side={<Settings size={54} className="banner-icon" aria-hidden="true" />}
      />

      <div className="card-grid settings-cards">
        <SettingsCard
          icon={ShieldCheck}
          title="Sécurité & restauration"
          desc="Contrôle les protections appliquées avant et après une session."
        >
          <SettingRow
            name="Mode sûr"
            hint="Évite les modifications agressives."
            checked={state.safeMode}
            onToggle={() => togglePlainSwitch(api, 'safeMode')}
          />
          <SettingRow
            name="Restauration automatique"
            hint={text('settingsAutoRestoreHint')}
            checked={state.autoRestore}
            onToggle={() => togglePlainSwitch(api, 'autoRestore')}
          />
        </SettingsCard>
        <SettingsCard
          icon={Radio}
          title="Détection & monitoring"
          desc="Choisis ce que Frameforge surveille automatiquement."
        >
          <SettingRow
            name="Détection automatique des jeux"
            hint="Recherche un jeu actif en arrière-plan."
            checked={state.autoDetect}
            onToggle={() => togglePlainSwitch(api, 'autoDetect')}
          />
          <SettingRow
            name="Monitoring matériel"
            hint="CPU, RAM, GPU et activité système."
            checked={state.hwMonitor}
            onToggle={() => togglePlainSwitch(api, 'hwMonitor')}
          />
          <SettingRow
            name="Boost automatique des jeux"
            hint="Booste les jeux choisis dans la bibliothèque dès leur lancement."
            checked={state.autoBoostEnabled}
            onToggle={() => togglePlainSwitch(api, 'autoBoostEnabled')}
          />
        </SettingsCard>
        <SettingsCard icon={Power} title="Démarrage" desc={text('settingsStartDesc')}>
          <SettingRow
            name={text('settingsStartTitle')}
            hint="Lance Frameforge automatiquement à la connexion."
            checked={state.startWithWindows}
            onToggle={() => void toggleStartWithWindows(api)}
          />
          <div className="settings-summary">
            <span>Configuration sauvegardée localement</span>
            <strong>{activeSwitchCount(state)}/6 actifs</strong>
          </div>
        </SettingsCard>
      </div>

      <HistoryCard />

      <FooterStrip
        className="settings-footer"
        figures={[
          { icon: Shield, caption: 'SÉCURITÉ', value: state.safeMode ? 'Active' : 'Désactivée' },
          { icon: Radio, caption: 'MONITORING', value: state.hwMonitor ? 'Temps réel' : 'Désactivé' },
          { icon: Sparkles, caption: 'INTERFACE', value: 'Cinematic' },
        ]}
      />
    </section>
  );
}
