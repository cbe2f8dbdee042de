import { describe, expect, it } from 'vitest';
import type { RunningGame, SystemSnapshot } from './bridge';
import { nextRunningGame } from './runningGame';
import { nextSnapshot } from './snapshot';

const base: SystemSnapshot = {
  cpu_name: 'Ryzen 7',
  cpu_usage: 20,
  ram_used_gb: 8,
  ram_total_gb: 16,
  gpu_name: 'RTX 4070',
  os: 'Windows 11',
  uptime_minutes: 10,
  latency_ms: 12,
};

describe('nextSnapshot', () => {
  it.each<[string, Partial<SystemSnapshot>, boolean]>([
    ['identical values', {}, true],
    ['cpu +0.5, ram +0.05 and uptime grown', { cpu_usage: 20.5, ram_used_gb: 8.05, uptime_minutes: 99 }, true],
    ['cpu -0.59', { cpu_usage: 19.41 }, true],
    ['total memory and edition changed', { ram_total_gb: 32, os: 'Windows 10' }, true],
    ['cpu +0.6', { cpu_usage: 20.6 }, false],
    ['cpu -0.6', { cpu_usage: 19.4 }, false],
    ['ram +0.08', { ram_used_gb: 8.08 }, false],
    ['ram -0.1', { ram_used_gb: 7.9 }, false],
    ['latency 12 to 13', { latency_ms: 13 }, false],
    ['latency 12 to none', { latency_ms: null }, false],
    ['processor renamed', { cpu_name: 'CPU' }, false],
    ['adapter renamed', { gpu_name: 'GPU' }, false],
  ])('%s: kept=%s', (_label, change, kept) => {
    const incoming = { ...base, ...change };
    const result = nextSnapshot(base, incoming);
    expect(result).toBe(kept ? base : incoming);
  });

  it('treats two missing latencies as equal', () => {
    const offline = { ...base, latency_ms: null };
    expect(nextSnapshot(offline, { ...offline, cpu_usage: 20.3 })).toBe(offline);
  });
});

describe('nextRunningGame', () => {
  const cs2: RunningGame = { name: 'Counter-Strike 2', exe: 'cs2.exe', pid: 100 };
  it.each<[string, RunningGame | null, RunningGame | null | undefined, 'current' | 'incoming']>([
    ['none then none', null, null, 'current'],
    ['none then missing', null, undefined, 'current'],
    ['same pid and exe', cs2, { ...cs2 }, 'current'],
    ['same pid, other name only', cs2, { ...cs2, name: 'CS2' }, 'current'],
    ['pid changed (restart)', cs2, { ...cs2, pid: 101 }, 'incoming'],
    ['exe letter case changed', cs2, { ...cs2, exe: 'CS2.exe' }, 'incoming'],
    ['game ended', cs2, null, 'incoming'],
    ['game started', null, cs2, 'incoming'],
  ])('%s', (_label, current, incoming, expected) => {
    const result = nextRunningGame(current, incoming);
    expect(result).toBe(expected === 'current' ? current : (incoming ?? null));
  });
});
