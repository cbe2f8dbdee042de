import { useCallback, useEffect, useMemo, useRef, useState, type ComponentType } from 'react';
import { invoke as hostInvoke, type Invoke } from '../bridge';
import { ShellContext, type ShellApi, type ShellPatch, type ShellState } from '../state/shellState';
import { createInitialState } from '../state/initialState';
import { pickPersisted, writePersisted, type PersistedValues, type StorageLike } from '../state/persistence';
import { startPollingCycle } from '../state/polling';
import { evaluateAutoRestore, type AutoRestoreMemory } from '../state/autoRestore';
import { nextSnapshot } from '../rules/snapshot';
import { nextRunningGame } from '../rules/runningGame';
import type { MonitoringState, PageId } from '../state/types';
import Sidebar from './Sidebar';
import TopBar from './TopBar';
import DashboardPage from '../pages/DashboardPage';
import OptimizationPage from '../pages/OptimizationPage';
import GamesPage from '../pages/GamesPage';
import ProfilesPage from '../pages/ProfilesPage';
import AnalyticsPage from '../pages/AnalyticsPage';
import SettingsPage from '../pages/SettingsPage';
import '../styles/theme.css';
import '../styles/shell.css';

const pages: Record<PageId, ComponentType> = {
  dashboard: DashboardPage,
  optimization: OptimizationPage,
  games: GamesPage,
  profiles: ProfilesPage,
  analytics: AnalyticsPage,
  settings: SettingsPage,
};

export interface InterfaceShellProps {
  invoke?: Invoke;
  storage?: StorageLike;
  // Extra layers drawn above the pages (boost progress, dialogs).
  overlays?: ComponentType[];
}

// A web view that refuses storage still gets a working interface, with the
// built-in lists and nothing kept.
function pageStorage(): StorageLike {
  try {
    return window.localStorage;
  } catch {
    const values = new Map<string, string>();
    return { getItem: (key) => values.get(key) ?? null, setItem: (key, value) => void values.set(key, value) };
  }
}

function applyMonitoringAnswer(answer: MonitoringState) {
  return (current: ShellState): Partial<ShellState> => ({
    snapshot: answer?.snapshot ? nextSnapshot(current.snapshot, answer.snapshot) : current.snapshot,
    runningGame: nextRunningGame(current.runningGame, answer?.running_game),
  });
}

// The one top-level screen: owns the whole interface state, keeps the stored
// preferences in step, polls the host and restores Windows when a boosted
// game ends.
export default function InterfaceShell({ invoke = hostInvoke, storage, overlays = [] }: InterfaceShellProps) {
  const [store] = useState(() => storage ?? pageStorage());
  const [state, setState] = useState<ShellState>(() => createInitialState(store));
  const stateRef = useRef(state);

  const getState = useCallback(() => stateRef.current, []);
  const update = useCallback((patch: ShellPatch) => {
    const current = stateRef.current;
    const changes = typeof patch === 'function' ? patch(current) : patch;
    const keys = Object.keys(changes) as (keyof ShellState)[];
    if (keys.every((key) => Object.is(changes[key], current[key]))) return;
    const next = { ...current, ...changes };
    stateRef.current = next;
    setState(next);
  }, []);

  // Written once at start, then each value whenever it changes.
  const lastWritten = useRef<PersistedValues | null>(null);
  const { games, profiles, perfGame, autoRestore, autoDetect, hwMonitor, startWithWindows } = state;
  useEffect(() => {
    const persisted = pickPersisted(stateRef.current);
    writePersisted(store, persisted, lastWritten.current);
    lastWritten.current = persisted;
  }, [store, games, profiles, perfGame, autoRestore, autoDetect, hwMonitor, startWithWindows]);

  const pollInFlight = useRef(false);
  useEffect(
    () =>
      startPollingCycle({
        invoke,
        preferences: () => stateRef.current,
        onAnswer: (answer) => update(applyMonitoringAnswer(answer)),
        inFlight: pollInFlight,
      }),
    [invoke, update, state.hwMonitor, state.autoDetect],
  );

  const restoreMemory = useRef<AutoRestoreMemory>({ previousRunningGame: null });
  useEffect(() => {
    evaluateAutoRestore(
      restoreMemory.current,
      { runningGame: state.runningGame, boostActive: state.boostActive, autoRestore: state.autoRestore },
      invoke,
      () => update({ boostActive: false }),
    );
  }, [invoke, update, state.runningGame, state.boostActive, state.autoRestore]);

  const api: ShellApi = useMemo(() => ({ state, update, getState, invoke }), [state, update, getState, invoke]);
  const Page = pages[state.page];

  return (
    <ShellContext.Provider value={api}>
      <div className="shell">
        <div className="shell-backdrop" aria-hidden="true">
          <div className="shell-grid" />
          <div className="shell-glow shell-glow-purple" />
          <div className="shell-glow shell-glow-blue" />
        </div>
        <Sidebar />
        <main className="shell-main">
          <TopBar />
          <div className="page-host" key={state.page}>
            <Page />
          </div>
        </main>
        {overlays.map((Overlay, index) => (
          <Overlay key={index} />
        ))}
      </div>
    </ShellContext.Provider>
  );
}
