// The one top-level screen: owns the shared state and every feature's store,
// and draws the frame inside them.

import { useMemo, useState, type ComponentType } from 'react';
import { invoke as hostInvoke, type Invoke } from '../shared/bridge';
import type { StorageLike } from '../shared/persistence';
import { ShellContext, type ShellApi, type ShellState } from '../shared/shellState';
import { useStore } from '../shared/store';
import { FeatureStates } from './featureStates';
import { createStartStates, type StartStates } from './initialState';
import { pageStorage } from './pageStorage';
import { lazyPages, type LaterPages } from './pageTables';
import ShellFrame from './ShellFrame';
// Page style sheets come before the theme's and the shared pieces', as the
// cascade expects (the dashboard's comes first, with the frame's code); a
// page that changes a shared piece does it with a more specific rule. They
// ship with the first screen, whose chunk the pages' code comes after: a
// page opens styled, and the cascade keeps this order. The performance
// page's comes with its code, after the theme's, to keep the first screen's
// sheet small: none of its rules ties with a later one (lateStyleSheet.test).
import '../features/lab/lab.css';
import '../features/library/library.css';
import '../features/profiles/profiles.css';
import '../features/settings/settings.css';
import '../shared/theme.css';
import '../shared/ui/chips.css';
import '../shared/ui/banner.css';
import '../shared/ui/grid.css';
import '../shared/ui/strip.css';
import '../shared/ui/iconTile.css';
import '../shared/ui/fpsSlider.css';
import '../shared/ui/toast.css';
import './shell.css';

export interface InterfaceShellProps {
  invoke?: Invoke;
  storage?: StorageLike;
  // Extra layers drawn above the pages (boost progress, dialogs).
  overlays?: ComponentType[];
  // The start values when the caller already read them from `storage`.
  start?: StartStates;
  // Every page but the dashboard, which is part of the first screen.
  pages?: LaterPages;
}

export default function InterfaceShell({
  invoke = hostInvoke,
  storage,
  overlays = [],
  start: givenStart,
  pages = lazyPages,
}: InterfaceShellProps) {
  const [store] = useState(() => storage ?? pageStorage());
  const [start] = useState(() => givenStart ?? createStartStates(store));
  const { state, update, getState } = useStore<ShellState>(() => start.shell);
  const api: ShellApi = useMemo(() => ({ state, update, getState, invoke }), [state, update, getState, invoke]);

  return (
    <ShellContext.Provider value={api}>
      <FeatureStates start={start.features}>
        <ShellFrame store={store} overlays={overlays} pages={pages} />
      </FeatureStates>
    </ShellContext.Provider>
  );
}
