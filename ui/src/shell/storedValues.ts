// Readers for the values kept in local storage. Each takes the stored text
// (null when the key is missing) and never throws.

import type { GameEntry } from '../features/library/gameCatalogue';
import type { ProfileEntry } from '../features/profiles/defaultProfiles';

// A list is used only when it parses to a non-empty array; entries that
// cannot be shown (wrong shape) are dropped first.
export function readStoredList<T>(text: string | null, isEntry: (value: unknown) => value is T, fallback: T[]): T[] {
  if (text === null) return fallback;
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    return fallback;
  }
  if (!Array.isArray(parsed)) return fallback;
  const entries = parsed.filter(isEntry);
  return entries.length > 0 ? entries : fallback;
}

// "nerova_auto_restore", "nerova_auto_detect", "nerova_hw_monitor".
export function readFlagDefaultOn(text: string | null): boolean {
  return text !== '0';
}

// "nerova_start_windows".
export function readFlagDefaultOff(text: string | null): boolean {
  return text === '1';
}

export function readStoredText(text: string | null, fallback: string): string {
  return text ? text : fallback;
}

export function flagText(value: boolean): string {
  return value ? '1' : '0';
}

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

// A game needs an id, a name and an executable to be matched and shown.
export function isStoredGame(value: unknown): value is GameEntry {
  return (
    isRecord(value) &&
    typeof value.id === 'string' &&
    typeof value.name === 'string' &&
    typeof value.exe === 'string' &&
    value.exe !== ''
  );
}

export function isStoredProfile(value: unknown): value is ProfileEntry {
  return isRecord(value) && typeof value.id === 'string' && typeof value.name === 'string';
}
