import { memo } from 'react';
import { Cpu, Gamepad2, MemoryStick, MessageCircle, ShieldCheck, Sparkles, type LucideIcon } from 'lucide-react';
import type { Invoke } from '../shared/bridge';
import { figuresKnown, findActiveGame, ramPercent, UNMEASURED } from '../shared/derivedValues';
import { navigationItems, type PageId } from './navigation';
import { preloadPage } from './pageTables';
import { openLink } from '../shared/host/desktop';
import { useShell, type ShellApi } from '../shared/shellState';

export const communityInviteUrl = __NEROVA_COMMUNITY_INVITE_URL__;
export const sidebarIcon = '/nerova-sidebar-icon.png';
// Its own pixel size, so the picture takes its place before it is decoded.
export const SIDEBAR_ICON_PX = 128;
// The product's version, from product.json at the top of the repository.
export const productVersion = __NEROVA_PRODUCT_VERSION__;

// A poll redraws the system lines whose text moved and nothing else: the
// rest of the sidebar takes only values that a poll never changes.
export default function Sidebar() {
  const { state, update, invoke } = useShell();
  const activeGame = findActiveGame(state.games, state.runningGame);
  const known = figuresKnown(state);
  return (
    <aside className="sidebar">
      <SidebarBrand />
      <SidebarNav page={state.page} update={update} />
      <SystemStatus
        game={activeGame ? activeGame.name : 'Aucun'}
        cpu={known ? `${Math.round(state.snapshot.cpu_usage)}%` : UNMEASURED}
        ram={known ? `${ramPercent(state.snapshot)}%` : UNMEASURED}
      />
      <CommunityCard invoke={invoke} />
      <div className="sidebar-footer">v{productVersion} · moteur local</div>
    </aside>
  );
}

const SidebarBrand = memo(function SidebarBrand() {
  return (
    <>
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
    </>
  );
});

const SidebarNav = memo(function SidebarNav({ page, update }: { page: PageId; update: ShellApi['update'] }) {
  return (
    <>
      <div className="sidebar-caption">NAVIGATION</div>
      <nav className="sidebar-nav">
        {navigationItems.map(({ id, label, icon: Icon }) => {
          const active = page === id;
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
    </>
  );
});

function SystemStatus({ game, cpu, ram }: { game: string; cpu: string; ram: string }) {
  return (
    <>
      <div className="sidebar-caption">
        SYSTÈME <span className="caption-pulse">•••</span>
      </div>
      <div className="status-panel">
        <StatusHead />
        <StatusLine className="status-game" icon={Gamepad2} text={`Jeu : ${game}`} />
        <StatusLine className="status-cpu" icon={Cpu} text={`${cpu} CPU`} />
        <StatusLine className="status-ram" icon={MemoryStick} text={`${ram} RAM`} />
        <StatusLine icon={ShieldCheck} text="Mode sûr" />
      </div>
    </>
  );
}

const StatusHead = memo(function StatusHead() {
  return (
    <div className="status-head">
      <span className="live-dot" />
      <span>Système prêt</span>
      <span className="live-pill">LIVE</span>
    </div>
  );
});

// Strings and an icon's component only: a line whose text stays the same is
// not drawn again.
const StatusLine = memo(function StatusLine({
  className,
  icon: Icon,
  text,
}: {
  className?: string;
  icon: LucideIcon;
  text: string;
}) {
  return (
    <div className={className ? `status-line ${className}` : 'status-line'}>
      <Icon size={13} />
      <span>{text}</span>
    </div>
  );
});

const CommunityCard = memo(function CommunityCard({ invoke }: { invoke: Invoke }) {
  const openCommunity = () => {
    openLink({ invoke }, communityInviteUrl).catch((error: unknown) => {
      console.error('Discord open failed', error);
    });
  };
  return (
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
  );
});
