// The game sessions the keeper measured: `session_history` and
// `clear_session_history` are asked here only, when the performance page
// opens and when the user clears them.

import type { GameSessions, MeasuredSession } from '../bridge';
import type { ShellApi } from '../shellState';

type Host = Pick<ShellApi, 'invoke'>;

function isSession(value: unknown): value is MeasuredSession {
  if (typeof value !== 'object' || value === null) return false;
  const session = value as Record<string, unknown>;
  const shareOrNull = (key: string) => session[key] === null || typeof session[key] === 'number';
  return (
    typeof session.start === 'number' &&
    typeof session.end === 'number' &&
    typeof session.boosted === 'boolean' &&
    typeof session.mode === 'string' &&
    typeof session.origin === 'string' &&
    shareOrNull('waitingShare') &&
    shareOrNull('forcedSwitchesPerCpuSecond')
  );
}

// The answer is checked, not trusted: a game or session that does not read
// is left out.
export function readSessionHistory(answer: unknown): GameSessions[] {
  const games = (answer as { games?: unknown } | null)?.games;
  if (!Array.isArray(games)) return [];
  return games.flatMap((game: unknown) => {
    const entry = game as Partial<GameSessions> | null;
    if (typeof entry?.game !== 'string' || typeof entry.verdict !== 'string' || !Array.isArray(entry.sessions))
      return [];
    return [{ game: entry.game, verdict: entry.verdict, sessions: entry.sessions.filter(isSession) }];
  });
}

export async function sessionHistory(host: Host): Promise<GameSessions[]> {
  return readSessionHistory(await host.invoke('session_history', {}));
}

export function clearSessionHistory(host: Host): Promise<string> {
  return host.invoke('clear_session_history', {});
}
