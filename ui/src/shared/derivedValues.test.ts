import { describe, expect, it } from 'vitest';
import type { RunningGame, SystemSnapshot } from './bridge';
import type { GameEntry } from './entries';
import { findActiveGame, latencyGrade, ramPercent } from './derivedValues';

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

describe('findActiveGame', () => {
  const game = (id: string, name: string, exe: string): GameEntry => ({
    id,
    name,
    exe,
    accent: '#ffffff',
    profile: 'Équilibré',
    installed: false,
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

describe('ramPercent and latencyGrade', () => {
  it.each([
    [7.8, 16, 49],
    [16, 16, 100],
    [0, 16, 0],
    [4, 0, 0],
  ])('ramPercent of %s / %s Go is %s', (used, total, expected) => {
    expect(ramPercent({ ...base, ram_used_gb: used, ram_total_gb: total })).toBe(expected);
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
});
