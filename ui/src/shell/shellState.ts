// The state several pages share, held by InterfaceShell and handed to the
// pages through ShellContext. What only one feature uses lives in that
// feature's own store (featureState.tsx).

import { createContext, useContext } from 'react';
import type { Invoke, RunningGame, SystemSnapshot } from '../bridge';
import type { GameEntry } from '../features/library/gameCatalogue';
import type { ProfileEntry } from '../features/profiles/defaultProfiles';
import type { PageId } from './navigation';
import type { Store } from './store';

export interface ShellState {
  page: PageId;
  snapshot: SystemSnapshot;
  // Set by the first answer that carried a snapshot; the start values are placeholders.
  snapshotMeasured: boolean;
  runningGame: RunningGame | null;
  games: GameEntry[];
  boosting: boolean;
  boostStep: number;
  boostActive: boolean;
  safeMode: boolean;
  autoRestore: boolean;
  autoDetect: boolean;
  hwMonitor: boolean;
  startWithWindows: boolean;
  profiles: ProfileEntry[];
  activeProfileId: string;
  fpsTarget: number;
  labSelection: string[];
  // The action names the host offers; null until it has answered.
  actionSupport: string[] | null;
  // Why the last boost failed; empty when it did not.
  boostError: string;
  performanceGame: string;
}

export interface ShellApi extends Store<ShellState> {
  invoke: Invoke;
}

export const ShellContext = createContext<ShellApi | null>(null);

export function useShell(): ShellApi {
  const api = useContext(ShellContext);
  if (!api) throw new Error('useShell hors de InterfaceShell');
  return api;
}
