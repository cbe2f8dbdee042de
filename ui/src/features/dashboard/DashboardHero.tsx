import { memo } from 'react';
import { Bolt, Rocket, SlidersHorizontal, Zap } from 'lucide-react';
import type { GameEntry } from '../../shared/entries';

interface DashboardHeroProps {
  activeGame: GameEntry | null;
  boostActive: boolean;
  // The line under the title, in this system's words.
  line: string;
  boost: () => void;
  configure: () => void;
}

// The welcome card: the boost button for the detected game and the orb that
// shows whether a boost is on.
export default memo(function DashboardHero({ activeGame, boostActive, line, boost, configure }: DashboardHeroProps) {
  return (
    <div className="hero card">
      <div className="hero-text">
        <span className="hero-pill">
          <Rocket size={13} /> GAME SESSION READY
        </span>
        <h2 className="hero-title">
          Prêt à <em>booster</em> ta session ?
        </h2>
        <p className="hero-line">{line}</p>
        <div className="hero-buttons">
          <button type="button" className="primary-button boost-button" disabled={!activeGame} onClick={boost}>
            <Bolt size={16} />
            {activeGame ? `BOOSTER ${activeGame.name.toUpperCase()}` : 'AUCUN JEU ACTIF'}
          </button>
          <button type="button" className="ghost-button" onClick={configure}>
            <SlidersHorizontal size={16} /> Configurer
          </button>
        </div>
      </div>
      <div className={boostActive ? 'hero-orb-area boosted' : 'hero-orb-area'}>
        <div className="hero-orb">
          <span className="orb-sweep" aria-hidden="true" />
          <Zap size={40} />
        </div>
        <div className="orb-caption">{boostActive ? 'BOOST ACTIF' : 'SYSTÈME STABLE'}</div>
        <div className="orb-sub">{boostActive ? '+ MODE JEU' : '100% PRÊT'}</div>
      </div>
    </div>
  );
});
