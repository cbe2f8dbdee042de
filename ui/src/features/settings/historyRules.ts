// Pure rules of the history section: reading the host's journal, the words
// for each state and the time as a French reader expects it.

import type { JournalEntry, JournalState } from '../../shared/bridge';

export const STATE_LABELS: Record<JournalState, string> = {
  in_force: 'En vigueur',
  undone: 'Annulée',
  overtaken: 'Remplacée',
  failed: 'Échouée',
  interrupted: 'Interrompue',
  final: 'Définitive',
};

const ORIGINS = ['lab', 'boost', 'settings'];

function isEntry(value: unknown): value is JournalEntry {
  if (typeof value !== 'object' || value === null) return false;
  const entry = value as Record<string, unknown>;
  return (
    typeof entry.id === 'string' &&
    typeof entry.time === 'number' &&
    Number.isFinite(entry.time) &&
    typeof entry.what === 'string' &&
    typeof entry.before === 'string' &&
    ORIGINS.includes(entry.origin as string) &&
    Object.hasOwn(STATE_LABELS, entry.state as string) &&
    typeof entry.undoable === 'boolean' &&
    typeof entry.leftByCrash === 'boolean' &&
    typeof entry.noUndo === 'string'
  );
}

// The host's answer is checked, not trusted: a malformed entry is left out
// rather than drawn with holes.
export function journalEntries(answer: unknown): JournalEntry[] {
  const entries = (answer as { entries?: unknown } | null)?.entries;
  return Array.isArray(entries) ? entries.filter(isEntry) : [];
}

// How many lines the host left out as unreadable; 0 when it does not say.
export function unreadableLines(answer: unknown): number {
  const unreadable = (answer as { unreadable?: unknown } | null)?.unreadable;
  return typeof unreadable === 'number' && Number.isInteger(unreadable) && unreadable > 0 ? unreadable : 0;
}

// "1 ligne du journal est illisible : elle est ignorée.", plural past one.
export function unreadableText(count: number): string {
  if (count === 1) return '1 ligne du journal est illisible : elle est ignorée.';
  return `${count} lignes du journal sont illisibles : elles sont ignorées.`;
}

export function canUndo(entry: JournalEntry): boolean {
  return entry.undoable && entry.state === 'in_force';
}

const dayFormat = new Intl.DateTimeFormat('fr-FR', { day: 'numeric', month: 'short' });
const hourFormat = new Intl.DateTimeFormat('fr-FR', { hour: '2-digit', minute: '2-digit' });

// "17 déc. 14:32", in the machine's time zone.
export function journalTime(time: number): string {
  const date = new Date(time);
  return `${dayFormat.format(date)} ${hourFormat.format(date)}`;
}
