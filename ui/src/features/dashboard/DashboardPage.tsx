import { useCallback, useLayoutEffect, useRef } from 'react';
import { findActiveGame } from '../../shared/derivedValues';
import { useBoostState } from '../../shared/host/boost';
import { usePlatformText } from '../../shared/host/platform';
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

// The panels take plain values and handlers that stay the same object from
// one render to the next, so a poll redraws the figures it moved and not the
// hero or the game panel.
export default function DashboardPage({ startBoost }: DashboardPageProps) {
  const api = useShell();
  const { state, update } = api;
  const activeGame = findActiveGame(state.games, state.runningGame);
  const boostState = useBoostState();
  const text = usePlatformText();

  // A button press reads the shell and the boost operation of the latest render.
  const latest = useRef({ api, startBoost });
  useLayoutEffect(() => {
    latest.current = { api, startBoost };
  });
  const boost = useCallback(() => void latest.current.startBoost(latest.current.api), []);
  const configure = useCallback(() => update({ page: 'profiles' }), [update]);
  const showLibrary = useCallback(() => update({ page: 'library' }), [update]);

  return (
    <section className="page page-dashboard">
      <DashboardHero
        activeGame={activeGame}
        boostActive={boostState.active}
        line={text('dashboardHero')}
        boost={boost}
        configure={configure}
      />

      <AutoBoostArmed />

      <MetricGrid />

      <div className="dashboard-panels">
        <ActiveGamePanel
          activeGame={activeGame}
          runningGame={activeGame ? state.runningGame : null}
          fpsTarget={state.fpsTarget}
          boost={boost}
          showLibrary={showLibrary}
        />

        <ScorePanel />
      </div>

      <DashboardFooter />
    </section>
  );
}
