// The one template every built-in game cover is drawn from (320 × 180).
// Shared by the build-time generator and the interface's tests.

const escapeXml = (text) =>
  text.replace(/[&<>"']/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&apos;' })[c]);

// First letters of the first two words; words are split at blanks and hyphens.
export function coverMonogram(name) {
  return name
    .split(/[\s-]+/)
    .filter((word) => word.length > 0)
    .slice(0, 2)
    .map((word) => Array.from(word)[0].toUpperCase())
    .join('');
}

// The file name under /game-covers/ that the row's image points to.
export function coverFileName(row) {
  return row.image.slice(row.image.lastIndexOf('/') + 1);
}

export function coverSvg(row) {
  const [gx, gy] = row.glow;
  const [hx, hy] = row.highlight;
  const accent = escapeXml(row.accent);
  return `<svg xmlns="http://www.w3.org/2000/svg" width="320" height="180" viewBox="0 0 320 180">
  <defs>
    <linearGradient id="bg" x1="0" y1="0" x2="320" y2="180" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="${accent}" stop-opacity="0.82"/>
      <stop offset="0.55" stop-color="#101522"/>
      <stop offset="1" stop-color="#070a10"/>
    </linearGradient>
    <filter id="blur" x="-60%" y="-60%" width="220%" height="220%">
      <feGaussianBlur stdDeviation="18"/>
    </filter>
  </defs>
  <rect width="320" height="180" rx="22" fill="url(#bg)"/>
  <circle cx="${gx}" cy="${gy}" r="66" fill="${accent}" opacity="0.22" filter="url(#blur)"/>
  <circle cx="${hx}" cy="${hy}" r="42" fill="#ffffff" opacity="0.08" filter="url(#blur)"/>
  <path d="M0 144 L62 105 L120 134 L190 82 L260 123 L320 88 L320 180 L0 180 Z" fill="#ffffff" opacity="0.045"/>
  <rect x="14" y="14" width="292" height="152" rx="17" fill="none" stroke="#ffffff" stroke-opacity="0.1"/>
  <g font-family="Segoe UI, Arial, sans-serif" fill="#ffffff" text-anchor="start">
    <text x="24" y="51" font-size="36" font-weight="900">${escapeXml(coverMonogram(row.name))}</text>
    <text x="24" y="132" font-size="18" font-weight="800">${escapeXml(row.name)}</text>
    <text x="24" y="153" font-size="9" font-weight="700" letter-spacing="2" opacity="0.58">NEROVA GAME LIBRARY</text>
  </g>
</svg>
`;
}
