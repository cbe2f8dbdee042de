import { figuresKnown, UNMEASURED } from '../../shared/derivedValues';
import { useShell } from '../../shared/shellState';
import GameSelector from './GameSelector';
import MeasuredSessions from './MeasuredSessions';
import PerformanceBanner from './PerformanceBanner';
import PerformanceChart from './PerformanceChart';
import PerformanceFigures from './PerformanceFigures';
import PerformanceFooter from './PerformanceFooter';
import PerformanceLibrary from './PerformanceLibrary';
import {
  gainText,
  latencyText,
  performanceRow,
  performanceLatencyGrade,
  ramText,
  recommendedProfile,
} from './performanceRules';
import { usePerformanceState } from './performanceState';
import { performanceTable } from './performanceTable';
import './performance.css';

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
      <PerformanceBanner row={row} gain={gain} />

      <MeasuredSessions />

      <p className="perf-reference-label">Valeurs de référence : fixes, non mesurées sur cette machine.</p>

      <GameSelector row={row} listValue={listValue} performanceGame={performanceGame} choose={choose} />

      <div className="perf-main">
        <PerformanceChart row={row} gain={gain} />
        <PerformanceFigures figures={figures} />
      </div>

      <PerformanceLibrary performanceGame={performanceGame} choose={choose} />

      <PerformanceFooter row={row} gain={gain} latency={latency} />
    </section>
  );
}
