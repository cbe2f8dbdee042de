import { Bolt, Rocket, SlidersHorizontal, Zap } from 'lucide-react';
import type { GameEntry } from '../../shared/entries';
import { useBoostState } from '../../shared/host/boost';
import { usePlatformText } from '../../shared/host/platform';
import { useShell } from '../../shared/shellState';

// The welcome card: the boost button for the detected game and the orb that
// shows whether a boost is on.
export default function DashboardHero({ activeGame, boost }: { activeGame: GameEntry | null; boost: () => void }) {
  const { update } = useShell();
  const boostState = useBoostState();
  const text = usePlatformText();
  return (
    <div className="hero card">
      <div className="hero-text">
        <span className="hero-pill">
          <Rocket size={13} /> GAME SESSION READY
        </span>
        <h2 className="hero-title">
          Prêt à <em>booster</em> ta session ?
        </h2>
        <p className="hero-line">{text('dashboardHero')}</p>
        <div className="hero-buttons">
          <button type="button" className="primary-button boost-button" disabled={!activeGame} onClick={boost}>
            <Bolt size={16} />
            {activeGame ? `BOOSTER ${activeGame.name.toUpperCase()}` : 'AUCUN JEU ACTIF'}
          </button>
          <button type="button" className="ghost-button" onClick={() => update({ page: 'profiles' })}>
            <SlidersHorizontal size={16} /> Configurer
          </button>
        </div>
      </div>
      <div className={boostState.active ? 'hero-orb-area boosted' : 'hero-orb-area'}>
        <div className="hero-orb">
          <span className="orb-sweep" aria-hidden="true" />
          <Zap size={40} />
        </div>
        <div className="orb-caption">{boostState.active ? 'BOOST ACTIF' : 'SYSTÈME STABLE'}</div>
        <div className="orb-sub">{boostState.active ? '+ MODE JEU' : '100% PRÊT'}</div>
      </div>
    </div>
  );
}
