import { findActiveGame } from '../../shared/derivedValues';
import { useShell, type ShellApi } from '../../shared/shellState';
import ActiveGamePanel from './ActiveGamePanel';
import AutoBoostArmed from './AutoBoostArmed';
import DashboardFooter from './DashboardFooter';
import DashboardHero from './DashboardHero';
import MetricGrid from './MetricGrid';
import ScorePanel from './ScorePanel';
import './dashboard.css';

export interface DashboardPageProps {
  // Runs the boost of the detected game; the app hands in the boost feature's.
  startBoost: (api: ShellApi) => Promise<void>;
}

export default function DashboardPage({ startBoost }: DashboardPageProps) {
  const api = useShell();
  const activeGame = findActiveGame(api.state.games, api.state.runningGame);
  const boost = () => void startBoost(api);

  return (
    <section className="page page-dashboard">
      <DashboardHero activeGame={activeGame} boost={boost} />

      <AutoBoostArmed />

      <MetricGrid />

      <div className="dashboard-panels">
        <ActiveGamePanel activeGame={activeGame} boost={boost} />

        <ScorePanel />
      </div>

      <DashboardFooter />
    </section>
  );
}
