// What only the performance page uses: the game it analyses. Local storage
// keeps it ("nerova_perf_game"); the app reads it at start and writes it
// back with the other stored values.

import { createFeatureState } from '../../shared/featureState';
import { defaultPerformanceGame } from '../../shared/persistence';

export interface PerformanceState {
  performanceGame: string;
}

export const performanceState = createFeatureState<PerformanceState>('performances', () => ({
  performanceGame: defaultPerformanceGame,
}));

export const PerformanceStateProvider = performanceState.Provider;
export const usePerformanceState = performanceState.use;
