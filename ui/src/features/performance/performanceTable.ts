// Reference figures "before" and "after" the boost, per game. Fixed values
// carried by the interface, not measurements; separate from the library.

export interface PerformanceEntry {
  name: string;
  exe: string;
  genre: string;
  accent: string;
  baseline: number;
  boost: number;
  latency: number;
  ram: number;
  gpu: number;
}

type Row = [string, string, string, string, number, number, number, number, number];

const rows: Row[] = [
  ['Cyberpunk 2077', 'Cyberpunk2077.exe', 'RPG / Open World', '#f7e84b', 92, 116, 14, 10.8, 96],
  ['Grand Theft Auto V', 'GTA5.exe', 'Open World', '#42d36b', 118, 144, 18, 8.9, 91],
  ['Fortnite', 'FortniteClient-Win64-Shipping.exe', 'Battle Royale', '#7b5cff', 196, 240, 12, 7.4, 88],
  ['VALORANT', 'VALORANT-Win64-Shipping.exe', 'Tactical FPS', '#ff4655', 310, 420, 9, 5.8, 62],
  ['Roblox', 'RobloxPlayerBeta.exe', 'Sandbox', '#ffffff', 180, 240, 16, 3.2, 48],
  ['Minecraft', 'MinecraftLauncher.exe', 'Sandbox', '#4caf50', 165, 215, 17, 5.1, 52],
  ['Apex Legends', 'r5apex.exe', 'Battle Royale', '#e85959', 148, 188, 15, 9.2, 94],
  ['Counter-Strike 2', 'cs2.exe', 'Competitive FPS', '#f2a34a', 238, 310, 10, 6.4, 76],
  ['Call of Duty Warzone', 'cod.exe', 'Battle Royale', '#5ba36a', 121, 154, 19, 12.2, 97],
  ['FiveM', 'FiveM.exe', 'GTA RP', '#ff8a34', 106, 135, 21, 9.6, 84],
  ['Red Dead Redemption 2', 'RDR2.exe', 'Open World', '#c83e3e', 86, 103, 20, 10.4, 98],
  ['Forza Horizon 5', 'ForzaHorizon5.exe', 'Racing', '#d84adf', 112, 134, 16, 9.8, 96],
  ['Rocket League', 'RocketLeague.exe', 'Sports', '#3b8cff', 245, 310, 11, 4.8, 66],
  ['Overwatch 2', 'Overwatch.exe', 'Hero Shooter', '#f39c42', 202, 258, 12, 6.9, 80],
  ['Rainbow Six Siege', 'RainbowSix.exe', 'Tactical FPS', '#4da4ff', 228, 286, 13, 7.1, 82],
  ['League of Legends', 'League of Legends.exe', 'MOBA', '#c99b3b', 280, 360, 15, 4.1, 46],
  ['Marvel Rivals', 'MarvelRivals.exe', 'Hero Shooter', '#d84dff', 104, 132, 17, 10.7, 95],
  ['PUBG', 'TslGame.exe', 'Battle Royale', '#f0b434', 135, 171, 18, 9.4, 91],
  ['The Finals', 'Discovery.exe', 'Arena FPS', '#ff5252', 126, 158, 14, 8.7, 93],
  ['Elden Ring', 'eldenring.exe', 'Action RPG', '#c3a76d', 60, 60, 23, 8.2, 92],
  ['Hogwarts Legacy', 'HogwartsLegacy.exe', 'Open World RPG', '#8c63d9', 83, 101, 21, 11.5, 97],
  ['Starfield', 'Starfield.exe', 'RPG', '#9ab4d0', 72, 89, 24, 12.8, 99],
  ['Battlefield 2042', 'bf2042.exe', 'FPS', '#52e2ff', 118, 149, 16, 10.1, 94],
  ['Destiny 2', 'destiny2.exe', 'Looter Shooter', '#b4c8ff', 154, 193, 15, 7.8, 88],
];

export const performanceTable: PerformanceEntry[] = rows.map(
  ([name, exe, genre, accent, baseline, boost, latency, ram, gpu]) => ({
    name,
    exe,
    genre,
    accent,
    baseline,
    boost,
    latency,
    ram,
    gpu,
  }),
);
