import { Activity, MemoryStick, TrendingUp } from 'lucide-react';
import { ramText } from './performanceRules';
import type { PerformanceEntry } from './performanceTable';

// The strip of the three figures a player looks at first.
export default function PerformanceFooter({
  row,
  gain,
  latency,
}: {
  row: PerformanceEntry;
  gain: string;
  latency: string;
}) {
  return (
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
  );
}
