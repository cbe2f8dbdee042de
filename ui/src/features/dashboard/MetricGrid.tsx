import type { CSSProperties } from 'react';
import { figuresKnown, latencyGrade, ramPercent, UNMEASURED } from '../../shared/derivedValues';
import { useShell } from '../../shared/shellState';
import { gigabytes, percentText } from './dashboardFigures';
import { metricDecorations, type MetricId } from './metricCards';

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
  );
}
