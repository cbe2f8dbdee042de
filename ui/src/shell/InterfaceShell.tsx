import { useEffect, useLayoutEffect, useMemo, useRef, useState, type ComponentType } from 'react';
import { invoke as hostInvoke, type Invoke, type MonitoringState } from '../bridge';
// Page style sheets come before the theme's, as the cascade expects.
import DashboardPage from '../features/dashboard/DashboardPage';
import LabPage from '../features/lab/LabPage';
import LibraryPage from '../features/library/LibraryPage';
import ProfilesPage from '../features/profiles/ProfilesPage';
import PerformancePage from '../features/performance/PerformancePage';
import SettingsPage from '../features/settings/SettingsPage';
import { supportedState } from '../features/lab/labSupport';
import { evaluateAutoRestore, type AutoRestoreMemory } from './autoRestore';
import { FeatureStates } from './featureStates';
import { pauseMotionInBackground } from './motion';
import { createInitialState } from './initialState';
import type { PageId } from './navigation';
import { pickPersisted, writePersisted, type PersistedValues, type StorageLike } from './persistence';
import { startPollingCycle } from './polling';
import { nextRunningGame } from './runningGame';
import { ShellContext, type ShellApi, type ShellState } from './shellState';
import Sidebar from './Sidebar';
import { nextSnapshot } from './snapshot';
import { useStore } from './store';
import TopBar from './TopBar';
import './theme.css';
import './shell.css';

const pages: Record<PageId, ComponentType> = {
  dashboard: DashboardPage,
  lab: LabPage,
  library: LibraryPage,
  profiles: ProfilesPage,
  performance: PerformancePage,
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
    snapshotMeasured: current.snapshotMeasured || Boolean(answer?.snapshot),
    runningGame: nextRunningGame(current.runningGame, answer?.running_game),
  });
}

// The one top-level screen: owns the shared state and every feature's store,
// keeps the stored preferences in step, polls the host and restores Windows
// when a boosted game ends.
export default function InterfaceShell({ invoke = hostInvoke, storage, overlays = [] }: InterfaceShellProps) {
  const [store] = useState(() => storage ?? pageStorage());
  const { state, update, getState } = useStore<ShellState>(() => createInitialState(store));

  // Written once at start, then each value whenever it changes. A layout
  // effect runs in the very task that read the storage at start, so no other
  // writer can slip a value in between that the start-up write would undo.
  const lastWritten = useRef<PersistedValues | null>(null);
  const { games, profiles, performanceGame, autoRestore, autoDetect, hwMonitor, startWithWindows } = state;
  useLayoutEffect(() => {
    const persisted = pickPersisted({
      games,
      profiles,
      performanceGame,
      autoRestore,
      autoDetect,
      hwMonitor,
      startWithWindows,
    });
    writePersisted(store, persisted, lastWritten.current);
    lastWritten.current = persisted;
  }, [store, games, profiles, performanceGame, autoRestore, autoDetect, hwMonitor, startWithWindows]);

  // A new cycle whenever one of the two preferences changes; each poll reads
  // them fresh.
  const pollInFlight = useRef(false);
  useEffect(
    () =>
      startPollingCycle({
        invoke,
        preferences: getState,
        onAnswer: (answer) => update(applyMonitoringAnswer(answer)),
        inFlight: pollInFlight,
      }),
    [invoke, update, getState, hwMonitor, autoDetect],
  );

  useEffect(() => pauseMotionInBackground(), []);

  // What this system offers is asked once; until then (or when the host
  // cannot say) every action is offered.
  useEffect(() => {
    let current = true;
    invoke('action_support', {})
      .then((support) => {
        if (current && Array.isArray(support)) update((state) => supportedState(state, support));
      })
      .catch((error: unknown) => console.error('Actions:', error));
    return () => {
      current = false;
    };
  }, [invoke, update]);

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
      <FeatureStates>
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
      </FeatureStates>
    </ShellContext.Provider>
  );
}
