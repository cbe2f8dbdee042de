// Readers for the values kept in local storage. Each takes the stored text
// (null when the key is missing) and never throws.

import type { GameEntry, ProfileEntry } from './entries';

export interface StoredList<T> {
  entries: T[];
  // The stored text held something that could not be read: it must be kept
  // aside before anything overwrites it.
  unreadable: boolean;
}

// Each entry is read on its own: the reader gives it back cleaned, or null
// when it cannot be shown. An empty list, or one with nothing left to show,
// gives the built-in list, which is then written back.
export function readStoredList<T>(
  text: string | null,
  readEntry: (value: unknown) => T | null,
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
  const entries = parsed.map(readEntry).filter((entry): entry is T => entry !== null);
  const unreadable = entries.length < parsed.length;
  if (entries.length === 0) return { entries: fallback, unreadable };
  return { entries, unreadable };
}

// "nerova_auto_restore", "nerova_auto_detect", "nerova_hw_monitor", "nerova_auto_boost".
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

// Only pictures the program carries: anything else would make the page
// request an outside address.
const embeddedCover = /^\/(game-covers|games)\/[A-Za-z0-9_-]+\.(svg|png|jpe?g|webp)$/;
const hexColour = /^#[0-9a-fA-F]{6}$/;
// The colour of a game the user added.
export const storedGameAccent = '#a855f7';

function textOr(value: unknown, fallback: string): string {
  return typeof value === 'string' ? value : fallback;
}

// A game needs an id, a name and an executable to be matched and shown; its
// cover and colour are kept only when they are ours.
export function readStoredGame(value: unknown): GameEntry | null {
  if (!isRecord(value)) return null;
  const { id, name, exe } = value;
  if (typeof id !== 'string' || typeof name !== 'string' || typeof exe !== 'string' || exe === '') return null;
  const game: GameEntry = {
    id,
    name,
    exe,
    accent: typeof value.accent === 'string' && hexColour.test(value.accent) ? value.accent : storedGameAccent,
    profile: textOr(value.profile, ''),
    installed: value.installed === true,
  };
  if (typeof value.image === 'string' && embeddedCover.test(value.image)) game.image = value.image;
  // Anything but a clear yes is off: a game never boosts itself by mistake.
  if (value.autoBoost === true) game.autoBoost = true;
  if (value.autoBoostMode === 'performance' || value.autoBoostMode === 'safe') game.autoBoostMode = value.autoBoostMode;
  return game;
}

// The dashboard's FPS target at start.
const defaultStoredFps = 240;

// A profile without a safe-mode value reads as safe: every boost sends it.
export function readStoredProfile(value: unknown): ProfileEntry | null {
  if (!isRecord(value)) return null;
  const { id, name } = value;
  if (typeof id !== 'string' || typeof name !== 'string') return null;
  return {
    id,
    name,
    desc: textOr(value.desc, ''),
    type: textOr(value.type, ''),
    fps: typeof value.fps === 'number' && Number.isFinite(value.fps) ? value.fps : defaultStoredFps,
    safe: typeof value.safe === 'boolean' ? value.safe : true,
    restore: typeof value.restore === 'boolean' ? value.restore : true,
  };
}
