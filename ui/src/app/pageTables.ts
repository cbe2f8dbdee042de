// The pages other than the dashboard, each in a chunk of its own fetched when
// it is first opened: the start-up script carries only the first screen.

import { lazy, type ComponentType } from 'react';
import type { PageId } from './navigation';

export type LaterPageId = Exclude<PageId, 'dashboard'>;
export type LaterPages = Record<LaterPageId, ComponentType>;

const loaders: Record<LaterPageId, () => Promise<{ default: ComponentType }>> = {
  lab: () => import('../features/lab/LabPage'),
  library: () => import('../features/library/LibraryPage'),
  profiles: () => import('../features/profiles/ProfilesPage'),
  performance: () => import('../features/performance/PerformancePage'),
  settings: () => import('../features/settings/SettingsPage'),
};

export const lazyPages: LaterPages = {
  lab: lazy(loaders.lab),
  library: lazy(loaders.library),
  profiles: lazy(loaders.profiles),
  performance: lazy(loaders.performance),
  settings: lazy(loaders.settings),
};

// Pointing at a page's button starts fetching its chunk, so a click rarely
// waits; the module cache makes a second call free.
export function preloadPage(id: PageId): void {
  if (id !== 'dashboard') void loaders[id]().catch(() => undefined);
}
