// The built-in catalogue of the lab. Order matters: it is the
// order of the cards and of a batch run. `action` is the name sent to
// `run_optimization`. The rows live in actionTable.json, which also holds
// what each action starts on Windows and on Linux: the host's tables are
// generated from it at build time.
import actionTable from './actionTable.json';
import type { PlatformSystem } from '../../shared/platformInfo';
import { platformText } from '../../shared/platformTexts';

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
  // The card's words on Linux where the Windows ones name Windows.
  linuxTitle?: string;
  linuxDesc?: string;
  // The systems whose Lab shows the card: those with a meaning for it.
  systems: PlatformSystem[];
}

// The interface's part of one row of the table; of the systems' own parts
// it only reads whether they are "none".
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
  linuxTitle?: string;
  linuxDesc?: string;
  windows: unknown;
  linux: unknown;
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
  const { id, title, desc, category, impact, recommended, icon, action, reversible, linuxTitle, linuxDesc } = row;
  if (!isImpact(impact)) throw new Error(`actionTable.json: ${id}: unknown impact "${impact}"`);
  if (!isLabIconName(icon)) throw new Error(`actionTable.json: ${id}: unknown icon "${icon}"`);
  const systems = (['windows', 'linux'] as const).filter((system) => row[system] !== 'none');
  if (systems.length === 0) throw new Error(`actionTable.json: ${id}: no system has a meaning for it`);
  const entry: LabEntry = { id, title, desc, category, impact, recommended, icon, action, reversible, systems };
  if (linuxTitle !== undefined) entry.linuxTitle = linuxTitle;
  if (linuxDesc !== undefined) entry.linuxDesc = linuxDesc;
  return entry;
}

const rows: readonly LabTableRow[] = actionTable;

export const labCatalogue: LabEntry[] = rows.map(labEntryFrom);

// The cards `system`'s Lab shows, in catalogue order: an action without a
// meaning there is no card, rather than a card that can never run.
export function catalogueOn(system: PlatformSystem): LabEntry[] {
  return labCatalogue.filter((entry) => entry.systems.includes(system));
}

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

// The card's title and description on `system`.
export function entryTexts(entry: LabEntry, system: PlatformSystem): { title: string; desc: string } {
  if (system !== 'linux') return { title: entry.title, desc: entry.desc };
  return { title: entry.linuxTitle ?? entry.title, desc: entry.linuxDesc ?? entry.desc };
}

// A category as shown on `system`: the "Windows" one is the system's own.
export function categoryLabel(category: string, system: PlatformSystem): string {
  return category === 'Windows' ? platformText('labSystemCategory', system) : category;
}

// Selected at every start of the interface, in catalogue order.
export const recommendedLabIds: string[] = labCatalogue.filter((entry) => entry.recommended).map((entry) => entry.id);
