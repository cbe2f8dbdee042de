// The whole interface state, held by InterfaceShell and shared with the
// pages through ShellContext. Pages read `state` and change it through
// `update`; operations that span several steps read the latest values with
// `getState` (never a stale render's copy).

import { createContext, useContext } from 'react';
import type { Invoke } from '../bridge';
import type { GameEntry, PageId, ProfileEntry, RunningGame, SystemSnapshot } from './types';

export interface ShellState {
  page: PageId;
  snapshot: SystemSnapshot;
  runningGame: RunningGame | null;
  games: GameEntry[];
  selectedGame: GameEntry;
  gameQuery: string;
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
  profileRestore: boolean;
  profileModalOpen: boolean;
  newProfileName: string;
  newProfileDesc: string;
  optCategory: string;
  optQuery: string;
  selectedOptimizations: string[];
  runningAction: string;
  optMessage: string;
  perfGame: string;
}

export type ShellPatch = Partial<ShellState> | ((current: ShellState) => Partial<ShellState>);

export interface ShellApi {
  state: ShellState;
  update: (patch: ShellPatch) => void;
  getState: () => ShellState;
  invoke: Invoke;
}

export const ShellContext = createContext<ShellApi | null>(null);

export function useShell(): ShellApi {
  const api = useContext(ShellContext);
  if (!api) throw new Error('useShell hors de InterfaceShell');
  return api;
}
