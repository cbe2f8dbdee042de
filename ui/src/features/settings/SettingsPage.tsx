import { Power, Radio, Settings, Shield, ShieldCheck, Sparkles, type LucideIcon } from 'lucide-react';
import type { MouseEvent, ReactNode } from 'react';
import { usePlatformText } from '../../shared/host/platform';
import { useShell } from '../../shared/shellState';
import Switch from '../../shared/Switch';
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
  icon: Icon,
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
      <span className="settings-card-icon">
        <Icon size={20} />
      </span>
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
      <div className="card settings-banner">
        <div>
          <span className="caption settings-caption">PARAMÈTRES</span>
          <h2 className="settings-title">Comportement Frameforge</h2>
          <p className="settings-line">Tout est local et les optimisations importantes sont réversibles.</p>
          <div className="settings-chips">
            <span className="chip">LOCAL</span>
            <span className="chip">SAFE MODE</span>
            <span className="chip">AUTO RESTORE</span>
          </div>
        </div>
        <Settings size={54} className="settings-banner-icon" aria-hidden="true" />
      </div>

      <div className="settings-cards">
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
            <strong>{activeSwitchCount(state)}/5 actifs</strong>
          </div>
        </SettingsCard>
      </div>

      <HistoryCard />

      <div className="card settings-footer">
        <div>
          <Shield size={16} />
          <span className="caption">SÉCURITÉ</span>
          <strong>{state.safeMode ? 'Active' : 'Désactivée'}</strong>
        </div>
        <div>
          <Radio size={16} />
          <span className="caption">MONITORING</span>
          <strong>{state.hwMonitor ? 'Temps réel' : 'Désactivé'}</strong>
        </div>
        <div>
          <Sparkles size={16} />
          <span className="caption">INTERFACE</span>
          <strong>Cinematic</strong>
        </div>
      </div>
    </section>
  );
}
