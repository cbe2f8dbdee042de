// Every feature's own store, held by the shell above the pages and overlays.

import type { ReactNode } from 'react';
import { BoostRunProvider, type BoostRun } from '../features/boost/boostRun';
import { LabStateProvider, type LabState } from '../features/lab/labState';
import { LibraryStateProvider, type LibraryState } from '../features/library/libraryState';
import { PerformanceStateProvider, type PerformanceState } from '../features/performance/performanceState';
import { ProfilesStateProvider, type ProfilesState } from '../features/profiles/profilesState';
import { HistoryStateProvider, type HistoryState } from '../features/settings/historyState';

// Start values other than the features' own: what storage kept, or a test's.
export interface FeatureStarts {
  boost?: Partial<BoostRun>;
  lab?: Partial<LabState>;
  library?: Partial<LibraryState>;
  profiles?: Partial<ProfilesState>;
  performance?: Partial<PerformanceState>;
  history?: Partial<HistoryState>;
}

export function FeatureStates({ children, start = {} }: { children: ReactNode; start?: FeatureStarts }) {
  return (
    <LabStateProvider start={start.lab}>
      <LibraryStateProvider start={start.library}>
        <ProfilesStateProvider start={start.profiles}>
          <PerformanceStateProvider start={start.performance}>
            <BoostRunProvider start={start.boost}>
              <HistoryStateProvider start={start.history}>{children}</HistoryStateProvider>
            </BoostRunProvider>
          </PerformanceStateProvider>
        </ProfilesStateProvider>
      </LibraryStateProvider>
    </LabStateProvider>
  );
}
