import type { GameChoice } from './GameSelector';
import { performanceTable } from './performanceTable';

// Every game of the table as a card; a click analyses it.
export default function PerformanceLibrary({ performanceGame, choose }: GameChoice) {
  return (
    <div className="card perf-library">
      <div className="perf-library-head">
        <div>
          <span className="caption">BIBLIOTHÈQUE PERFORMANCE</span>
          <h3>Jeux disponibles</h3>
        </div>
        <span className="chip">{performanceTable.length} jeux</span>
      </div>
      <div className="card-grid perf-library-grid">
        {performanceTable.map((entry) => (
          <button
            key={entry.name}
            type="button"
            className={`perf-game${entry.name === performanceGame ? ' perf-game-active' : ''}`}
            aria-pressed={entry.name === performanceGame}
            onClick={() => choose(entry.name)}
          >
            <span className="perf-game-letter" style={{ background: entry.accent }}>
              {entry.name.charAt(0)}
            </span>
            <span className="perf-game-text">
              <strong>{entry.name}</strong>
              <span>{entry.genre}</span>
            </span>
            <span className="perf-game-fps">{entry.boost} FPS</span>
          </button>
        ))}
      </div>
    </div>
  );
}
