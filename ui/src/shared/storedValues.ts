// Readers for the values kept in local storage. Each takes the stored text
// (null when the key is missing) and never throws.

import type { GameEntry, ProfileEntry } from './entries';

export interface StoredList<T> {
  entries: T[];
  // The stored text held something that could not be read: it must be kept
  // aside before anything overwrites it.
  unreadable: boolean;
}

// An empty array is the user's own choice and stays empty. Entries that
// cannot be shown (wrong shape) are dropped; when none is left of a list
// that had some, or the text is not an array, the built-in list is used.
export function readStoredList<T>(
  text: string | null,
  isEntry: (value: unknown) => value is T,
  fallback: T[],
): StoredList<T> {
  if (text === null) return { entries: fallback, unreadable: false };
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    return { entries: fallback, unreadable: true };
  }
  if (!Array.isArray(parsed)) return { entries: fallback, unreadable: true };
  const entries = parsed.filter(isEntry);
  const unreadable = entries.length < parsed.length;
  if (entries.length === 0 && unreadable) return { entries: fallback, unreadable };
  return { entries, unreadable };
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
