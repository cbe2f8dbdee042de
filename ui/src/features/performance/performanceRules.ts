// Pure rules of the performance page.

import { latencyGrade } from '../../shared/derivedValues';
import type { PerformanceEntry } from './performanceTable';

export const ULTRA_PROFILE_THRESHOLD = 200;

// A stored name that matches no row (an older version's game, say) shows the
// first row.
export function performanceRow(table: readonly PerformanceEntry[], performanceGame: string): PerformanceEntry {
  return table.find((row) => row.name === performanceGame) ?? table[0];
}

export function gainText(row: PerformanceEntry): string {
  return `+${row.boost - row.baseline}`;
}

export function recommendedProfile(row: PerformanceEntry): string {
  return row.boost >= ULTRA_PROFILE_THRESHOLD ? 'Ultra FPS' : 'Équilibré';
}

export function latencyText(latencyMs: number | null): string {
  return latencyMs === null ? '—' : `${latencyMs} ms`;
}

export function ramText(ram: number): string {
  return `${ram.toFixed(1)} Go`;
}

// Points of the two curves, seven to a line.
// prettier-ignore
export const beforeCurve: ReadonlyArray<readonly [number, number]> = [
  [0, 205], [70, 197], [140, 202], [210, 182], [280, 190], [350, 171], [420, 176],
  [490, 155], [560, 166], [630, 147], [700, 153], [770, 136], [840, 144], [900, 128],
];

// prettier-ignore
export const afterCurve: ReadonlyArray<readonly [number, number]> = [
  [0, 190], [70, 171], [140, 179], [210, 151], [280, 158], [350, 126], [420, 137],
  [490, 103], [560, 115], [630, 86], [700, 94], [770, 62], [840, 73], [900, 42],
];

export function polylinePoints(points: ReadonlyArray<readonly [number, number]>): string {
  return points.map(([x, y]) => `${x},${y}`).join(' ');
}

// The area under a curve, closed along the bottom edge of the canvas.
export function areaPath(points: ReadonlyArray<readonly [number, number]>, width: number, height: number): string {
  const line = points.map(([x, y], i) => `${i === 0 ? 'M' : 'L'}${x},${y}`).join(' ');
  return `${line} L${width},${height} L0,${height} Z`;
}

export function performanceLatencyGrade(latencyMs: number | null): string {
  return latencyMs === null ? 'Hors ligne' : latencyGrade(latencyMs);
}
