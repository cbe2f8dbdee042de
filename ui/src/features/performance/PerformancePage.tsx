import { Activity, MemoryStick, TrendingUp } from 'lucide-react';
import { figuresKnown, UNMEASURED } from '../../shared/derivedValues';
import { useShell } from '../../shared/shellState';
import {
  afterCurve,
  areaPath,
  beforeCurve,
  gainText,
  latencyText,
  performanceRow,
  performanceLatencyGrade,
  polylinePoints,
  ramText,
  recommendedProfile,
} from './performanceRules';
import { usePerformanceState } from './performanceState';
import { performanceTable } from './performanceTable';
import './performance.css';

const CHART_WIDTH = 900;
const CHART_HEIGHT = 250;
const QUICK_BUTTONS = 12;

export default function PerformancePage() {
  const api = useShell();
  const performance = usePerformanceState();
  const { snapshot } = api.state;
  const { performanceGame } = performance.state;
  const row = performanceRow(performanceTable, performanceGame);
  const gain = gainText(row);
  const known = figuresKnown(api.state);
  const latency = known ? latencyText(snapshot.latency_ms) : UNMEASURED;
  const latencyNote = known ? performanceLatencyGrade(snapshot.latency_ms) : UNMEASURED;
  const choose = (name: string) => performance.update({ performanceGame: name });
  // A stored name that matches no row leaves the list without a choice.
  const listValue = performanceTable.some((entry) => entry.name === performanceGame) ? performanceGame : '';

  const figures: Array<[string, string, string]> = [
    ['FPS AVANT', String(row.baseline), 'Base'],
    ['FPS APRÈS', String(row.boost), gain],
    ['LATENCE RÉSEAU', latency, latencyNote],
    ['RAM JEU', ramText(row.ram), 'Optimisée'],
    ['CHARGE GPU', `${row.gpu}%`, 'Suivie'],
    ['PROFIL', recommendedProfile(row), 'Recommandé'],
  ];

  return (
    <section className="page page-analytics">
      <div className="card perf-banner">
        <div>
          <span className="caption perf-caption">PERFORMANCES</span>
          <h2 className="perf-title">Analyse par jeu</h2>
          <p className="perf-line">Choisis un jeu et compare ses performances avant / après Frameforge.</p>
          <div className="perf-chips">
            <span className="chip">
              <span className="live-dot" /> LIVE METRICS
            </span>
            <span className="chip">{row.name.toUpperCase()}</span>
            <span className="chip">{gain} FPS</span>
          </div>
        </div>
        <TrendingUp size={54} className="perf-banner-icon" style={{ color: row.accent }} aria-hidden="true" />
      </div>

      <div className="card perf-selector">
        <div className="perf-selector-head">
          <div>
            <span className="caption">JEU ANALYSÉ</span>
            <h3 className="perf-game-name">{row.name}</h3>
            <p className="perf-game-meta">
              {row.genre} · {row.exe}
            </p>
          </div>
          <select
            className="perf-select"
            aria-label="Jeu analysé"
            value={listValue}
            onChange={(event) => choose(event.target.value)}
          >
            {listValue === '' && <option value="" disabled hidden />}
            {performanceTable.map((entry) => (
              <option key={entry.name} value={entry.name}>
                {entry.name}
              </option>
            ))}
          </select>
        </div>
        <div className="perf-quick">
          {performanceTable.slice(0, QUICK_BUTTONS).map((entry) => (
            <button
              key={entry.name}
              type="button"
              className={`perf-quick-button${entry.name === performanceGame ? ' perf-quick-active' : ''}`}
              aria-pressed={entry.name === performanceGame}
              onClick={() => choose(entry.name)}
            >
              <span className="perf-dot" style={{ background: entry.accent }} />
              {entry.name}
            </button>
          ))}
        </div>
      </div>

      <div className="perf-main">
        <div className="card perf-chart-panel">
          <div className="perf-chart-head">
            <div>
              <span className="caption">FPS — {row.name.toUpperCase()}</span>
              <h3>Avant / après Frameforge</h3>
            </div>
            <strong className="perf-chart-gain">{gain} FPS</strong>
          </div>
          <div className="perf-chart">
            <svg
              viewBox={`0 0 ${CHART_WIDTH} ${CHART_HEIGHT}`}
              preserveAspectRatio="none"
              role="img"
              aria-label="Courbes avant et après"
            >
              <defs>
                <linearGradient id="perf-fill" x1="0" y1="0" x2="0" y2="1">
                  <stop offset="0%" stopColor={row.accent} stopOpacity={0.25} />
                  <stop offset="100%" stopColor={row.accent} stopOpacity={0} />
                </linearGradient>
                <filter id="perf-glow" x="-10%" y="-30%" width="120%" height="160%">
                  <feGaussianBlur stdDeviation="4" result="blur" />
                  <feMerge>
                    <feMergeNode in="blur" />
                    <feMergeNode in="SourceGraphic" />
                  </feMerge>
                </filter>
              </defs>
              <path className="perf-area" d={areaPath(afterCurve, CHART_WIDTH, CHART_HEIGHT)} fill="url(#perf-fill)" />
              <polyline
                className="perf-before"
                points={polylinePoints(beforeCurve)}
                fill="none"
                stroke="#41d9ff"
                strokeWidth={2.5}
                strokeOpacity={0.38}
                vectorEffect="non-scaling-stroke"
              />
              <polyline
                className="perf-after"
                points={polylinePoints(afterCurve)}
                fill="none"
                stroke="#ba43ff"
                strokeWidth={4}
                filter="url(#perf-glow)"
                vectorEffect="non-scaling-stroke"
              />
            </svg>
            <span className="perf-chart-caption">LIVE PERFORMANCE CURVE</span>
          </div>
        </div>
        <div className="perf-figures">
          {figures.map(([caption, value, note]) => (
            <div key={caption} className="card perf-figure">
              <span className="caption">{caption}</span>
              <strong>{value}</strong>
              <span className="perf-note">{note}</span>
            </div>
          ))}
        </div>
      </div>

      <div className="card perf-library">
        <div className="perf-library-head">
          <div>
            <span className="caption">BIBLIOTHÈQUE PERFORMANCE</span>
            <h3>Jeux disponibles</h3>
          </div>
          <span className="chip">{performanceTable.length} jeux</span>
        </div>
        <div className="perf-library-grid">
          {performanceTable.map((entry) => (
            <button
              key={entry.name}
              type="button"
              className={`perf-game${entry.name === performanceGame ? ' perf-game-active' : ''}`}
              aria-pressed={entry.name === performanceGame}
              onClick={() => choose(entry.name)}
            >
              <span className="perf-game-letter" style={{ background: entry.accent }}>
                {entry.name.charAt(0)}
              </span>
              <span className="perf-game-text">
                <strong>{entry.name}</strong>
                <span>{entry.genre}</span>
              </span>
              <span className="perf-game-fps">{entry.boost} FPS</span>
            </button>
          ))}
        </div>
      </div>

      <div className="card perf-footer">
        <div>
          <TrendingUp size={16} />
          <span className="caption">GAIN FPS</span>
          <strong>{gain}</strong>
        </div>
        <div>
          <Activity size={16} />
          <span className="caption">LATENCE RÉSEAU</span>
          <strong>{latency}</strong>
        </div>
        <div>
          <MemoryStick size={16} />
          <span className="caption">RAM JEU</span>
          <strong>{ramText(row.ram)}</strong>
        </div>
      </div>
    </section>
  );
}
