import { memo } from 'react';
import { RefreshCw } from 'lucide-react';
import type { Invoke } from '../shared/bridge';
import { navigationItems } from './navigation';
import { restartProgram } from '../shared/host/desktop';
import { useShell } from '../shared/shellState';
import { SIDEBAR_ICON_PX, sidebarIcon } from './Sidebar';

// The page reload is a seam so tests can observe it.
export const pageReloader = { reload: () => window.location.reload() };

// Drawn again when the page changes, never for a poll.
export default function TopBar() {
  const { state, invoke } = useShell();
  const title = navigationItems.find((item) => item.id === state.page)?.title ?? '';
  return <TopBarView title={title} invoke={invoke} />;
}

const TopBarView = memo(function TopBarView({ title, invoke }: { title: string; invoke: Invoke }) {
  const restart = () => {
    restartProgram({ invoke }).catch((error: unknown) => {
      console.error('Restart failed', error);
      pageReloader.reload();
    });
  };

  return (
    <header className="topbar">
      <div className="topbar-titles">
        <div className="topbar-caption">NEROVA PERFORMANCE LAB</div>
        <h1 className="topbar-title">{title}</h1>
      </div>
      <div className="topbar-actions">
        <span className="monitor-chip">
          <span className="live-dot" /> Monitoring actif
        </span>
        <button
          type="button"
          className="icon-button"
          title="Redémarrer Frameforge"
          aria-label="Redémarrer Frameforge"
          onClick={restart}
        >
          <RefreshCw size={17} />
        </button>
        <button type="button" className="icon-button brand-button" title="Nerova Frameforge">
          <img
            src={sidebarIcon}
            alt="Nerova Frameforge"
            width={SIDEBAR_ICON_PX}
            height={SIDEBAR_ICON_PX}
            decoding="async"
          />
        </button>
      </div>
    </header>
  );
});
