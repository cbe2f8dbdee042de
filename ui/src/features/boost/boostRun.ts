// What only the boost uses: whether its overlay runs, the step it shows and
// why the last boost failed. Whether the host holds a boost is shared
// (shared/host/boost.ts: the dashboard shows it).

import { createFeatureState } from '../../shared/featureState';

export interface BoostRun {
  boosting: boolean;
  boostStep: number;
  // Why the last boost failed; empty when it did not.
  boostError: string;
  // What the last boost applied, in the host's words (Linux); empty otherwise.
  boostAnswer: string;
}

export const boostRun = createFeatureState<BoostRun>('boost', () => ({
  boosting: false,
  boostStep: 0,
  boostError: '',
  boostAnswer: '',
}));

export const BoostRunProvider = boostRun.Provider;
export const useBoostRun = boostRun.use;
