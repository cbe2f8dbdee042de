// Writes the 32 game covers into public/game-covers/ from the catalogue table.
// Run by `npm run build` (and before the dev server), so the table stays the
// only source; the generated folder is not committed.
import { existsSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { coverFileName, coverSvg } from './cover-template.mjs';

const uiDir = join(dirname(fileURLToPath(import.meta.url)), '..');
const table = JSON.parse(readFileSync(join(uiDir, 'src', 'features', 'library', 'gameTable.json'), 'utf8'));
const outDir = join(uiDir, 'public', 'game-covers');

mkdirSync(outDir, { recursive: true });
const wanted = new Set(table.map(coverFileName));
for (const old of readdirSync(outDir)) {
  if (!wanted.has(old)) rmSync(join(outDir, old));
}
// Unchanged covers keep their time stamps, so the build does not redo work.
for (const row of table) {
  const file = join(outDir, coverFileName(row));
  const svg = coverSvg(row);
  if (!existsSync(file) || readFileSync(file, 'utf8') !== svg) writeFileSync(file, svg);
}
console.log(`game covers: ${table.length} written to public/game-covers`);
