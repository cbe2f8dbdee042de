// The six figures beside the chart: caption, value and note each.
export default function PerformanceFigures({ figures }: { figures: Array<[string, string, string]> }) {
  return (
    <div className="perf-figures">
      {figures.map(([caption, value, note]) => (
        <div key={caption} className="card perf-figure">
          <span className="caption">{caption}</span>
          <strong>{value}</strong>
          <span className="perf-note">{note}</span>
        </div>
      ))}
    </div>
  );
}
