import { Activity, MemoryStick, TrendingUp } from 'lucide-react';
import FooterStrip from '../../shared/ui/FooterStrip';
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
    <FooterStrip
      className="perf-footer"
      figures={[
        { icon: TrendingUp, caption: 'GAIN FPS', value: gain },
        { icon: Activity, caption: 'LATENCE RÉSEAU', value: latency },
        { icon: MemoryStick, caption: 'RAM JEU', value: ramText(row.ram) },
      ]}
    />
  );
}
