// What only the boost uses: whether its overlay runs, the step it shows and
// why the last boost failed. Whether a boost is on is shared (the dashboard
// shows it, the app's automatic restore clears it).

import { createFeatureState } from '../../shared/featureState';

export interface BoostState {
  boosting: boolean;
  boostStep: number;
  // Why the last boost failed; empty when it did not.
  boostError: string;
  // What the last boost applied, in the host's words (Linux); empty otherwise.
  boostAnswer: string;
}

export const boostState = createFeatureState<BoostState>('boost', () => ({
  boosting: false,
  boostStep: 0,
  boostError: '',
  boostAnswer: '',
}));

export const BoostStateProvider = boostState.Provider;
export const useBoostState = boostState.use;
