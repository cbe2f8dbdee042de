import { Activity, Trash2 } from 'lucide-react';
import { useCallback, useEffect, useState } from 'react';
import type { GameSessions } from '../../shared/bridge';
import { errorText } from '../../shared/bridge';
import { clearSessionHistory, sessionHistory } from '../../shared/host/sessions';
import { useShell } from '../../shared/shellState';
import IconTile from '../../shared/ui/IconTile';
import { sessionDuration, sessionKind, sessionWhen, waitingText } from './sessionRules';

const CHART_WIDTH = 240;
const CHART_HEIGHT = 64;

// The waiting share of each session, oldest at the left: boosted sessions
// in the accent colour, the others in grey. The tallest bar is the game's
// highest share; sessions without a share leave their place empty.
function WaitingChart({ game }: { game: GameSessions }) {
  const sessions = [...game.sessions].reverse();
  const highest = Math.max(0.05, ...sessions.map((session) => session.waitingShare ?? 0));
  const step = CHART_WIDTH / Math.max(sessions.length, 1);
  const bar = Math.max(3, Math.min(18, step - 4));
  return (
    <svg
      className="sessions-chart"
      viewBox={`0 0 ${CHART_WIDTH} ${CHART_HEIGHT}`}
      role="img"
      aria-label={`Attente processeur par session : ${game.game}`}
    >
      <line x1="0" y1={CHART_HEIGHT - 0.5} x2={CHART_WIDTH} y2={CHART_HEIGHT - 0.5} className="sessions-axis" />
      {sessions.map((session, index) => {
        if (session.waitingShare === null) return null;
        const height = Math.max(1, (session.waitingShare / highest) * (CHART_HEIGHT - 4));
        return (
          <rect
            key={session.start}
            x={index * step + (step - bar) / 2}
            y={CHART_HEIGHT - 1 - height}
            width={bar}
            height={height}
            rx="2"
            className={session.boosted ? 'sessions-bar sessions-bar-boosted' : 'sessions-bar'}
          >
            <title>{`${sessionWhen(session.start)} · ${sessionKind(session)} · ${waitingText(session)}`}</title>
          </rect>
        );
      })}
    </svg>
  );
}

function GameSessionsCard({ game }: { game: GameSessions }) {
  return (
    <article className="sessions-game" data-game={game.game}>
      <div className="sessions-game-head">
        <strong>{game.game}</strong>
        <span className="sessions-verdict">{game.verdict}</span>
      </div>
      <WaitingChart game={game} />
      <ul className="sessions-list">
        {game.sessions.slice(0, 4).map((session) => (
          <li key={session.start}>
            <span>{sessionWhen(session.start)}</span>
            <span>{sessionDuration(session)}</span>
            <span>{sessionKind(session)}</span>
            <span className="sessions-wait">attente {waitingText(session)}</span>
          </li>
        ))}
      </ul>
    </article>
  );
}

// The user's own sessions, as the keeper measured them: read when the page
// opens, never polled.
export default function MeasuredSessions() {
  const { invoke } = useShell();
  const [games, setGames] = useState<GameSessions[] | null>(null);
  const [message, setMessage] = useState('');

  const load = useCallback(() => {
    sessionHistory({ invoke }).then(setGames, (error: unknown) => {
      setGames([]);
      setMessage(errorText(error));
    });
  }, [invoke]);
  useEffect(load, [load]);

  const clear = () => {
    clearSessionHistory({ invoke }).then(
      (sentence) => {
        setMessage(sentence);
        load();
      },
      (error: unknown) => setMessage(errorText(error)),
    );
  };

  return (
    <section className="card perf-sessions" aria-labelledby="perf-sessions-title">
      <div className="perf-sessions-head">
        <IconTile icon={Activity} />
        <div>
          <span className="caption caption-accent">MESURÉ SUR CETTE MACHINE</span>
          <h3 id="perf-sessions-title">Vos sessions</h3>
        </div>
        <button
          type="button"
          className="ghost-button perf-sessions-clear"
          disabled={games === null || games.length === 0}
          onClick={clear}
        >
          <Trash2 size={15} /> Supprimer l'historique des sessions
        </button>
      </div>
      <p className="perf-sessions-line">
        Part du temps où le jeu attendait un processeur, session par session : avec le boost en violet, sans en gris.
      </p>
      {message !== '' && (
        <p className="perf-sessions-message" role="status">
          {message}
        </p>
      )}
      {games !== null && games.length === 0 && (
        <p className="perf-sessions-empty">
          Aucune session mesurée pour l’instant : les sessions des jeux boostés apparaîtront ici.
        </p>
      )}
      {games !== null && games.length > 0 && (
        <div className="perf-sessions-games">
          {games.map((game) => (
            <GameSessionsCard key={game.game} game={game} />
          ))}
        </div>
      )}
    </section>
  );
}
