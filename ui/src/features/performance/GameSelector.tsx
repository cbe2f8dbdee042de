import { performanceTable, type PerformanceEntry } from './performanceTable';

const QUICK_BUTTONS = 12;

export interface GameChoice {
  performanceGame: string;
  choose: (name: string) => void;
}

// The analysed game: a list of every game and quick buttons for the first ones.
export default function GameSelector({
  row,
  listValue,
  performanceGame,
  choose,
}: GameChoice & { row: PerformanceEntry; listValue: string }) {
  return (
    <div className="card perf-selector">
      <div className="perf-selector-head">
        <div>
          <span className="caption">JEU ANALYSÉ</span>
          <h3 className="perf-game-name">{row.name}</h3>
          <p className="perf-game-meta">
            {row.genre} · {row.exe}
          </p>
        </div>
        <select
          className="perf-select"
          aria-label="Jeu analysé"
          value={listValue}
          onChange={(event) => choose(event.target.value)}
        >
          {listValue === '' && <option value="" disabled hidden />}
          {performanceTable.map((entry) => (
            <option key={entry.name} value={entry.name}>
              {entry.name}
            </option>
          ))}
        </select>
      </div>
      <div className="perf-quick">
        {performanceTable.slice(0, QUICK_BUTTONS).map((entry) => (
          <button
            key={entry.name}
            type="button"
            className={`perf-quick-button${entry.name === performanceGame ? ' perf-quick-active' : ''}`}
            aria-pressed={entry.name === performanceGame}
            onClick={() => choose(entry.name)}
          >
            <span className="perf-dot" style={{ background: entry.accent }} />
            {entry.name}
          </button>
        ))}
      </div>
    </div>
  );
}
