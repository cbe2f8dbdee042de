// The state at start: fixed start values plus what local storage holds,
// for the shared state and the one feature store that storage keeps a value
// of.

import { gameCatalogue } from '../features/library/gameCatalogue';
import { defaultProfiles } from '../features/profiles/defaultProfiles';
import { recommendedLabIds } from '../features/lab/labCatalogue';
import type { SystemSnapshot } from '../shared/bridge';
import { readPersisted, type StorageLike } from '../shared/persistence';
import { defaultPlatform } from '../shared/platformInfo';
import type { ShellState } from '../shared/shellState';
import type { FeatureStarts } from './featureStates';

export const startSnapshot: SystemSnapshot = {
  cpu_name: 'Détection...',
  cpu_usage: 12,
  ram_used_gb: 7.8,
  ram_total_gb: 16,
  gpu_name: 'Détection...',
  os: 'Windows',
  uptime_minutes: 0,
  latency_ms: null,
};

export interface StartStates {
  shell: ShellState;
  features: FeatureStarts;
}

// Storage is read once: an unreadable list is copied aside on reading.
export function createStartStates(storage: StorageLike): StartStates {
  const persisted = readPersisted(storage, { games: [...gameCatalogue], profiles: [...defaultProfiles] });
  const shell: ShellState = {
    page: 'dashboard',
    snapshot: startSnapshot,
    snapshotMeasured: false,
    runningGame: null,
    games: persisted.games,
    boostActive: false,
    safeMode: true,
    autoRestore: persisted.autoRestore,
    autoDetect: persisted.autoDetect,
    hwMonitor: persisted.hwMonitor,
    startWithWindows: persisted.startWithWindows,
    autoBoostEnabled: persisted.autoBoostEnabled,
    autoBoostWatching: [],
    keeperLaunchOption: '',
    toast: null,
    profiles: persisted.profiles,
    fpsTarget: 240,
    labSelection: [...recommendedLabIds],
    platform: defaultPlatform,
  };
  return { shell, features: { performance: { performanceGame: persisted.performanceGame } } };
}

export function createInitialState(storage: StorageLike): ShellState {
  return createStartStates(storage).shell;
}
