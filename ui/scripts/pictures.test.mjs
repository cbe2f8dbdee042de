// The pictures served from public/ must keep the sizes and formats the host's
// file table promises; a redraw at the wrong size or format fails here.
// Run: node --test scripts/
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { dirname, join, relative } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const uiDir = join(dirname(fileURLToPath(import.meta.url)), '..');
const publicDir = join(uiDir, 'public');
const resourcesDir = join(uiDir, '..', 'app', 'resources');
const pngSignature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

function pictureSize(bytes) {
  if (bytes.subarray(0, 8).equals(pngSignature)) {
    return { format: 'png', width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20) };
  }
  if (bytes[0] === 0xff && bytes[1] === 0xd8) {
    for (let at = 2; at + 9 < bytes.length; at += 2 + bytes.readUInt16BE(at + 2)) {
      const marker = bytes[at + 1];
      if (marker >= 0xc0 && marker <= 0xc2) {
        return { format: 'jpeg', width: bytes.readUInt16BE(at + 7), height: bytes.readUInt16BE(at + 5) };
      }
    }
  }
  return { format: 'unknown', width: 0, height: 0 };
}

const filesUnder = (dir) =>
  readdirSync(dir, { withFileTypes: true }).flatMap((entry) =>
    entry.isDirectory() ? filesUnder(join(dir, entry.name)) : [join(dir, entry.name)],
  );

const served = [
  ['nerova-sidebar-icon.png', 'png', 128, 128],
  ['nerova-frameforge-logo.png', 'png', 1024, 1024],
  ['nerova-frameforge-logo-original.png', 'png', 1254, 1254],
  ['games/fortnite.jpg', 'jpeg', 900, 540],
  ['games/minecraft.jpg', 'jpeg', 900, 540],
  ['games/roblox.jpg', 'jpeg', 900, 540],
  ['games/valorant.jpg', 'jpeg', 900, 540],
];

test('served pictures keep their format and size', () => {
  for (const [file, format, width, height] of served) {
    assert.deepEqual(pictureSize(readFileSync(join(publicDir, file))), { format, width, height }, file);
  }
});

// The start page's guard, loaded as it is before the interface's module.
const scripts = ['boot-guard.js'];

test('public/ holds only these pictures and scripts besides the generated covers', () => {
  const present = filesUnder(publicDir)
    .map((file) => relative(publicDir, file).split('\\').join('/'))
    .filter((file) => !file.startsWith('game-covers/'))
    .sort();
  assert.deepEqual(present, [...served.map(([file]) => file), ...scripts].sort());
});

test('window icons are square PNGs of their size', () => {
  for (const size of [16, 24, 32, 48, 64, 128, 256]) {
    const file = `app-icon-${size}.png`;
    assert.deepEqual(
      pictureSize(readFileSync(join(resourcesDir, file))),
      { format: 'png', width: size, height: size },
      file,
    );
  }
});
