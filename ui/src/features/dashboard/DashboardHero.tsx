import { Bolt, Rocket, SlidersHorizontal, Zap } from 'lucide-react';
import type { GameEntry } from '../../shared/entries';
import { usePlatformText } from '../../shared/platformTexts';
import { useShell } from '../../shared/shellState';

// The welcome card: the boost button for the detected game and the orb that
// shows whether a boost is on.
export default function DashboardHero({ activeGame, boost }: { activeGame: GameEntry | null; boost: () => void }) {
  const { state, update } = useShell();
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
      <div className={state.boostActive ? 'hero-orb-area boosted' : 'hero-orb-area'}>
        <div className="hero-orb">
          <span className="orb-sweep" aria-hidden="true" />
          <Zap size={40} />
        </div>
        <div className="orb-caption">{state.boostActive ? 'BOOST ACTIF' : 'SYSTÈME STABLE'}</div>
        <div className="orb-sub">{state.boostActive ? '+ MODE JEU' : '100% PRÊT'}</div>
      </div>
    </div>
  );
}
