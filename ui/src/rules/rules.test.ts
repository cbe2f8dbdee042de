import { describe, expect, it } from 'vitest';
import type { GameEntry, RunningGame, SystemSnapshot } from '../state/types';
import { nextSnapshot } from './snapshot';
import { nextRunningGame } from './runningGame';
import { findActiveGame, ramPercent } from './activeGame';
import { gigabytes, latencyGrade, systemScore, uptimeText } from './dashboardFigures';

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

describe('findActiveGame', () => {
  const game = (id: string, name: string, exe: string): GameEntry => ({
    id, name, exe, accent: '#ffffff', profile: 'Équilibré', installed: false,
  });
  const games = [
    game('fortnite', 'Fortnite', 'FortniteClient-Win64-Shipping.exe'),
    game('cs2', 'Counter-Strike 2', 'cs2.exe'),
    game('custom-1', 'Mon CS', 'CS2.EXE'),
  ];
  it.each<[string, RunningGame | null, string | null]>([
    ['no running game', null, null],
    ['exe in other letter case', { name: 'x', exe: 'fortniteclient-win64-shipping.exe', pid: 1 }, 'fortnite'],
    ['first exe match wins', { name: 'x', exe: 'cs2.exe', pid: 1 }, 'cs2'],
    ['name when no exe matches', { name: 'FORTNITE', exe: 'other.exe', pid: 1 }, 'fortnite'],
    ['exe match beats an earlier name match', { name: 'Fortnite', exe: 'Cs2.exe', pid: 1 }, 'cs2'],
    ['game outside the library', { name: 'Doom', exe: 'doom.exe', pid: 1 }, null],
  ])('%s', (_label, running, expectedId) => {
    expect(findActiveGame(games, running)?.id ?? null).toBe(expectedId);
  });
});

describe('dashboard figures', () => {
  it.each([
    [7.8, 16, 49],
    [16, 16, 100],
    [0, 16, 0],
    [4, 0, 0],
  ])('ramPercent of %s / %s Go is %s', (used, total, expected) => {
    expect(ramPercent({ ...base, ram_used_gb: used, ram_total_gb: total })).toBe(expected);
  });

  it.each([
    [12, 49, 91],
    [100, 100, 66],
    [0, 0, 100],
    [-50, 0, 100],
    [500, 500, 0],
    [25, 0, 95], // 94.5 rounds up
    [0, 37.5, 96], // 95.5 rounds up
  ])('systemScore(cpu %s, ram %s%%) is %s', (cpu, ram, expected) => {
    expect(systemScore(cpu, ram)).toBe(expected);
  });

  it.each([
    [0, 'Excellent'],
    [29, 'Excellent'],
    [29.9, 'Excellent'],
    [30, 'Correct'],
    [69, 'Correct'],
    [70, 'Élevée'],
    [400, 'Élevée'],
  ])('latency %s ms grades %s', (ms, grade) => {
    expect(latencyGrade(ms)).toBe(grade);
  });

  it.each([
    [0, '00:00:00'],
    [9, '00:09:00'],
    [75, '01:15:00'],
    [599, '09:59:00'],
    [6000, '100:00:00'],
  ])('uptime of %s minutes reads %s', (minutes, text) => {
    expect(uptimeText(minutes)).toBe(text);
  });

  it.each([
    [16, '16.0'],
    [7.84, '7.8'],
    [7.86, '7.9'],
  ])('gigabytes(%s) is %s', (value, text) => {
    expect(gigabytes(value)).toBe(text);
  });
});
