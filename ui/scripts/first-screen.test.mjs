// The built page gets the first screen in its root and hides the loading card.
// Run: node --test scripts/
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { withFirstScreen } from './first-screen.mjs';

const page = '<body><div id="boot"><p>…</p></div><div id="root"></div><script src="/boot-guard.js"></script></body>';

// [case, page, markup, expected page or the error's words]
const cases = [
  [
    'puts the markup in the root and hides the card',
    page,
    '<div class="shell">x</div>',
    '<body><div id="boot" hidden><p>…</p></div><div id="root"><div class="shell">x</div></div><script src="/boot-guard.js"></script></body>',
  ],
  [
    'leaves out the picture hints of the server renderer',
    page,
    '<link rel="preload" as="image" href="/a.png"/><div class="shell"></div>',
    '<body><div id="boot" hidden><p>…</p></div><div id="root"><div class="shell"></div></div><script src="/boot-guard.js"></script></body>',
  ],
  [
    'keeps dollar signs of the markup as they are',
    page,
    '<b>$& $1</b>',
    '<body><div id="boot" hidden><p>…</p></div><div id="root"><b>$& $1</b></div><script src="/boot-guard.js"></script></body>',
  ],
  [
    'refuses a page whose root is filled already',
    page.replace('<div id="root"></div>', '<div id="root">y</div>'),
    '<b>x</b>',
    /single empty root/,
  ],
  ['refuses a page without the loading card', page.replace('<div id="boot">', '<div>'), '<b>x</b>', /loading card/],
  ['refuses an empty screen', page, ' ', /empty/],
];

for (const [name, input, markup, expected] of cases) {
  test(name, () => {
    if (expected instanceof RegExp) assert.throws(() => withFirstScreen(input, markup), expected);
    else assert.equal(withFirstScreen(input, markup), expected);
  });
}
