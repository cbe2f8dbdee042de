// The state several features share, held by the app's InterfaceShell and
// handed down through ShellContext. What only one feature uses lives in that
// feature's own store (featureState.tsx).

import { createContext, useContext } from 'react';
import type { Invoke, RunningGame, SystemSnapshot } from './bridge';
import type { GameEntry, ProfileEntry } from './entries';
import type { PlatformInfo } from './platformInfo';
import type { Store } from './store';

// One id per feature page; the page is never stored.
export type PageId = 'dashboard' | 'lab' | 'library' | 'profiles' | 'performance' | 'settings';

export interface ShellState {
  page: PageId;
  snapshot: SystemSnapshot;
  // Set by the first answer that carried a snapshot; the start values are placeholders.
  snapshotMeasured: boolean;
  runningGame: RunningGame | null;
  games: GameEntry[];
  // Whether the host holds a boost, as it last said (host/boost.ts).
  boostActive: boolean;
  safeMode: boolean;
  autoRestore: boolean;
  autoDetect: boolean;
  hwMonitor: boolean;
  startWithWindows: boolean;
  // Paramètres' one switch over every game's automatic boost.
  autoBoostEnabled: boolean;
  // The games the keeper watches for, as the host last said (host/boost.ts).
  autoBoostWatching: string[];
  // What the launcher options must hold to boost a game; '' until the host says.
  keeperLaunchOption: string;
  // The one short message over the pages; null when none shows.
  toast: Toast | null;
  profiles: ProfileEntry[];
  fpsTarget: number;
  labSelection: string[];
  // Which system's texts the pages show (the host's platform_info).
  platform: PlatformInfo;
}

export interface Toast {
  text: string;
  // Beside the text, e.g. the time of the event.
  detail?: string;
  tone: 'info' | 'error';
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
