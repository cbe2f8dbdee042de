export interface CoverRow {
  name: string;
  accent: string;
  image: string;
  glow: readonly number[];
  highlight: readonly number[];
}
export function coverMonogram(name: string): string;
export function coverFileName(row: Pick<CoverRow, 'image'>): string;
export function coverSvg(row: CoverRow): string;
