// The lists the shared state holds and local storage keeps: the library's
// games and the optimisation profiles. Their built-in rows belong to their
// features; the shapes are shared because the store, storage and several
// pages read them.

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
  // The keeper boosts the game by itself when it starts (off when missing).
  autoBoost?: boolean;
  // The mode it boosts with; missing follows the game's profile.
  autoBoostMode?: 'performance' | 'safe';
}

// One optimization profile, as shown and as stored in "nerova_profiles".
export interface ProfileEntry {
  id: string;
  name: string;
  desc: string;
  type: string;
  fps: number;
  safe: boolean;
  restore: boolean;
}
