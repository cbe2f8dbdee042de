// The pages bundled in, for tests that open pages and look at them in the
// same task; the lazy table has its own test.

import LabPage from '../features/lab/LabPage';
import LibraryPage from '../features/library/LibraryPage';
import PerformancePage from '../features/performance/PerformancePage';
import ProfilesPage from '../features/profiles/ProfilesPage';
import SettingsPage from '../features/settings/SettingsPage';
import type { LaterPages } from '../app/pageTables';

export const eagerPages: LaterPages = {
  lab: LabPage,
  library: LibraryPage,
  profiles: ProfilesPage,
  performance: PerformancePage,
  settings: SettingsPage,
};
