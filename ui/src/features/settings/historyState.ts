// What only the history section uses: the journal as the host last listed it,
// whether a call to it is pending, and the last answer or refusal. Kept
// while the shell runs, so the list shows at once when the page opens again.

import type { JournalEntry } from '../../shared/bridge';
import { createFeatureState } from '../../shared/featureState';

export interface HistoryState {
  // Null until the host has listed its journal once.
  entries: JournalEntry[] | null;
  pending: boolean;
  // The host's sentence after an undo, or its refusal; empty when none.
  message: string;
  failed: boolean;
  // Lines of the journal the host could not take as changes of its own.
  unreadable: number;
}

export const historyState = createFeatureState<HistoryState>('historique', () => ({
  entries: null,
  pending: false,
  message: '',
  failed: false,
  unreadable: 0,
}));

export const HistoryStateProvider = historyState.Provider;
export const useHistoryState = historyState.use;
