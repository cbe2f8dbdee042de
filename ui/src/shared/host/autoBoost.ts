// The games the keeper boosts by itself: `set_auto_boost` and
// `keeper_launch_option` are asked here only. The page hands the host the
// whole choice at start and after each change (a game's switch or mode, a
// profile, Paramètres' switch), once the changes settle; the last choice
// wins. A refusal of a change the user made shows as a toast and leaves the
// page as it was.

import { useEffect, useRef } from 'react';
import type { AutoBoostGame, BoostMode, CommandArgs } from '../bridge';
import { errorText } from '../bridge';
import type { GameEntry, ProfileEntry } from '../entries';
import { useShell, type ShellState } from '../shellState';
import { refreshBoostState, type BoostShell } from './boost';

export type AutoBoostRequest = CommandArgs<'set_auto_boost'>;

// Changes closer together than this are handed over as one.
export const autoBoostSettleMs = 400;

// The game's own choice, else its profile's (the profile the card names),
// else the current tuning.
export function autoBoostModeOf(game: GameEntry, profiles: readonly ProfileEntry[], safeMode: boolean): BoostMode {
  if (game.autoBoostMode) return game.autoBoostMode;
  const profile = profiles.find((entry) => entry.name === game.profile);
  const safe = profile ? profile.safe : safeMode;
  return safe ? 'safe' : 'performance';
}

export function autoBoostRequest(
  state: Pick<ShellState, 'games' | 'profiles' | 'safeMode' | 'autoBoostEnabled'>,
): AutoBoostRequest {
  const games: AutoBoostGame[] = state.games
    .filter((game) => game.autoBoost === true)
    .map((game) => ({ name: game.name, exe: game.exe, mode: autoBoostModeOf(game, state.profiles, state.safeMode) }));
  return { enabled: state.autoBoostEnabled, games };
}

export interface AutoBoostSender {
  // The first choice goes at once; later ones once they settle.
  change: (request: AutoBoostRequest) => void;
  stop: () => void;
}

export function createAutoBoostSender(shell: BoostShell, settleMs = autoBoostSettleMs): AutoBoostSender {
  let lastSent: string | null = null;
  let pending: string | null = null;
  let timer: ReturnType<typeof setTimeout> | undefined;
  let stopped = false;

  const send = (text: string, byUser: boolean) => {
    lastSent = text;
    shell
      .invoke('set_auto_boost', JSON.parse(text) as AutoBoostRequest)
      .then(() => {
        // The watch list shows what the keeper took.
        if (!stopped) void refreshBoostState(shell);
      })
      .catch((error: unknown) => {
        if (!byUser) {
          console.warn('Boost automatique:', error);
          return;
        }
        if (!stopped)
          shell.update({ toast: { text: `Boost automatique indisponible : ${errorText(error)}`, tone: 'error' } });
      });
  };

  return {
    change(request) {
      const text = JSON.stringify(request);
      if (lastSent === null) {
        send(text, false);
        return;
      }
      clearTimeout(timer);
      pending = text;
      timer = setTimeout(() => {
        const latest = pending;
        pending = null;
        if (latest !== null && latest !== lastSent) send(latest, true);
      }, settleMs);
    },
    stop() {
      stopped = true;
      clearTimeout(timer);
    },
  };
}

// Mounted once by the frame.
export function useAutoBoostSync(): void {
  const { invoke, getState, update, state } = useShell();
  const sender = useRef<AutoBoostSender | null>(null);
  useEffect(() => {
    const created = createAutoBoostSender({ invoke, getState, update });
    sender.current = created;
    return () => {
      created.stop();
      sender.current = null;
    };
  }, [invoke, getState, update]);
  const { games, profiles, safeMode, autoBoostEnabled } = state;
  // Runs after the one above, so a sender is there.
  useEffect(() => {
    sender.current?.change(autoBoostRequest({ games, profiles, safeMode, autoBoostEnabled }));
  }, [invoke, getState, update, games, profiles, safeMode, autoBoostEnabled]);
}

// Asked once the first time a page shows it; an older host leaves it ''.
export function useKeeperLaunchOption(): string {
  const { invoke, update, state } = useShell();
  const known = state.keeperLaunchOption;
  useEffect(() => {
    if (known !== '') return undefined;
    let current = true;
    invoke('keeper_launch_option', {})
      .then((option) => {
        if (current && typeof option === 'string') update({ keeperLaunchOption: option });
      })
      .catch((error: unknown) => console.warn('Option de lancement:', error));
    return () => {
      current = false;
    };
  }, [known, invoke, update]);
  return known;
}
