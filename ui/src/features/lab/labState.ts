// What only the lab uses: what this system offers, the category and search
// filters, the action being applied and the toast. The selection is shared
// (the dashboard counts it).

import { createFeatureState } from '../../shared/featureState';
import { ALL_CATEGORIES } from './labRules';

export interface LabState {
  // The action names the host offers; null until it has answered.
  actionSupport: string[] | null;
  category: string;
  query: string;
  // Title of the entry being applied; empty when none runs.
  runningAction: string;
  // Text of the toast; empty when none shows.
  message: string;
}

export const labState = createFeatureState<LabState>('lab', () => ({
  actionSupport: null,
  category: ALL_CATEGORIES,
  query: '',
  runningAction: '',
  message: '',
}));

export const LabStateProvider = labState.Provider;
export const useLabState = labState.use;
