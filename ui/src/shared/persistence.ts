// The eight values kept in the web view's local storage. Read once at start,
// written back right after start and whenever one of them changes; a list
// that cannot be read is first copied under its backup key.

import type { GameEntry, ProfileEntry } from './entries';
import {
  flagText,
  readFlagDefaultOff,
  readFlagDefaultOn,
  readStoredGame,
  readStoredList,
  readStoredProfile,
  readStoredText,
} from './storedValues';

export interface PersistedValues {
  games: GameEntry[];
  profiles: ProfileEntry[];
  performanceGame: string;
  autoRestore: boolean;
  autoDetect: boolean;
  hwMonitor: boolean;
  startWithWindows: boolean;
  autoBoostEnabled: boolean;
}

export interface PersistedDefaults {
  games: GameEntry[];
  profiles: ProfileEntry[];
}

export const defaultPerformanceGame = 'Cyberpunk 2077';

// Storage key → how the value is written.
const writers: { [K in keyof PersistedValues]: [string, (value: PersistedValues[K]) => string] } = {
  games: ['nerova_games', (games) => JSON.stringify(games)],
  profiles: ['nerova_profiles', (profiles) => JSON.stringify(profiles)],
  performanceGame: ['nerova_perf_game', (name) => name],
  autoRestore: ['nerova_auto_restore', flagText],
  autoDetect: ['nerova_auto_detect', flagText],
  hwMonitor: ['nerova_hw_monitor', flagText],
  startWithWindows: ['nerova_start_windows', flagText],
  autoBoostEnabled: ['nerova_auto_boost', flagText],
};

export const persistedFields = Object.keys(writers) as (keyof PersistedValues)[];

export type StorageLike = Pick<Storage, 'getItem' | 'setItem'>;

// Storage that throws (quota, disabled) must not stop the interface.
function safeGet(storage: StorageLike, key: string): string | null {
  try {
    return storage.getItem(key);
  } catch {
    return null;
  }
}

// Where a stored list that could not be read is kept, so that the lists
// written back at start never destroy what the user had.
export function backupKey(key: string): string {
  return `${key}.backup`;
}

function readList<T>(storage: StorageLike, key: string, readEntry: (value: unknown) => T | null, fallback: T[]): T[] {
  const text = safeGet(storage, key);
  const list = readStoredList(text, readEntry, fallback);
  if (list.unreadable && text !== null) {
    try {
      storage.setItem(backupKey(key), text);
    } catch (error) {
      console.error('Storage:', error);
    }
  }
  return list.entries;
}

export function readPersisted(storage: StorageLike, defaults: PersistedDefaults): PersistedValues {
  return {
    games: readList(storage, 'nerova_games', readStoredGame, defaults.games),
    profiles: readList(storage, 'nerova_profiles', readStoredProfile, defaults.profiles),
    performanceGame: readStoredText(safeGet(storage, 'nerova_perf_game'), defaultPerformanceGame),
    autoRestore: readFlagDefaultOn(safeGet(storage, 'nerova_auto_restore')),
    autoDetect: readFlagDefaultOn(safeGet(storage, 'nerova_auto_detect')),
    hwMonitor: readFlagDefaultOn(safeGet(storage, 'nerova_hw_monitor')),
    startWithWindows: readFlagDefaultOff(safeGet(storage, 'nerova_start_windows')),
    autoBoostEnabled: readFlagDefaultOn(safeGet(storage, 'nerova_auto_boost')),
  };
}

// Writes the fields that differ from `previous` (all of them when there is
// no previous value, as right after start).
export function writePersisted(storage: StorageLike, values: PersistedValues, previous: PersistedValues | null): void {
  for (const field of persistedFields) {
    if (previous && previous[field] === values[field]) continue;
    const [key, write] = writers[field] as [string, (value: unknown) => string];
    try {
      storage.setItem(key, write(values[field]));
    } catch (error) {
      console.error('Storage:', error);
    }
  }
}

export function pickPersisted(values: PersistedValues): PersistedValues {
  return {
    games: values.games,
    profiles: values.profiles,
    performanceGame: values.performanceGame,
    autoRestore: values.autoRestore,
    autoDetect: values.autoDetect,
    hwMonitor: values.hwMonitor,
    startWithWindows: values.startWithWindows,
    autoBoostEnabled: values.autoBoostEnabled,
  };
}
