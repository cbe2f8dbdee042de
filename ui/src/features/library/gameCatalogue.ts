// The built-in game library. The rows live in gameTable.json so that the
// cover generator (ui/scripts) draws from the very same table.
import gameTable from './gameTable.json';

// The pixel size the cover generator draws at: pictures take their place
// before they are decoded, and are decoded off the page's thread.
export const COVER_WIDTH = 320;
export const COVER_HEIGHT = 180;

// One game of the library, as shown and as stored in "nerova_games".
export interface GameEntry {
  id: string;
  name: string;
  exe: string;
  accent: string;
  profile: string;
  installed: boolean;
  image?: string;
}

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
