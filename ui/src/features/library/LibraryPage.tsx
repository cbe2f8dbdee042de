import type { CSSProperties } from 'react';
import { ChevronRight, Gamepad2, Plus, Radio, Search, ShieldCheck } from 'lucide-react';
import { useKeeperLaunchOption } from '../../shared/host/autoBoost';
import { useShell } from '../../shared/shellState';
import { addCustomGame } from './addGame';
import GameAutoBoost from './GameAutoBoost';
import { COVER_HEIGHT, COVER_WIDTH, type GameEntry } from './gameCatalogue';
import { filterGames, gameStatus, generatedCoverLetters } from './libraryRules';
import { useLibraryState } from './libraryState';
import './library.css';

const statusClass = { 'EN COURS': 'running', AJOUTÉ: 'added', INDEXÉ: 'indexed' } as const;

function GameCover({ game }: { game: GameEntry }) {
  const tint = { '--game-accent': game.accent } as CSSProperties;
  if (game.image) {
    return (
      <div className="game-cover" style={tint}>
        <img src={game.image} alt="" draggable={false} width={COVER_WIDTH} height={COVER_HEIGHT} decoding="async" />
      </div>
    );
  }
  return (
    <div className="game-cover game-cover-generated" style={tint} data-testid="generated-cover">
      <Gamepad2 size={28} />
      <span className="game-cover-letters">{generatedCoverLetters(game.name)}</span>
    </div>
  );
}

export default function LibraryPage() {
  const api = useShell();
  const library = useLibraryState();
  const { games, runningGame } = api.state;
  const { query, selectedGame } = library.state;
  const shown = filterGames(games, query);
  const launchOption = useKeeperLaunchOption();

  return (
    <section className="page page-games">
      <div className="library-banner card">
        <div className="library-banner-text">
          <span className="caption">BIBLIOTHÈQUE</span>
          <h2 className="library-title">Tes jeux détectés</h2>
          <p className="library-line">Associe un profil différent à chaque jeu.</p>
          <div className="library-chips">
            <span className="chip">SCAN LOCAL</span>
            <span className="chip">{games.length} JEUX</span>
            <span className="chip">{runningGame ? '1 ACTIF' : '0 ACTIF'}</span>
          </div>
        </div>
        <div className="library-banner-side">
          <Gamepad2 className="library-banner-art" size={54} aria-hidden="true" />
          <button type="button" className="primary-button" onClick={() => void addCustomGame(api, library)}>
            <Plus size={16} /> Ajouter un jeu
          </button>
        </div>
      </div>

      <label className="library-search card">
        <Search size={17} aria-hidden="true" />
        <input
          type="text"
          placeholder="Rechercher un jeu..."
          value={query}
          onChange={(event) => library.update({ query: event.target.value })}
        />
        <span className="library-count">{shown.length} jeux</span>
      </label>

      <div className="game-grid">
        {shown.map((game) => {
          const status = gameStatus(game, runningGame);
          const selected = game.id === selectedGame.id;
          return (
            <div key={game.id} className={selected ? 'game-tile card selected' : 'game-tile card'}>
              <button
                type="button"
                className="game-card"
                aria-pressed={selected}
                onClick={() => library.update({ selectedGame: game })}
              >
                <GameCover game={game} />
                <div className="game-card-body">
                  <div className="game-card-text">
                    <div className="game-card-head">
                      <span className="game-name">{game.name}</span>
                      <span className={`game-status ${statusClass[status]}`}>{status}</span>
                    </div>
                    <span className="game-exe">{game.exe}</span>
                    <span className="game-profile">{game.profile}</span>
                  </div>
                  <ChevronRight className="game-chevron" size={17} aria-hidden="true" />
                </div>
              </button>
              <GameAutoBoost game={game} launchOption={selected ? launchOption : ''} />
            </div>
          );
        })}
      </div>

      <div className="library-footer card">
        <div className="library-footer-item">
          <span className="library-footer-icon">
            <Gamepad2 size={17} />
          </span>
          <div className="library-footer-text">
            <span className="caption">JEUX INDEXÉS</span>
            <strong>{games.length}</strong>
          </div>
        </div>
        <div className="library-footer-item">
          <span className="library-footer-icon">
            <Radio size={17} />
          </span>
          <div className="library-footer-text">
            <span className="caption">DÉTECTION</span>
            <strong>Temps réel</strong>
          </div>
        </div>
        <div className="library-footer-item">
          <span className="library-footer-icon">
            <ShieldCheck size={17} />
          </span>
          <div className="library-footer-text">
            <span className="caption">PROFILS</span>
            <strong>Réversibles</strong>
          </div>
        </div>
      </div>
    </section>
  );
}
