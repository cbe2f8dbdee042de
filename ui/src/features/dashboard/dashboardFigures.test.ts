import { describe, expect, it } from 'vitest';
import { gigabytes, systemScore, uptimeText } from './dashboardFigures';

describe('dashboard figures', () => {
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
