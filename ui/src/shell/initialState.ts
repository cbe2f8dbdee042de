// The shared state at start: fixed start values plus what local storage
// holds.

import { gameCatalogue } from '../features/library/gameCatalogue';
import { defaultProfiles } from '../features/profiles/defaultProfiles';
import { recommendedLabIds } from '../features/lab/labCatalogue';
import type { SystemSnapshot } from '../bridge';
import { readPersisted, type StorageLike } from './persistence';
import type { ShellState } from './shellState';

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

export function createInitialState(storage: StorageLike): ShellState {
  const persisted = readPersisted(storage, { games: [...gameCatalogue], profiles: [...defaultProfiles] });
  return {
    page: 'dashboard',
    snapshot: startSnapshot,
    snapshotMeasured: false,
    runningGame: null,
    games: persisted.games,
    boosting: false,
    boostStep: 0,
    boostActive: false,
    safeMode: true,
    autoRestore: persisted.autoRestore,
    autoDetect: persisted.autoDetect,
    hwMonitor: persisted.hwMonitor,
    startWithWindows: persisted.startWithWindows,
    profiles: persisted.profiles,
    activeProfileId: 'ultra',
    fpsTarget: 240,
    labSelection: [...recommendedLabIds],
    actionSupport: null,
    boostError: '',
    performanceGame: persisted.performanceGame,
  };
}
