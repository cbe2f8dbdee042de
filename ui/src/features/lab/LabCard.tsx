import {
  Activity,
  BellOff,
  ChartColumn,
  Check,
  CloudCog,
  Cpu,
  Database,
  Gamepad,
  Gamepad2,
  Gauge,
  HardDrive,
  Layers,
  Monitor,
  MonitorCog,
  MousePointer2,
  Network,
  Power,
  RefreshCw,
  ScanLine,
  Settings,
  Sparkles,
  Target,
  TimerReset,
  Trash2,
  Wifi,
  Wrench,
  type LucideIcon,
} from 'lucide-react';
import { useShell } from '../../shared/shellState';
import { usePlatformText } from '../../shared/host/platform';
import { categoryLabel, entryTexts, type LabEntry, type LabIconName } from './labCatalogue';
import { impactClass, opensWindows } from './labRules';
import { runLabEntry, toggleLabEntry } from './labRuns';
import { useLabState } from './labState';
import { isOffered, UNAVAILABLE_TEXT } from './labSupport';

const entryIcons: Record<LabIconName, LucideIcon> = {
  Gamepad,
  MonitorCog,
  Monitor,
  Power,
  Gauge,
  Cpu,
  ScanLine,
  TimerReset,
  Layers,
  BellOff,
  Target,
  Sparkles,
  Activity,
  HardDrive,
  Trash2,
  Database,
  Wifi,
  CloudCog,
  Network,
  MousePointer2,
  Settings,
  Gamepad2,
  Wrench,
  ChartColumn,
  RefreshCw,
};

// One action of the catalogue: select it for a batch or run it at once.
export default function LabCard({ entry }: { entry: LabEntry }) {
  const api = useShell();
  const lab = useLabState();
  const { runningAction } = lab.state;
  const offered = isOffered(entry, lab.state.actionSupport);
  const selected = offered && api.state.labSelection.includes(entry.id);
  const Icon = entryIcons[entry.icon];
  const text = usePlatformText();
  const system = api.state.platform.system;
  const { title, desc } = entryTexts(entry, system);
  const classes = `card lab-card${selected ? ' lab-card-selected' : ''}${offered ? '' : ' lab-card-unavailable'}`;
  return (
    <article className={classes} data-id={entry.id} aria-disabled={!offered}>
      <div className="lab-card-head">
        <span className="lab-card-icon">
          <Icon size={18} />
        </span>
        <span className={`impact-badge ${impactClass(entry.impact)}`}>{entry.impact}</span>
      </div>
      <h3 className="lab-card-title">{title}</h3>
      <p className="lab-card-desc">{desc}</p>
      <div className="lab-card-chips">
        <span className="lab-chip">{categoryLabel(entry.category, system)}</span>
        <span className="lab-chip">{entry.reversible ? 'Réversible' : 'Action directe'}</span>
        <span className="lab-chip">{opensWindows(entry.action) ? text('labOpensChip') : 'Applique maintenant'}</span>
      </div>
      {!offered && <p className="lab-card-unavailable-note">{UNAVAILABLE_TEXT}</p>}
      <div className="lab-card-actions">
        <button
          type="button"
          className={`lab-select${selected ? ' lab-select-on' : ''}`}
          aria-pressed={selected}
          disabled={!offered}
          onClick={() => toggleLabEntry(api, entry.id)}
        >
          {selected && <Check size={14} strokeWidth={3} />}
          {selected ? 'Sélectionné' : 'Sélectionner'}
        </button>
        <button
          type="button"
          className="lab-run"
          disabled={runningAction !== '' || !offered}
          onClick={() => void runLabEntry(api, lab, entry.action, title)}
        >
          {runningAction === title ? '...' : 'Exécuter'}
        </button>
      </div>
    </article>
  );
}
