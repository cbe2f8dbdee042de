import { RefreshCw } from 'lucide-react';
import { navigationItems } from './navigation';
import { restartProgram } from '../shared/host/desktop';
import { useShell } from '../shared/shellState';
import { SIDEBAR_ICON_PX, sidebarIcon } from './Sidebar';

// The page reload is a seam so tests can observe it.
export const pageReloader = { reload: () => window.location.reload() };

export default function TopBar() {
  const api = useShell();
  const title = navigationItems.find((item) => item.id === api.state.page)?.title ?? '';

  const restart = () => {
    restartProgram(api).catch((error: unknown) => {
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
}
