// What the page keeps of a `boost_state` answer. The answer is not trusted:
// anything missing or of the wrong kind reads as an older host's (no watch,
// a manual boost).

import type { BoostOrigin } from '../bridge';

export interface BoostReading {
  active: boolean;
  watching: string[];
  origin: BoostOrigin;
  // The game's name, else its process name; '' when none is held.
  gameName: string;
  // Milliseconds since the epoch; 0 when unknown.
  since: number;
}

const origins: readonly BoostOrigin[] = ['manual', 'automatic', 'launch'];

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

function textOf(value: unknown): string {
  return typeof value === 'string' ? value : '';
}

export function readBoostStatus(answer: unknown): BoostReading {
  const status = isRecord(answer) ? answer : {};
  const active = status.active === true;
  const watching = Array.isArray(status.watching)
    ? status.watching.filter((name): name is string => typeof name === 'string' && name !== '')
    : [];
  const origin = active && origins.includes(status.origin as BoostOrigin) ? (status.origin as BoostOrigin) : 'manual';
  return {
    active,
    watching,
    origin,
    gameName: active ? textOf(status.gameName) || textOf(status.processName) : '',
    since: active && typeof status.since === 'number' && Number.isFinite(status.since) ? status.since : 0,
  };
}

// "14:05": the local time the toast gives beside an automatic boost.
export function clockTime(ms: number): string {
  const time = new Date(ms);
  return `${String(time.getHours()).padStart(2, '0')}:${String(time.getMinutes()).padStart(2, '0')}`;
}
