import { memo, type CSSProperties } from 'react';
import {
  Activity,
  ChevronRight,
  Crosshair,
  Gamepad2,
  Gauge,
  MemoryStick,
  Play,
  Rocket,
  ShieldCheck,
  Target,
  Wifi,
} from 'lucide-react';
import type { RunningGame } from '../../shared/bridge';
import { COVER_HEIGHT, COVER_WIDTH, type GameEntry } from '../../shared/entries';

interface ActiveGamePanelProps {
  activeGame: GameEntry | null;
  // The process of the active game; null while none runs.
  runningGame: RunningGame | null;
  fpsTarget: number;
  boost: () => void;
  showLibrary: () => void;
}

// The detected game with its launch profile and a second boost button, or
// the idle watch when none runs.
export default memo(function ActiveGamePanel({
  activeGame,
  runningGame,
  fpsTarget,
  boost,
  showLibrary,
}: ActiveGamePanelProps) {
  const shownGame = activeGame && runningGame ? activeGame : null;
  return (
    <div className="dash-game-panel card">
      <div className="panel-head">
        <div>
          <div className="panel-caption">JEU ACTIF</div>
          <h3 className="panel-title">{activeGame ? 'Profil de lancement' : 'Détection en temps réel'}</h3>
        </div>
        <button type="button" className="link-button" onClick={showLibrary}>
          Voir tous <ChevronRight size={15} />
        </button>
      </div>

      {shownGame && runningGame ? (
        <div className="dash-game-now">
          <div className="dash-game-art" style={{ '--accent': shownGame.accent } as CSSProperties}>
            {shownGame.image ? (
              <img src={shownGame.image} alt="" width={COVER_WIDTH} height={COVER_HEIGHT} decoding="async" />
            ) : (
              <Gamepad2 size={34} />
            )}
            <span className="dash-game-scan" aria-hidden="true" />
          </div>
          <div className="dash-game-info">
            <div className="dash-game-status">EN COURS</div>
            <div className="dash-game-name">{shownGame.name}</div>
            <div className="dash-game-exe">
              {runningGame.exe} · PID {runningGame.pid}
            </div>
            <div className="dash-game-chips">
              <span className="chip">
                <Target size={13} /> {shownGame.profile}
              </span>
              <span className="chip">
                <Gauge size={13} /> {fpsTarget} FPS
              </span>
            </div>
          </div>
          <button type="button" className="play-button" aria-label="Booster le jeu" onClick={boost}>
            <Play size={20} fill="currentColor" />
          </button>
        </div>
      ) : (
        <div className="dash-game-now dash-game-idle">
          <div className="dash-game-art dash-game-art-idle">
            <Gamepad2 size={34} />
          </div>
          <div className="dash-game-info">
            <div className="dash-game-status idle">SURVEILLANCE ACTIVE</div>
            <div className="dash-game-name">Aucun jeu actif</div>
            <div className="dash-game-exe">Lance un jeu reconnu pour activer automatiquement Frameforge.</div>
            <div className="dash-game-chips">
              <span className="chip">
                <ShieldCheck size={13} /> Détection temps réel
              </span>
            </div>
          </div>
        </div>
      )}

      <div className="opt-strip">
        <div className="opt-cell opt-caption">
          <Rocket size={14} /> OPTIMISATIONS ACTIVES
        </div>
        <div className="opt-cell">
          <Crosshair size={14} /> Priorité élevée
        </div>
        <div className="opt-cell">
          <MemoryStick size={14} /> Mémoire optimisée
        </div>
        <div className="opt-cell opt-wide">
          <Wifi size={14} /> Réseau optimisé
        </div>
        <div className="opt-cell opt-wide">
          <Activity size={14} /> Services allégés
        </div>
      </div>
    </div>
  );
});
