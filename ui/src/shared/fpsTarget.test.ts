import { describe, expect, it } from 'vitest';
import { clampFps } from './fpsTarget';

describe('clampFps', () => {
  it.each([
    [240, 240],
    [59, 60],
    [400, 360],
    [120.6, 121],
    [Number.NaN, 60],
  ])('%d becomes %d', (value, expected) => {
    expect(clampFps(value)).toBe(expected);
  });
});
