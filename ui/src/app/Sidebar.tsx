import { Cpu, Gamepad2, MemoryStick, MessageCircle, ShieldCheck, Sparkles } from 'lucide-react';
import { figuresKnown, findActiveGame, ramPercent, UNMEASURED } from '../shared/derivedValues';
import { navigationItems } from './navigation';
import { preloadPage } from './pageTables';
import { openLink } from '../shared/host/desktop';
import { useShell } from '../shared/shellState';

export const communityInviteUrl = __NEROVA_COMMUNITY_INVITE_URL__;
export const sidebarIcon = '/nerova-sidebar-icon.png';
// Its own pixel size, so the picture takes its place before it is decoded.
export const SIDEBAR_ICON_PX = 128;
// The product's version, from product.json at the top of the repository.
export const productVersion = __NEROVA_PRODUCT_VERSION__;

export default function Sidebar() {
  const api = useShell();
  const { state, update } = api;
  const activeGame = findActiveGame(state.games, state.runningGame);
  const known = figuresKnown(state);

  const openCommunity = () => {
    openLink(api, communityInviteUrl).catch((error: unknown) => {
      console.error('Discord open failed', error);
    });
  };

  return (
    <aside className="sidebar">
      <div className="sidebar-brand">
        <div className="brand-tile">
          <img
            src={sidebarIcon}
            alt="Nerova Frameforge"
            width={SIDEBAR_ICON_PX}
            height={SIDEBAR_ICON_PX}
            decoding="async"
          />
        </div>
        <div className="brand-text">
          <strong className="brand-name">Nerova</strong>
          <span className="brand-sub">
            FRAMEFORGE <b>PRO</b>
          </span>
        </div>
      </div>

      <div className="sidebar-band" aria-hidden="true">
        <span className="band-ring" />
        <span className="band-caption">PERFORMANCE CORE</span>
        <span className="band-ring band-ring-reverse" />
      </div>

      <div className="sidebar-badges">
        <span className="sidebar-badge">
          <Sparkles size={12} /> READY
        </span>
        <span className="sidebar-badge">
          <ShieldCheck size={12} /> SAFE
        </span>
      </div>

      <div className="sidebar-caption">NAVIGATION</div>
      <nav className="sidebar-nav">
        {navigationItems.map(({ id, label, icon: Icon }) => {
          const active = state.page === id;
          return (
            <button
              key={id}
              type="button"
              className={active ? 'nav-item active' : 'nav-item'}
              aria-current={active ? 'page' : undefined}
              onClick={() => update({ page: id })}
              onPointerEnter={() => preloadPage(id)}
              onFocus={() => preloadPage(id)}
            >
              <Icon size={17} />
              <span>{label}</span>
              {active && <span className="nav-dot" aria-hidden="true" />}
            </button>
          );
        })}
      </nav>

      <div className="sidebar-caption">
        SYSTÈME <span className="caption-pulse">•••</span>
      </div>
      <div className="status-panel">
        <div className="status-head">
          <span className="live-dot" />
          <span>Système prêt</span>
          <span className="live-pill">LIVE</span>
        </div>
        <div className="status-line status-game">
          <Gamepad2 size={13} />
          <span>Jeu : {activeGame ? activeGame.name : 'Aucun'}</span>
        </div>
        <div className="status-line status-cpu">
          <Cpu size={13} />
          <span>{known ? `${Math.round(state.snapshot.cpu_usage)}%` : UNMEASURED} CPU</span>
        </div>
        <div className="status-line status-ram">
          <MemoryStick size={13} />
          <span>{known ? `${ramPercent(state.snapshot)}%` : UNMEASURED} RAM</span>
        </div>
        <div className="status-line">
          <ShieldCheck size={13} />
          <span>Mode sûr</span>
        </div>
      </div>

      <button type="button" className="community-card" onClick={openCommunity}>
        <span className="community-head">
          <span className="community-logo">
            <MessageCircle size={16} />
            <span className="community-dot" />
          </span>
          <span className="community-title">DISCORD NEROVA</span>
        </span>
        <span className="community-line">Communauté • support • nouveautés</span>
        <span className="community-cta">REJOINDRE LE SERVEUR ↗</span>
      </button>

      <div className="sidebar-footer">v{productVersion} · moteur local</div>
    </aside>
  );
}
