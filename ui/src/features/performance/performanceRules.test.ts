import { describe, expect, it } from 'vitest';
import { performanceTable } from './performanceTable';
import {
  afterCurve,
  areaPath,
  gainText,
  latencyText,
  performanceRow,
  performanceLatencyGrade,
  polylinePoints,
  ramText,
  recommendedProfile,
} from './performanceRules';

describe('performance figures per game', () => {
  it.each([
    ['Cyberpunk 2077', 'Cyberpunk 2077', '+24', 'Équilibré'],
    ['Fortnite', 'Fortnite', '+44', 'Ultra FPS'],
    ['Minecraft', 'Minecraft', '+50', 'Ultra FPS'],
    ['Red Dead Redemption 2', 'Red Dead Redemption 2', '+17', 'Équilibré'],
    ['Elden Ring', 'Elden Ring', '+0', 'Équilibré'],
    ['Overwatch 2', 'Overwatch 2', '+56', 'Ultra FPS'],
    // names from an older version, or a case mismatch, fall back to the first row
    ['Halo Infinite', 'Cyberpunk 2077', '+24', 'Équilibré'],
    ['fortnite', 'Cyberpunk 2077', '+24', 'Équilibré'],
    ['', 'Cyberpunk 2077', '+24', 'Équilibré'],
  ])('performanceGame %j shows %s, gain %s, profile %s', (performanceGame, name, gain, profile) => {
    const row = performanceRow(performanceTable, performanceGame);
    expect(row.name).toBe(name);
    expect(gainText(row)).toBe(gain);
    expect(recommendedProfile(row)).toBe(profile);
  });

  it('recommends Ultra FPS from a boost of exactly 200', () => {
    const row = performanceTable[0];
    expect(recommendedProfile({ ...row, boost: 200 })).toBe('Ultra FPS');
    expect(recommendedProfile({ ...row, boost: 199 })).toBe('Équilibré');
  });

  it('holds 24 rows with unique names', () => {
    expect(new Set(performanceTable.map((r) => r.name)).size).toBe(24);
    expect(performanceTable[11].name).toBe('Forza Horizon 5');
  });
});

describe('texts', () => {
  it.each([
    [null, '—', 'Hors ligne'],
    [45, '45 ms', 'Correct'],
    [12, '12 ms', 'Excellent'],
    [70, '70 ms', 'Élevée'],
  ])('latency %j reads %s, %s', (latency, text, grade) => {
    expect(latencyText(latency)).toBe(text);
    expect(performanceLatencyGrade(latency)).toBe(grade);
  });

  it.each([
    [10.8, '10.8 Go'],
    [5, '5.0 Go'],
  ])('ram %d reads %s', (ram, text) => {
    expect(ramText(ram)).toBe(text);
  });
});

describe('curve geometry', () => {
  it('closes the area under the after curve along the bottom edge', () => {
    const path = areaPath(afterCurve, 900, 250);
    expect(path.startsWith('M0,190 L70,171')).toBe(true);
    expect(path.endsWith('L900,42 L900,250 L0,250 Z')).toBe(true);
    expect(
      polylinePoints([
        [0, 1],
        [2, 3],
      ]),
    ).toBe('0,1 2,3');
  });
});
