// How a measured session reads on the performance page.

import type { MeasuredSession } from '../../shared/bridge';

const pad = (n: number) => String(n).padStart(2, '0');

// "18/12 21:05", in the user's local time.
export function sessionWhen(startMs: number): string {
  const start = new Date(startMs);
  return `${pad(start.getDate())}/${pad(start.getMonth() + 1)} ${pad(start.getHours())}:${pad(start.getMinutes())}`;
}

// "1 h 05" or "12 min"; under a minute "< 1 min".
export function sessionDuration(session: MeasuredSession): string {
  const minutes = Math.floor(Math.max(0, session.end - session.start) / 60000);
  if (minutes < 1) return '< 1 min';
  if (minutes < 60) return `${minutes} min`;
  return `${Math.floor(minutes / 60)} h ${pad(minutes % 60)}`;
}

const ORIGINS: Record<string, string> = {
  manual: 'manuel',
  automatic: 'automatique',
  launch: 'option de lancement',
};

// "Boost performance · automatique", or "Sans boost".
export function sessionKind(session: MeasuredSession): string {
  if (!session.boosted) return 'Sans boost';
  const mode = session.mode === 'safe' ? 'Boost sûr' : 'Boost performance';
  const origin = ORIGINS[session.origin];
  return origin === undefined ? mode : `${mode} · ${origin}`;
}

// "23 %" of the time waiting for a processor, or "—" when not measured.
export function waitingText(session: MeasuredSession): string {
  return session.waitingShare === null ? '—' : `${Math.round(session.waitingShare * 100)} %`;
}
