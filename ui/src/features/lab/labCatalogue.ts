// The built-in catalogue of the lab. Order matters: it is the
// order of the cards and of a batch run. `action` is the name sent to
// `run_optimization`. The rows live in actionTable.json, which also holds
// what each action starts on Windows and on Linux: the host's tables are
// generated from it at build time.
import actionTable from './actionTable.json';

const impacts = ['Faible', 'Moyen', 'Élevé'] as const;
export type Impact = (typeof impacts)[number];

const labIconNames = [
  'Gamepad',
  'MonitorCog',
  'Monitor',
  'Power',
  'Gauge',
  'Cpu',
  'ScanLine',
  'TimerReset',
  'Layers',
  'BellOff',
  'Target',
  'Sparkles',
  'Activity',
  'HardDrive',
  'Trash2',
  'Database',
  'Wifi',
  'CloudCog',
  'Network',
  'MousePointer2',
  'Settings',
  'Gamepad2',
  'Wrench',
  'ChartColumn',
  'RefreshCw',
] as const;
export type LabIconName = (typeof labIconNames)[number];

export interface LabEntry {
  id: string;
  title: string;
  desc: string;
  category: string;
  impact: Impact;
  recommended: boolean;
  icon: LabIconName;
  action: string;
  reversible: boolean;
}

// The interface's part of one row of the table.
export interface LabTableRow {
  id: string;
  action: string;
  title: string;
  desc: string;
  category: string;
  impact: string;
  recommended: boolean;
  icon: string;
  reversible: boolean;
}

function isImpact(value: string): value is Impact {
  return (impacts as readonly string[]).includes(value);
}

function isLabIconName(value: string): value is LabIconName {
  return (labIconNames as readonly string[]).includes(value);
}

// A row whose impact or icon the cards cannot show is a fault of the table,
// found by the tests that load it, never by a player.
export function labEntryFrom(row: LabTableRow): LabEntry {
  const { id, title, desc, category, impact, recommended, icon, action, reversible } = row;
  if (!isImpact(impact)) throw new Error(`actionTable.json: ${id}: unknown impact "${impact}"`);
  if (!isLabIconName(icon)) throw new Error(`actionTable.json: ${id}: unknown icon "${icon}"`);
  return { id, title, desc, category, impact, recommended, icon, action, reversible };
}

const rows: readonly LabTableRow[] = actionTable;

export const labCatalogue: LabEntry[] = rows.map(labEntryFrom);

// The filter buttons, in display order; "Tous" shows every entry.
export const labCategoryNames: string[] = [
  'Tous',
  'Gaming',
  'CPU',
  'GPU',
  'Réseau',
  'Windows',
  'Stockage',
  'Processus',
  'Périphériques',
  'Diagnostic',
];

// Selected at every start of the interface, in catalogue order.
export const recommendedLabIds: string[] = labCatalogue.filter((entry) => entry.recommended).map((entry) => entry.id);
