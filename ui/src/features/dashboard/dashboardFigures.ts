// Figures of the dashboard, computed from the snapshot at each render.

// Halves round upward; the tiny snap first keeps 0.1-step float noise
// (x.4999999) from rounding the wrong way.
function roundHalfUp(value: number): number {
  return Math.round(Number(value.toFixed(9)));
}

export function systemScore(cpuUsage: number, ramPercentValue: number): number {
  const raw = roundHalfUp(100 - cpuUsage * 0.22 - ramPercentValue * 0.12);
  return Math.min(100, Math.max(0, raw));
}

function twoDigits(value: number): string {
  return String(value).padStart(2, '0');
}

// Hours grow past two digits when needed; seconds are always ":00".
export function uptimeText(minutes: number): string {
  const whole = Math.max(0, Math.floor(minutes));
  return `${twoDigits(Math.floor(whole / 60))}:${twoDigits(whole % 60)}:00`;
}

// Gigabytes with one decimal and a point, as "7.8".
export function gigabytes(value: number): string {
  return value.toFixed(1);
}

export function percentText(value: number): string {
  return `${Math.round(value)}%`;
}
