// What only the library page uses: the search text and the selected card.

import { createFeatureState } from '../../shared/featureState';
import { gameCatalogue, type GameEntry } from './gameCatalogue';

export interface LibraryState {
  query: string;
  selectedGame: GameEntry;
}

export const libraryState = createFeatureState<LibraryState>('bibliothèque', () => ({
  query: '',
  selectedGame: gameCatalogue[0],
}));

export const LibraryStateProvider = libraryState.Provider;
export const useLibraryState = libraryState.use;
