import { TrendingUp } from 'lucide-react';
import Banner from '../../shared/ui/Banner';
import { Chip } from '../../shared/ui/Chips';
import type { PerformanceEntry } from './performanceTable';

// The page's heading with the analysed game and its gain.
export default function PerformanceBanner({ row, gain }: { row: PerformanceEntry; gain: string }) {
  return (
    <Banner
      className="perf-banner"
      caption="PERFORMANCES"
      title="Analyse par jeu"
      line="Choisis un jeu et compare ses performances avant / après Frameforge."
      chips={
        <>
          <Chip>
            <span className="live-dot" /> LIVE METRICS
          </Chip>
          <Chip>{row.name.toUpperCase()}</Chip>
          <Chip>{gain} FPS</Chip>
        </>
      }
      side={<TrendingUp size={54} className="banner-icon" style={{ color: row.accent }} aria-hidden="true" />}
    />
  );
}
