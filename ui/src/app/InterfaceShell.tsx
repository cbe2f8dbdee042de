import { Suspense, useEffect, useLayoutEffect, useMemo, useRef, useState, type ComponentType } from 'react';
import { invoke as hostInvoke, type Invoke, type MonitoringState } from '../shared/bridge';
// Page style sheets come before the theme's, as the cascade expects. They
// ship with the first screen, whose chunk the pages' code comes after: a
// page opens styled, and the cascade keeps this order. The performance
// page's comes with its code, after the theme's, to keep the first screen's
// sheet small: none of its rules ties with a later one (lateStyleSheet.test).
import DashboardPage from '../features/dashboard/DashboardPage';
import '../features/lab/lab.css';
import '../features/library/library.css';
import '../features/profiles/profiles.css';
import '../features/settings/settings.css';
import { boostActiveGame } from '../features/boost/boost';
import { useBoostState } from '../features/boost/boostState';
import { evaluateBoostEnd, type BoostEndMemory } from '../features/boost/boostEnd';
import { useLabState } from '../features/lab/labState';
import { supportedState } from '../features/lab/labSupport';
import { usePerformanceState } from '../features/performance/performanceState';
import { FeatureStates } from './featureStates';
import { pauseMotionInBackground } from './motion';
import { restMotionWhenIdle, type MotionRest } from './motionRest';
import { createStartStates, type StartStates } from './initialState';
import { lazyPages, type LaterPages } from './pageTables';
import { pickPersisted, writePersisted, type PersistedValues, type StorageLike } from '../shared/persistence';
import { startPollingCycle } from './polling';
import { nextRunningGame } from '../shared/runningGame';
import { platformFrom } from '../shared/platformTexts';
import { ShellContext, useShell, type ShellApi, type ShellState } from '../shared/shellState';
import Sidebar from './Sidebar';
import { nextSnapshot } from '../shared/snapshot';
import { useStore } from '../shared/store';
import TopBar from './TopBar';
import '../shared/theme.css';
import './shell.css';

// The dashboard starts the boost; the app hands it the boost feature's
// operation, so that neither feature knows the other.
function Dashboard() {
  const boost = useBoostState();
  return <DashboardPage startBoost={(api) => boostActiveGame(api, boost)} />;
}

export interface InterfaceShellProps {
  invoke?: Invoke;
  storage?: StorageLike;
  // Extra layers drawn above the pages (boost progress, dialogs).
  overlays?: ComponentType[];
  // The start values when the caller already read them from `storage`.
  start?: StartStates;
  // Every page but the dashboard, which is part of the first screen.
  pages?: LaterPages;
}

// A web view that refuses storage still gets a working interface, with the
// built-in lists and nothing kept.
export function pageStorage(): StorageLike {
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
export default function InterfaceShell({
  invoke = hostInvoke,
  storage,
  overlays = [],
  start: givenStart,
  pages = lazyPages,
}: InterfaceShellProps) {
  const [store] = useState(() => storage ?? pageStorage());
  const [start] = useState(() => givenStart ?? createStartStates(store));
  const { state, update, getState } = useStore<ShellState>(() => start.shell);
  const api: ShellApi = useMemo(() => ({ state, update, getState, invoke }), [state, update, getState, invoke]);

  return (
    <ShellContext.Provider value={api}>
      <FeatureStates start={start.features}>
        <ShellFrame store={store} overlays={overlays} pages={pages} />
      </FeatureStates>
    </ShellContext.Provider>
  );
}

// Inside the stores: the effects that tie the shared state, the features'
// stores, storage and the host together, and the frame around the page.
interface ShellFrameProps {
  store: StorageLike;
  overlays: ComponentType[];
  pages: LaterPages;
}

function ShellFrame({ store, overlays, pages }: ShellFrameProps) {
  const { state, update, getState, invoke } = useShell();
  const lab = useLabState();
  const performance = usePerformanceState();
  const { performanceGame } = performance.state;

  // Written once at start, then each value whenever it changes. A layout
  // effect runs in the very task that read the storage at start, so no other
  // writer can slip a value in between that the start-up write would undo.
  const lastWritten = useRef<PersistedValues | null>(null);
  const { games, profiles, autoRestore, autoDetect, hwMonitor, startWithWindows } = state;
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
  const motion = useRef<MotionRest | null>(null);
  useEffect(() => {
    const rest = restMotionWhenIdle();
    motion.current = rest;
    return rest.stop;
  }, []);
  // A page that opens, or the orb turning on or off, is shown moving.
  useEffect(() => motion.current?.wake(), [state.page, state.boostActive]);

  // Which system's texts to show is asked once; until then, and when the
  // host cannot say, the Windows ones.
  useEffect(() => {
    let current = true;
    invoke('platform_info', {})
      .then((answer) => {
        if (current) update({ platform: platformFrom(answer) });
      })
      .catch((error: unknown) => console.error('Plateforme:', error));
    return () => {
      current = false;
    };
  }, [invoke, update]);

  // The login entry belongs to the system: the switch follows what is there,
  // even when the desktop's own settings changed it.
  useEffect(() => {
    let current = true;
    invoke('get_start_with_windows', {})
      .then((enabled) => {
        if (current && typeof enabled === 'boolean') update({ startWithWindows: enabled });
      })
      // Not the user's fault: the stored value stays.
      .catch((error: unknown) => console.warn('Démarrage automatique:', error));
    return () => {
      current = false;
    };
  }, [invoke, update]);

  // What this system offers is asked once; until then (or when the host
  // cannot say) every action is offered.
  const updateLab = lab.update;
  useEffect(() => {
    let current = true;
    invoke('action_support', {})
      .then((support) => {
        if (!current || !Array.isArray(support)) return;
        const taken = supportedState(getState().labSelection, support);
        updateLab({ actionSupport: taken.actionSupport });
        update({ labSelection: taken.labSelection });
      })
      .catch((error: unknown) => console.error('Actions:', error));
    return () => {
      current = false;
    };
  }, [invoke, update, getState, updateLab]);

  // A boost the host holds (started by an earlier window, which may have
  // closed) shows as on from the start, and can be restored from here.
  useEffect(() => {
    let current = true;
    invoke('boost_state', {})
      .then((status) => {
        if (current && status.active) update({ boostActive: true });
      })
      .catch((error: unknown) => console.error('État du boost:', error));
    return () => {
      current = false;
    };
  }, [invoke, update]);

  const boostEndMemory = useRef<BoostEndMemory>({ previousRunningGame: null });
  useEffect(() => {
    evaluateBoostEnd(
      boostEndMemory.current,
      { runningGame: state.runningGame, boostActive: state.boostActive },
      invoke,
      () => update({ boostActive: false }),
    );
  }, [invoke, update, state.runningGame, state.boostActive]);

  const Page = state.page === 'dashboard' ? null : pages[state.page];

  return (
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
          {Page ? (
            // The page's frame holds its place while its chunk arrives.
            <Suspense fallback={<section className="page page-loading" aria-busy="true" />}>
              <Page />
            </Suspense>
          ) : (
            <Dashboard />
          )}
        </div>
      </main>
      {overlays.map((Overlay, index) => (
        <Overlay key={index} />
      ))}
    </div>
  );
}
