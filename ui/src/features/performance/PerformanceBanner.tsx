import { TrendingUp } from 'lucide-react';
import type { PerformanceEntry } from './performanceTable';

// The page's heading with the analysed game and its gain.
export default function PerformanceBanner({ row, gain }: { row: PerformanceEntry; gain: string }) {
  return (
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
  );
}
