// The foot of a game card: its automatic boost, the mode it boosts with, and
// for the selected card the launcher option that boosts it exactly.

import { Copy, Zap } from 'lucide-react';
import type { BoostMode } from '../../shared/bridge';
import { copyText } from '../../shared/clipboard';
import type { GameEntry } from '../../shared/entries';
import { autoBoostModeOf } from '../../shared/host/autoBoost';
import { useShell, type ShellApi } from '../../shared/shellState';
import Switch from '../../shared/Switch';
import { setGameAutoBoost, setGameAutoBoostMode } from './autoBoostChoice';

const modeLabels: [BoostMode, string][] = [
  ['safe', 'Mode sûr'],
  ['performance', 'Mode performance'],
];

async function copyLaunchOption(api: Pick<ShellApi, 'update'>, option: string): Promise<void> {
  const copied = await copyText(option);
  api.update({
    toast: copied
      ? { text: 'Option de lancement copiée', tone: 'info' }
      : { text: 'Copie impossible : sélectionne le texte et copie-le.', tone: 'error' },
  });
}

function LaunchOption({ option }: { option: string }) {
  const api = useShell();
  return (
    <div className="game-launch">
      <code className="game-launch-text">{option}</code>
      <div className="game-launch-foot">
        <span className="game-launch-hint">Options de lancement Steam : boost exact, sans la fenêtre</span>
        <button
          type="button"
          className="ghost-button game-launch-copy"
          onClick={() => void copyLaunchOption(api, option)}
        >
          <Copy size={13} /> Copier
        </button>
      </div>
    </div>
  );
}

export default function GameAutoBoost({ game, launchOption }: { game: GameEntry; launchOption: string }) {
  const api = useShell();
  const { profiles, safeMode, autoBoostEnabled } = api.state;
  const on = game.autoBoost === true;
  const mode = autoBoostModeOf(game, profiles, safeMode);
  return (
    <div className="game-auto">
      <div className="game-auto-row">
        <Zap size={14} aria-hidden="true" />
        <span className="game-auto-name">Boost automatique</span>
        <Switch
          checked={on}
          onChange={(value) => setGameAutoBoost(api, game.id, value)}
          label={`Boost automatique — ${game.name}`}
        />
      </div>
      {on && (
        <div className="game-auto-modes" role="group" aria-label={`Mode du boost automatique — ${game.name}`}>
          {modeLabels.map(([value, label]) => (
            <button
              type="button"
              key={value}
              className="game-auto-mode"
              aria-pressed={mode === value}
              onClick={() => setGameAutoBoostMode(api, game.id, value)}
            >
              {label}
            </button>
          ))}
        </div>
      )}
      {on && !autoBoostEnabled && <span className="game-auto-off">Arrêté dans Paramètres</span>}
      {launchOption !== '' && <LaunchOption option={launchOption} />}
    </div>
  );
}
