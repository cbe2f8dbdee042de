// The built-in game library. The rows live in gameTable.json so that the
// cover generator (ui/scripts) draws from the very same table.
import type { GameEntry } from '../../shared/entries';
import gameTable from './gameTable.json';

export { COVER_HEIGHT, COVER_WIDTH, type GameEntry } from '../../shared/entries';

export interface CatalogueRow {
  id: string;
  name: string;
  exe: string;
  otherExes?: string[];
  // Names of the game's native Linux build, recognised by the host's scan.
  linuxExes?: string[];
  accent: string;
  profile: string;
  image: string;
  glow: number[];
  highlight: number[];
}

export const catalogueRows: readonly CatalogueRow[] = gameTable;

export const gameCatalogue: readonly GameEntry[] = catalogueRows.map((row) => ({
  id: row.id,
  name: row.name,
  exe: row.exe,
  accent: row.accent,
  profile: row.profile,
  installed: false,
  image: row.image,
}));
