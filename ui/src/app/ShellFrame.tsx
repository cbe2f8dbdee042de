// The frame around the page: the backdrop, the sidebar, the top bar, the
// current page and the overlays, with what ties the shared state, storage
// and the host together while it is shown.

import type { ComponentType } from 'react';
import { useAutoBoostSync } from '../shared/host/autoBoost';
import { useBoostStateWatch } from '../shared/host/boost';
import { useMonitoringPoll } from '../shared/host/monitoring';
import { useAskPlatform } from '../shared/host/platform';
import { useAskStartEntry } from '../shared/host/startEntry';
import type { StorageLike } from '../shared/persistence';
import Toast from '../shared/ui/Toast';
import PageHost from './PageHost';
import type { LaterPages } from './pageTables';
import Sidebar from './Sidebar';
import TopBar from './TopBar';
import { useActionSupport } from './useActionSupport';
import { usePersistedValues } from './usePersistedValues';
import { useShellMotion } from './useShellMotion';

export interface ShellFrameProps {
  store: StorageLike;
  overlays: ComponentType[];
  pages: LaterPages;
}

export default function ShellFrame({ store, overlays, pages }: ShellFrameProps) {
  usePersistedValues(store);
  useMonitoringPoll();
  useShellMotion();
  useAskPlatform();
  useAskStartEntry();
  useActionSupport();
  useBoostStateWatch();
  useAutoBoostSync();

  return (
    <div className="shell">
      <div className="shell-backdrop" aria-hidden="true">
        <div className="shell-grid" />
        <div className="shell-glow shell-glow-purple" />
        <div className="shell-glow shell-glow-blue" />
      </div>
      <Sidebar />
      <main className="shell-main">
        <TopBar />
        <PageHost pages={pages} />
      </main>
      {overlays.map((Overlay, index) => (
        <Overlay key={index} />
      ))}
      <Toast />
    </div>
  );
}
