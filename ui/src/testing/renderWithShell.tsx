// Renders pages (or any shell consumer) inside a live ShellContext and the
// features' stores, re-rendering on every update like the real shell but
// without polling or storage.

import { render } from '@testing-library/react';
import { useEffect, useMemo, type ComponentType } from 'react';
import type { Invoke } from '../shared/bridge';
import { useLabState, type LabState } from '../features/lab/labState';
import { useLibraryState, type LibraryState } from '../features/library/libraryState';
import { usePerformanceState, type PerformanceState } from '../features/performance/performanceState';
import { useProfilesState, type ProfilesState } from '../features/profiles/profilesState';
import { useHistoryState, type HistoryState } from '../features/settings/historyState';
import { FeatureStates, type FeatureStarts } from '../app/featureStates';
import { ShellContext, type ShellState } from '../shared/shellState';
import { useStore } from '../shared/store';
import { startState } from './fakeShell';

export interface ShellStarts extends FeatureStarts {
  shell?: Partial<ShellState>;
}

interface Latest {
  shell: () => ShellState;
  lab: () => LabState;
  library: () => LibraryState;
  profiles: () => ProfilesState;
  performance: () => PerformanceState;
  history: () => HistoryState;
}

export function renderWithShell(components: ComponentType[], invoke: Invoke, start: ShellStarts = {}) {
  const latest: Partial<Latest> = {};

  // Hands each store's latest state to the test.
  function Probe() {
    const lab = useLabState().getState;
    const library = useLibraryState().getState;
    const profiles = useProfilesState().getState;
    const performance = usePerformanceState().getState;
    const history = useHistoryState().getState;
    useEffect(() => {
      Object.assign(latest, { lab, library, profiles, performance, history });
    }, [lab, library, profiles, performance, history]);
    return null;
  }

  function Harness() {
    const store = useStore(() => startState(start.shell));
    const api = useMemo(() => ({ ...store, invoke }), [store]);
    useEffect(() => {
      latest.shell = store.getState;
    }, [store.getState]);
    return (
      <ShellContext.Provider value={api}>
        <FeatureStates start={start}>
          {components.map((Component, index) => (
            <Component key={index} />
          ))}
          <Probe />
        </FeatureStates>
      </ShellContext.Provider>
    );
  }

  const result = render(<Harness />);
  const read = latest as Latest;
  return {
    ...result,
    state: () => read.shell(),
    lab: () => read.lab(),
    library: () => read.library(),
    profiles: () => read.profiles(),
    performance: () => read.performance(),
    history: () => read.history(),
  };
}
