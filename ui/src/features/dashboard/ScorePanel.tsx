import { memo } from 'react';
import { Trophy } from 'lucide-react';
import { figuresKnown, ramPercent, UNMEASURED } from '../../shared/derivedValues';
import { useShell } from '../../shared/shellState';
import { systemScore } from './dashboardFigures';

// The system score out of 100 from the processor and memory load. A poll
// redraws the figure only: the heading and the bars never change.
export default function ScorePanel() {
  const { state } = useShell();
  const { snapshot } = state;
  const known = figuresKnown(state);
  const score = systemScore(snapshot.cpu_usage, ramPercent(snapshot));
  return <ScoreCard value={known ? String(score) : UNMEASURED} />;
}

const ScoreCard = memo(function ScoreCard({ value }: { value: string }) {
  return (
    <div className="score-panel card">
      <ScoreHead />
      <div className="score-ring">
        <svg viewBox="0 0 120 120" aria-hidden="true">
          <circle className="ring-track" cx="60" cy="60" r="52" />
          <circle className="ring-arc" cx="60" cy="60" r="52" pathLength={100} strokeDasharray="92 100" />
        </svg>
        <div className="score-figure">
          <span className="score-value">{value}</span>
          <span className="score-max">/100</span>
          <span className="score-grade">Excellent</span>
        </div>
      </div>
      <ScoreBars />
    </div>
  );
});

const ScoreHead = memo(function ScoreHead() {
  return (
    <div className="panel-head">
      <div>
        <div className="panel-caption">SCORE SYSTÈME</div>
        <h3 className="panel-title">Performance actuelle</h3>
      </div>
      <Trophy size={20} className="score-trophy" />
    </div>
  );
});

const ScoreBars = memo(function ScoreBars() {
  return (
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
  );
});
