import { afterCurve, areaPath, beforeCurve, polylinePoints } from './performanceRules';
import type { PerformanceEntry } from './performanceTable';

const CHART_WIDTH = 900;
const CHART_HEIGHT = 250;

// The before / after curves, in the analysed game's accent.
export default function PerformanceChart({ row, gain }: { row: PerformanceEntry; gain: string }) {
  return (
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
  );
}
