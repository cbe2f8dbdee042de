import type { CSSProperties, ReactNode } from 'react';
import {
  Activity,
  Bolt,
  ChevronRight,
  Clock3,
  Crosshair,
  Fan,
  Gamepad2,
  Gauge,
  MemoryStick,
  Play,
  Rocket,
  ShieldCheck,
  SlidersHorizontal,
  Target,
  Thermometer,
  TrendingUp,
  Trophy,
  Wifi,
  Zap,
} from 'lucide-react';
import { COVER_HEIGHT, COVER_WIDTH } from '../../shared/entries';
import { figuresKnown, findActiveGame, latencyGrade, ramPercent, UNMEASURED } from '../../shared/derivedValues';
import { useShell, type ShellApi } from '../../shared/shellState';
import { gigabytes, percentText, systemScore, uptimeText } from './dashboardFigures';
import { metricDecorations, type MetricId } from './metricCards';
import './dashboard.css';

interface MetricFigure {
  value: string;
  line: string;
}

export interface DashboardPageProps {
  // Runs the boost of the detected game; the app hands in the boost feature's.
  startBoost: (api: ShellApi) => Promise<void>;
}

export default function DashboardPage({ startBoost }: DashboardPageProps) {
  const api = useShell();
  const { state, update } = api;
  const { snapshot } = state;
  const activeGame = findActiveGame(state.games, state.runningGame);
  const memory = ramPercent(snapshot);
  const score = systemScore(snapshot.cpu_usage, memory);
  const latency = snapshot.latency_ms;

  const known = figuresKnown(state);
  const unknown = { value: UNMEASURED, line: UNMEASURED };
  const measuredFigures: Record<MetricId, MetricFigure> = {
    cpu: { value: percentText(snapshot.cpu_usage), line: snapshot.cpu_name },
    ram: {
      value: `${memory}%`,
      line: `${gigabytes(snapshot.ram_used_gb)} / ${gigabytes(snapshot.ram_total_gb)} Go`,
    },
    gpu: { value: state.hwMonitor ? 'DÉTECTÉ' : 'OFF', line: snapshot.gpu_name },
    latency:
      latency === null || latency === undefined
        ? { value: 'Hors ligne', line: 'Aucune réponse réseau' }
        : { value: `${latency} ms`, line: latencyGrade(latency) },
  };
  const figures: Record<MetricId, MetricFigure> = known
    ? measuredFigures
    : { cpu: unknown, ram: unknown, gpu: { value: 'OFF', line: UNMEASURED }, latency: unknown };

  const boost = () => void startBoost(api);
  const shownGame = activeGame && state.runningGame ? activeGame : null;

  return (
    <section className="page page-dashboard">
      <div className="hero card">
        <div className="hero-text">
          <span className="hero-pill">
            <Rocket size={13} /> GAME SESSION READY
          </span>
          <h2 className="hero-title">
            Prêt à <em>booster</em> ta session ?
          </h2>
          <p className="hero-line">
            Nerova Frameforge prépare Windows pour ton jeu, applique ton profil puis restaure les réglages
            automatiquement.
          </p>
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

      <div className="metric-grid">
        {metricDecorations.map(({ id, label, icon: Icon, colour, bars }) => (
          <div key={id} className={`metric-card card metric-${id}`} style={{ '--metric': colour } as CSSProperties}>
            <div className="metric-head">
              <span className="metric-icon">
                <Icon size={18} />
              </span>
              <span className="metric-live live-dot" />
            </div>
            <div className="metric-label">{label}</div>
            <div className="metric-value">{figures[id].value}</div>
            <div className="metric-line">{figures[id].line}</div>
            <div className="metric-bars" aria-hidden="true">
              {bars.map((height, index) => (
                <span key={index} style={{ height: `${height}%` }} />
              ))}
            </div>
          </div>
        ))}
      </div>

      <div className="dashboard-panels">
        <div className="dash-game-panel card">
          <div className="panel-head">
            <div>
              <div className="panel-caption">JEU ACTIF</div>
              <h3 className="panel-title">{activeGame ? 'Profil de lancement' : 'Détection en temps réel'}</h3>
            </div>
            <button type="button" className="link-button" onClick={() => update({ page: 'library' })}>
              Voir tous <ChevronRight size={15} />
            </button>
          </div>

          {shownGame && state.runningGame ? (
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
                  {state.runningGame.exe} · PID {state.runningGame.pid}
                </div>
                <div className="dash-game-chips">
                  <span className="chip">
                    <Target size={13} /> {shownGame.profile}
                  </span>
                  <span className="chip">
                    <Gauge size={13} /> {state.fpsTarget} FPS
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

        <div className="score-panel card">
          <div className="panel-head">
            <div>
              <div className="panel-caption">SCORE SYSTÈME</div>
              <h3 className="panel-title">Performance actuelle</h3>
            </div>
            <Trophy size={20} className="score-trophy" />
          </div>
          <div className="score-ring">
            <svg viewBox="0 0 120 120" aria-hidden="true">
              <circle className="ring-track" cx="60" cy="60" r="52" />
              <circle className="ring-arc" cx="60" cy="60" r="52" pathLength={100} strokeDasharray="92 100" />
            </svg>
            <div className="score-figure">
              <span className="score-value">{known ? score : UNMEASURED}</span>
              <span className="score-max">/100</span>
              <span className="score-grade">Excellent</span>
            </div>
          </div>
          <div className="score-bars">
            {(
              [
                ['CPU', 88],
                ['RAM', 74],
                ['GPU', 94],
              ] as const
            ).map(([label, fill]) => (
              <div key={label} className="score-bar">
                <span className="score-bar-label">{label}</span>
                <span className="score-bar-track">
                  <span style={{ width: `${fill}%` }} />
                </span>
                <span className="score-bar-grade">Excellent</span>
              </div>
            ))}
          </div>
        </div>
      </div>

      <div className="dashboard-footer card">
        <FooterFigure
          icon={<Clock3 size={16} />}
          caption="TEMPS DE FONCTIONNEMENT"
          figure={known ? uptimeText(snapshot.uptime_minutes) : UNMEASURED}
        />
        <FooterFigure
          icon={<Bolt size={16} />}
          caption="OPTIMISATIONS APPLIQUÉES"
          figure={String(state.labSelection.length)}
        />
        <FooterFigure icon={<TrendingUp size={16} />} caption="PERFORMANCE GLOBALE" figure="EXCELLENT" />
        <FooterFigure icon={<Thermometer size={16} />} caption="TEMPÉRATURE CPU" figure="Surveillée" wide />
        <FooterFigure icon={<Fan size={16} />} caption="VENTILATION" figure="Automatique" wide />
      </div>
    </section>
  );
}

function FooterFigure({
  icon,
  caption,
  figure,
  wide,
}: {
  icon: ReactNode;
  caption: string;
  figure: string;
  wide?: boolean;
}) {
  return (
    <div className={wide ? 'footer-figure footer-wide' : 'footer-figure'}>
      <span className="footer-icon">{icon}</span>
      <span>
        <span className="footer-caption">{caption}</span>
        <span className="footer-value">{figure}</span>
      </span>
    </div>
  );
}
