// Draws the product's raster pictures with ImageMagick's `convert`:
//   ui/public/nerova-sidebar-icon.png            128 × 128
//   ui/public/nerova-frameforge-logo.png         1024 × 1024
//   ui/public/nerova-frameforge-logo-original.png 1254 × 1254
//   ui/public/games/{fortnite,minecraft,roblox,valorant}.jpg  900 × 540
//   app/resources/app-icon-{16,24,32,48,64,128,256}.png
// Everything is plain geometry drawn here; the output is committed, so the
// build does not need ImageMagick. Run: node ui/scripts/draw-pictures.mjs
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const uiDir = join(dirname(fileURLToPath(import.meta.url)), '..');
const publicDir = join(uiDir, 'public');
const resourcesDir = join(uiDir, '..', 'app', 'resources');
const work = mkdtempSync(join(tmpdir(), 'nerova-pictures-'));

// No time stamps in the PNGs, so a redraw gives the same bytes.
const pngFlags = [
  '-depth',
  '8',
  '-define',
  'png:exclude-chunks=date,time,tIME',
  '+set',
  'date:create',
  '+set',
  'date:modify',
];

function convert(args) {
  execFileSync('convert', args, { stdio: ['ignore', 'ignore', 'inherit'] });
}

function boldFont() {
  const found = execFileSync('fc-match', ['-f', '%{file}', 'sans-serif:bold'], { encoding: 'utf8' }).trim();
  if (!found) throw new Error('no bold sans-serif font');
  return found;
}

const points = (list, s) => list.map(([x, y]) => `${(x * s).toFixed(1)},${(y * s).toFixed(1)}`).join(' ');

// The emblem on a 1000-unit square: a dark rounded tile, a purple glow, a
// hexagonal forge ring and an upright "N" whose diagonal is a lightning cut.
function drawLogo(size, out) {
  const s = size / 1000;
  const tile = join(work, `tile-${size}.png`);
  convert([
    '-size',
    `${size}x${size}`,
    'radial-gradient:#2a1247-#05070b',
    '(',
    '-size',
    `${size}x${size}`,
    'xc:none',
    '-fill',
    'white',
    '-draw',
    `roundrectangle 0,0 ${size - 1},${size - 1} ${220 * s},${220 * s}`,
    ')',
    '-compose',
    'CopyOpacity',
    '-composite',
    ...pngFlags,
    tile,
  ]);
  const glow = join(work, `glow-${size}.png`);
  convert([
    '-size',
    `${size}x${size}`,
    'xc:none',
    '-fill',
    '#9c2dffaa',
    '-draw',
    `circle ${500 * s},${500 * s} ${500 * s},${170 * s}`,
    '-blur',
    `0x${Math.max(1, 90 * s)}`,
    ...pngFlags,
    glow,
  ]);
  const hexOuter = [
    [500, 110],
    [838, 305],
    [838, 695],
    [500, 890],
    [162, 695],
    [162, 305],
  ];
  const hexInner = [
    [500, 170],
    [786, 335],
    [786, 665],
    [500, 830],
    [214, 665],
    [214, 335],
  ];
  const emblem = join(work, `emblem-${size}.png`);
  convert([
    '-size',
    `${size}x${size}`,
    'xc:none',
    '-fill',
    '#b63cff',
    '-draw',
    `polygon ${points(hexOuter, s)}`,
    '-fill',
    '#0b0f16',
    '-draw',
    `polygon ${points(hexInner, s)}`,
    // left and right posts of the N
    '-fill',
    'white',
    '-draw',
    `polygon ${points(
      [
        [330, 300],
        [420, 300],
        [420, 700],
        [330, 700],
      ],
      s,
    )}`,
    '-draw',
    `polygon ${points(
      [
        [580, 300],
        [670, 300],
        [670, 700],
        [580, 700],
      ],
      s,
    )}`,
    // the diagonal, broken like a spark
    '-fill',
    '#d9a6ff',
    '-draw',
    `polygon ${points(
      [
        [420, 300],
        [525, 470],
        [490, 470],
        [580, 700],
        [580, 600],
        [475, 430],
        [510, 430],
        [420, 300],
      ],
      s,
    )}`,
    '-fill',
    '#32e2a5',
    '-draw',
    `circle ${735 * s},${265 * s} ${735 * s},${(265 - 34) * s}`,
    ...pngFlags,
    emblem,
  ]);
  const ring = join(work, `ring-${size}.png`);
  convert([
    '-size',
    `${size}x${size}`,
    'xc:none',
    '-fill',
    'none',
    '-stroke',
    '#ffffff30',
    '-strokewidth',
    `${Math.max(1, 10 * s)}`,
    '-draw',
    `roundrectangle ${30 * s},${30 * s} ${970 * s},${970 * s} ${190 * s},${190 * s}`,
    ...pngFlags,
    ring,
  ]);
  convert([tile, glow, '-composite', emblem, '-composite', ring, '-composite', ...pngFlags, 'PNG32:' + out]);
}

// A 900 × 540 scene per game, in its own colours: sky, sun, ridges, a
// perspective floor and the name. No artwork of the games themselves.
function drawScene(name, style, out) {
  const [top, bottom, sun, ridgeA, ridgeB] = style.colours;
  const font = boldFont();
  const args = ['-size', '900x540', `gradient:${top}-${bottom}`, '-fill', sun, '-draw', 'circle 650,190 650,105'];
  args.push(
    '-fill',
    ridgeA,
    '-draw',
    `polygon 0,360 ${style.ridge.map(([x, y]) => `${x},${y}`).join(' ')} 900,360 900,540 0,540`,
  );
  if (style.blocks) {
    args.push('-fill', ridgeB);
    const heights = [70, 110, 90, 150, 60, 130, 100, 80, 140, 70, 120, 90, 60, 110, 150];
    heights.forEach((h, i) => args.push('-draw', `rectangle ${i * 60},${540 - h} ${i * 60 + 58},540`));
  } else {
    args.push('-fill', ridgeB, '-draw', 'polygon 0,430 180,380 360,420 560,360 760,410 900,380 900,540 0,540');
  }
  args.push('-stroke', '#ffffff22', '-strokewidth', '2');
  for (let i = 0; i <= 12; i += 1) {
    args.push('-draw', `line ${450 + (i - 6) * 30},470 ${450 + (i - 6) * 170},540`);
  }
  args.push(
    '+stroke',
    '-font',
    font,
    '-fill',
    'white',
    '-pointsize',
    '64',
    '-annotate',
    '+56+120',
    name,
    '-fill',
    '#ffffffaa',
    '-pointsize',
    '20',
    '-annotate',
    '+60+160',
    'NEROVA GAME LIBRARY',
    '-quality',
    '88',
    '-sampling-factor',
    '4:2:0',
    '-strip',
    out,
  );
  convert(args);
}

try {
  mkdirSync(join(publicDir, 'games'), { recursive: true });
  mkdirSync(resourcesDir, { recursive: true });

  drawLogo(1254, join(publicDir, 'nerova-frameforge-logo-original.png'));
  const master = join(publicDir, 'nerova-frameforge-logo-original.png');
  convert([
    master,
    '-filter',
    'Lanczos',
    '-resize',
    '1024x1024',
    ...pngFlags,
    'PNG32:' + join(publicDir, 'nerova-frameforge-logo.png'),
  ]);
  convert([
    master,
    '-filter',
    'Lanczos',
    '-resize',
    '128x128',
    ...pngFlags,
    'PNG32:' + join(publicDir, 'nerova-sidebar-icon.png'),
  ]);
  for (const size of [16, 24, 32, 48, 64, 128, 256]) {
    convert([
      master,
      '-filter',
      'Lanczos',
      '-resize',
      `${size}x${size}`,
      ...pngFlags,
      'PNG32:' + join(resourcesDir, `app-icon-${size}.png`),
    ]);
  }

  const scenes = {
    fortnite: {
      name: 'Fortnite',
      colours: ['#3b2a9e', '#0b0f22', '#ffd36b', '#5a46d6', '#241a5e'],
      ridge: [
        [120, 250],
        [260, 320],
        [420, 210],
        [600, 300],
        [760, 240],
      ],
    },
    minecraft: {
      name: 'Minecraft',
      colours: ['#5fb8ff', '#10243a', '#fff2a8', '#3f9b45', '#5b3a23'],
      ridge: [
        [150, 300],
        [300, 300],
        [300, 260],
        [480, 260],
        [480, 310],
        [700, 310],
        [700, 250],
      ],
      blocks: true,
    },
    roblox: {
      name: 'Roblox',
      colours: ['#58606e', '#0d1017', '#e6e9ef', '#8a93a2', '#3b414c'],
      ridge: [
        [200, 280],
        [200, 240],
        [380, 240],
        [380, 300],
        [620, 300],
        [620, 220],
        [800, 220],
      ],
      blocks: true,
    },
    valorant: {
      name: 'VALORANT',
      colours: ['#5c0f1c', '#0b0c12', '#ff4655', '#a52534', '#2a0b12'],
      ridge: [
        [140, 220],
        [300, 330],
        [470, 180],
        [640, 320],
        [800, 200],
      ],
    },
  };
  for (const [file, style] of Object.entries(scenes)) {
    drawScene(style.name, style, join(publicDir, 'games', `${file}.jpg`));
  }
} finally {
  rmSync(work, { recursive: true, force: true });
}
