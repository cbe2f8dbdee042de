import { memo, type CSSProperties } from 'react';
import { figuresKnown, latencyGrade, ramPercent, UNMEASURED } from '../../shared/derivedValues';
import { useShell } from '../../shared/shellState';
import { gigabytes, percentText } from './dashboardFigures';
import { metricDecorations, type MetricDecoration, type MetricId } from './metricCards';

interface MetricFigure {
  value: string;
  line: string;
}

// The four live figures of the machine; placeholders until one is measured.
export default function MetricGrid() {
  const { state } = useShell();
  const { snapshot } = state;
  const memory = ramPercent(snapshot);
  const latency = snapshot.latency_ms;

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
  const figures: Record<MetricId, MetricFigure> = figuresKnown(state)
    ? measuredFigures
    : { cpu: unknown, ram: unknown, gpu: { value: 'OFF', line: UNMEASURED }, latency: unknown };

  return (
    <div className="metric-grid">
      {metricDecorations.map((decoration) => (
        <MetricCard
          key={decoration.id}
          decoration={decoration}
          value={figures[decoration.id].value}
          line={figures[decoration.id].line}
        />
      ))}
    </div>
  );
}

// A poll that moves one figure redraws that card only: the decoration is the
// table's own object and the figure two strings.
const MetricCard = memo(function MetricCard({
  decoration: { id, label, icon: Icon, colour, bars },
  value,
  line,
}: {
  decoration: MetricDecoration;
  value: string;
  line: string;
}) {
  return (
    <div className={`metric-card card metric-${id}`} style={{ '--metric': colour } as CSSProperties}>
      <div className="metric-head">
        <span className="metric-icon">
          <Icon size={18} />
        </span>
        <span className="metric-live live-dot" />
      </div>
      <div className="metric-label">{label}</div>
      <div className="metric-value">{value}</div>
      <div className="metric-line">{line}</div>
      <div className="metric-bars" aria-hidden="true">
        {bars.map((height, index) => (
          <span key={index} style={{ height: `${height}%` }} />
        ))}
      </div>
    </div>
  );
});
