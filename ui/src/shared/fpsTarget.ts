// The FPS target's range: whole numbers from 60 to 360.

export const FPS_MIN = 60;
export const FPS_MAX = 360;

export function clampFps(value: number): number {
  if (!Number.isFinite(value)) return FPS_MIN;
  return Math.min(FPS_MAX, Math.max(FPS_MIN, Math.round(value)));
}
