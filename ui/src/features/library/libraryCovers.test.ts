import { describe, expect, it } from 'vitest';
import { coverFileName, coverMonogram, coverSvg } from '../../../scripts/cover-template.mjs';
import { catalogueRows, COVER_HEIGHT, COVER_WIDTH } from './gameCatalogue';

const row = (id: string) => {
  const found = catalogueRows.find((entry) => entry.id === id);
  if (!found) throw new Error(id);
  return found;
};

function parse(svg: string): Document {
  const doc = new DOMParser().parseFromString(svg, 'image/svg+xml');
  expect(doc.getElementsByTagName('parsererror')).toHaveLength(0);
  return doc;
}

const attrs = (el: Element | null | undefined, names: string[]) =>
  Object.fromEntries(names.map((name) => [name, el?.getAttribute(name) ?? null]));

describe('coverMonogram', () => {
  it.each([
    ['Fortnite', 'F'],
    ['VALORANT', 'V'],
    ['Cyberpunk 2077', 'C2'],
    ['Counter-Strike 2', 'CS'],
    ['Call of Duty Warzone', 'CO'],
    ['ARK Survival Ascended', 'AS'],
    ['dead-by daylight', 'DB'],
    ['  Half--Life  ', 'HL'],
    ['élan vital', 'ÉV'],
  ])('%s gives %s', (name, monogram) => {
    expect(coverMonogram(name)).toBe(monogram);
  });
});

describe('coverSvg', () => {
  // Centres copied from the cover table, for a few pictures.
  it.each([
    ['fortnite', 'fortnite.svg', 'F', [88, 94], [169, 68]],
    ['cs2', 'counter-strike-2.svg', 'CS', [38, 106], [130, 77]],
    ['gta-v', 'grand-theft-auto-v.svg', 'GT', [77, 103], [107, 93]],
    ['poe2', 'path-of-exile-2.svg', 'PO', [85, 54], [115, 107]],
  ])('%s: %s', (id, file, monogram, glow, highlight) => {
    const entry = row(id);
    expect(coverFileName(entry)).toBe(file);
    const doc = parse(coverSvg(entry));
    const svg = doc.documentElement;
    expect(attrs(svg, ['width', 'height', 'viewBox'])).toEqual({ width: '320', height: '180', viewBox: '0 0 320 180' });

    const stops = Array.from(doc.getElementsByTagName('stop')).map((stop) =>
      attrs(stop, ['offset', 'stop-color', 'stop-opacity']),
    );
    expect(stops).toEqual([
      { offset: '0', 'stop-color': entry.accent, 'stop-opacity': '0.82' },
      { offset: '0.55', 'stop-color': '#101522', 'stop-opacity': null },
      { offset: '1', 'stop-color': '#070a10', 'stop-opacity': null },
    ]);
    const gradient = doc.getElementsByTagName('linearGradient')[0];
    expect(attrs(gradient, ['x1', 'y1', 'x2', 'y2'])).toEqual({ x1: '0', y1: '0', x2: '320', y2: '180' });
    expect(doc.getElementsByTagName('feGaussianBlur')[0].getAttribute('stdDeviation')).toBe('18');

    const rects = Array.from(doc.getElementsByTagName('rect')).map((r) =>
      attrs(r, ['x', 'y', 'width', 'height', 'rx', 'fill', 'stroke-opacity']),
    );
    expect(rects).toEqual([
      { x: null, y: null, width: '320', height: '180', rx: '22', fill: 'url(#bg)', 'stroke-opacity': null },
      { x: '14', y: '14', width: '292', height: '152', rx: '17', fill: 'none', 'stroke-opacity': '0.1' },
    ]);

    const circles = Array.from(doc.getElementsByTagName('circle')).map((c) =>
      attrs(c, ['cx', 'cy', 'r', 'fill', 'opacity', 'filter']),
    );
    expect(circles).toEqual([
      { cx: String(glow[0]), cy: String(glow[1]), r: '66', fill: entry.accent, opacity: '0.22', filter: 'url(#blur)' },
      {
        cx: String(highlight[0]),
        cy: String(highlight[1]),
        r: '42',
        fill: '#ffffff',
        opacity: '0.08',
        filter: 'url(#blur)',
      },
    ]);

    const hill = doc.getElementsByTagName('path')[0];
    expect(hill.getAttribute('d')).toBe('M0 144 L62 105 L120 134 L190 82 L260 123 L320 88 L320 180 L0 180 Z');
    expect(hill.getAttribute('opacity')).toBe('0.045');

    const texts = Array.from(doc.getElementsByTagName('text')).map((t) => ({
      ...attrs(t, ['x', 'y', 'font-size', 'font-weight', 'letter-spacing', 'opacity']),
      text: t.textContent,
    }));
    expect(texts).toEqual([
      {
        x: '24',
        y: '51',
        'font-size': '36',
        'font-weight': '900',
        'letter-spacing': null,
        opacity: null,
        text: monogram,
      },
      {
        x: '24',
        y: '132',
        'font-size': '18',
        'font-weight': '800',
        'letter-spacing': null,
        opacity: null,
        text: entry.name,
      },
      {
        x: '24',
        y: '153',
        'font-size': '9',
        'font-weight': '700',
        'letter-spacing': '2',
        opacity: '0.58',
        text: 'NEROVA GAME LIBRARY',
      },
    ]);
  });

  it('keeps names with markup characters as plain text', () => {
    const name = 'Tom & Jerry <"Édition">';
    const doc = parse(coverSvg({ ...row('rust'), name }));
    expect(doc.getElementsByTagName('text')[1].textContent).toBe(name);
  });
});

// The size the page reserves for a cover is the size the generator draws.
describe('cover size', () => {
  it('matches the drawn pictures', () => {
    const svg = parse(coverSvg(row('fortnite'))).documentElement;
    expect(attrs(svg, ['width', 'height'])).toEqual({ width: String(COVER_WIDTH), height: String(COVER_HEIGHT) });
  });
});
