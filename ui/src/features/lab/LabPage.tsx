import {
  Activity,
  BellOff,
  Bolt,
  ChartColumn,
  Check,
  CircleCheck,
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
  Radio,
  RefreshCw,
  ScanLine,
  Search,
  Settings,
  Shield,
  ShieldCheck,
  Sparkles,
  Target,
  TimerReset,
  Trash2,
  Undo2,
  Wifi,
  Wrench,
  type LucideIcon,
} from 'lucide-react';
import { createPortal } from 'react-dom';
import { useShell } from '../../shared/shellState';
import { labCatalogue, labCategoryNames, type LabEntry, type LabIconName } from './labCatalogue';
import { ALL_CATEGORIES, categoryCounts, impactClass, opensWindows, shownLabEntries } from './labRules';
import { restoreFromLab, runLabEntry, runLabSelection, toggleLabEntry } from './labRuns';
import { useLabState } from './labState';
import { heroCounts, isOffered, UNAVAILABLE_TEXT } from './labSupport';
import './lab.css';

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

const categories = categoryCounts(labCatalogue, labCategoryNames);

// The fixed health ring: 91 out of 100.
const RING_RADIUS = 42;
const RING_LENGTH = 2 * Math.PI * RING_RADIUS;

function LabCard({ entry }: { entry: LabEntry }) {
  const api = useShell();
  const lab = useLabState();
  const { runningAction } = lab.state;
  const offered = isOffered(entry, lab.state.actionSupport);
  const selected = offered && api.state.labSelection.includes(entry.id);
  const Icon = entryIcons[entry.icon];
  const classes = `card lab-card${selected ? ' lab-card-selected' : ''}${offered ? '' : ' lab-card-unavailable'}`;
  return (
    <article className={classes} data-id={entry.id} aria-disabled={!offered}>
      <div className="lab-card-head">
        <span className="lab-card-icon">
          <Icon size={18} />
        </span>
        <span className={`impact-badge ${impactClass(entry.impact)}`}>{entry.impact}</span>
      </div>
      <h3 className="lab-card-title">{entry.title}</h3>
      <p className="lab-card-desc">{entry.desc}</p>
      <div className="lab-card-chips">
        <span className="lab-chip">{entry.category}</span>
        <span className="lab-chip">{entry.reversible ? 'Réversible' : 'Action directe'}</span>
        <span className="lab-chip">{opensWindows(entry.action) ? 'Ouvre Windows' : 'Applique maintenant'}</span>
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
          onClick={() => void runLabEntry(api, lab, entry.action, entry.title)}
        >
          {runningAction === entry.title ? '...' : 'Exécuter'}
        </button>
      </div>
    </article>
  );
}

export default function LabPage() {
  const api = useShell();
  const lab = useLabState();
  const { category, query, runningAction, message } = lab.state;
  const shown = shownLabEntries(labCatalogue, category, query);
  const selectedCount = api.state.labSelection.length;
  const counts = heroCounts(labCatalogue, lab.state.actionSupport);

  return (
    <section className="page page-optimization">
      <div className="lab-strip">
        <span className="lab-strip-engine">
          <Radio size={14} /> OPTIMIZATION ENGINE
        </span>
        <span className="lab-strip-line" aria-hidden="true" />
        <span className="lab-strip-count">{selectedCount} SÉLECTIONNÉES</span>
        <span className="lab-strip-safe">SAFE MODE</span>
      </div>

      <div className="card lab-hero">
        <div className="lab-hero-text">
          <span className="caption lab-hero-caption">
            <Wrench size={13} /> OPTIMIZATION LAB
          </span>
          <h2 className="lab-hero-title">
            Optimise ton PC <em>proprement.</em>
          </h2>
          <p className="lab-hero-line">
            Des réglages Windows utiles, classés par impact, avec actions réversibles quand c’est possible.
          </p>
          <div className="lab-hero-chips">
            <span className="chip">
              <CircleCheck size={13} /> <b>{counts.tools}</b> outils disponibles
            </span>
            <span className="chip">
              <Sparkles size={13} /> {counts.recommended} recommandés
            </span>
            <span className="chip">
              <ShieldCheck size={13} /> {counts.reversible} réversibles
            </span>
          </div>
        </div>
        <div className="lab-health">
          <svg className="lab-ring" viewBox="0 0 100 100" aria-hidden="true">
            <circle className="lab-ring-track" cx="50" cy="50" r={RING_RADIUS} />
            <circle
              className="lab-ring-value"
              cx="50"
              cy="50"
              r={RING_RADIUS}
              strokeDasharray={`${RING_LENGTH * 0.91} ${RING_LENGTH}`}
            />
          </svg>
          <div className="lab-ring-figure">
            <strong>91</strong>
            <span>/100</span>
          </div>
          <span className="caption">ÉTAT DU SYSTÈME</span>
          <span className="lab-health-grade">Très bon</span>
        </div>
      </div>

      <div className="lab-toolbar">
        <label className="lab-search">
          <Search size={16} />
          <input
            type="search"
            value={query}
            placeholder="Rechercher une optimisation..."
            aria-label="Rechercher une optimisation"
            onChange={(event) => lab.update({ query: event.target.value })}
          />
        </label>
        <button type="button" className="ghost-button" onClick={() => void restoreFromLab(api, lab)}>
          <Undo2 size={16} /> Restaurer
        </button>
        <button type="button" className="primary-button" onClick={() => void runLabSelection(api, lab)}>
          <Bolt size={16} /> Appliquer ({selectedCount})
        </button>
      </div>

      <div className="lab-columns">
        <aside className="card lab-categories">
          <span className="caption">CATÉGORIES</span>
          <div className="lab-category-list">
            {categories.map(({ name, count }) => (
              <button
                key={name}
                type="button"
                className={`lab-category${name === category ? ' lab-category-active' : ''}`}
                aria-pressed={name === category}
                onClick={() => lab.update({ category: name })}
              >
                <span>{name}</span>
                <span className="lab-category-count">{count}</span>
              </button>
            ))}
          </div>
          <div className="lab-tip">
            <Shield size={16} />
            <div>
              <strong>Mode sûr</strong>
              <p>Frameforge évite volontairement les tweaks système douteux et irréversibles.</p>
            </div>
          </div>
        </aside>

        <div className="lab-results">
          <div className="lab-headline">
            <div>
              <span className="caption">RÉGLAGES</span>
              <h2>{category === ALL_CATEGORIES ? 'Toutes les optimisations' : category}</h2>
            </div>
            <span className="lab-safe-badge">
              <ShieldCheck size={14} /> Safe mode actif
            </span>
          </div>
          <div className="lab-grid">
            {shown.map((entry) => (
              <LabCard key={entry.id} entry={entry} />
            ))}
          </div>
        </div>
      </div>

      {/* Drawn on the body: the page's entrance animation would otherwise
          pin these fixed panels to the page instead of the window. */}
      {createPortal(
        <>
          {runningAction !== '' && (
            <div className="lab-running" role="status">
              <span className="lab-spinner" aria-hidden="true" />
              <span>
                Application : <strong>{runningAction}</strong>
              </span>
            </div>
          )}
          {message !== '' && (
            <div className="lab-toast" role="status">
              <CircleCheck size={17} />
              <span>{message}</span>
            </div>
          )}
        </>,
        document.body,
      )}
    </section>
  );
}
