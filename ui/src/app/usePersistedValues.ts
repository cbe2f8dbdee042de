// Keeps the stored preferences and lists in step with the state: written
// once at start, then each value whenever it changes.

import { useLayoutEffect, useRef } from 'react';
import { usePerformanceState } from '../features/performance/performanceState';
import { pickPersisted, writePersisted, type PersistedValues, type StorageLike } from '../shared/persistence';
import { useShell } from '../shared/shellState';

export function usePersistedValues(store: StorageLike): void {
  const { games, profiles, autoRestore, autoDetect, hwMonitor, startWithWindows, autoBoostEnabled } = useShell().state;
  const { performanceGame } = usePerformanceState().state;
  const lastWritten = useRef<PersistedValues | null>(null);
  // A layout effect runs in the very task that read the storage at start, so
  // no other writer can slip a value in between that the start-up write
  // would undo.
  useLayoutEffect(() => {
    const persisted = pickPersisted({
      games,
      profiles,
      performanceGame,
      autoRestore,
      autoDetect,
      hwMonitor,
      startWithWindows,
      autoBoostEnabled,
    });
    writePersisted(store, persisted, lastWritten.current);
    lastWritten.current = persisted;
  }, [store, games, profiles, performanceGame, autoRestore, autoDetect, hwMonitor, startWithWindows, autoBoostEnabled]);
}
