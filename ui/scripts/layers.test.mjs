// The interface's layer rule (eslint.config.js) must fire on a breach: each
// case lints a file as if it stood at that place in src/ and expects the
// rules named, or none.
// Run: node --test scripts/
import assert from 'node:assert/strict';
import { dirname, join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { ESLint } from 'eslint';

const uiDir = join(dirname(fileURLToPath(import.meta.url)), '..');
const eslint = new ESLint({ cwd: uiDir });

async function firedRules(place, code) {
  const [result] = await eslint.lintText(code, { filePath: join(uiDir, place) });
  return result.messages.map((message) => message.ruleId ?? message.message);
}

const restricted = 'import-x/no-restricted-paths';

// [where the file stands, what it imports, rules expected to fire]
const cases = [
  ['src/features/lab/breach.ts', "../library/gameCatalogue'", [restricted]],
  ['src/features/dashboard/breach.tsx', "../boost/boost'", [restricted]],
  ['src/features/boost/breach.ts', "../../app/InterfaceShell'", [restricted]],
  ['src/features/lab/breach.test.ts', "../profiles/defaultProfiles'", [restricted]],
  ['src/features/lab/breach.ts', "../../testing/fakeHost'", [restricted]],
  ['src/shared/breach.ts', "../features/library/gameCatalogue'", [restricted]],
  ['src/shared/breach.ts', "../app/navigation'", [restricted]],
  ['src/features/lab/allowed.ts', "../../shared/store'", []],
  ['src/features/lab/allowed.ts', "./labRules'", []],
  ['src/features/lab/allowed.test.ts', "../../testing/fakeHost'", []],
  ['src/app/allowed.ts', "../features/library/gameCatalogue'", []],
  ['src/testing/allowed.ts', "../app/initialState'", []],
];

for (const [place, imported, expected] of cases) {
  test(`${place} importing '${imported} fires ${expected.join(', ') || 'nothing'}`, async () => {
    const code = `import * as imported from '${imported};\nexport const kept = imported;\n`;
    assert.deepEqual(await firedRules(place, code), expected);
  });
}

for (const fixture of ['cycle', 'typeCycle']) {
  test(`an import cycle (${fixture}) fails the lint`, async () => {
    const linter = new ESLint({ cwd: uiDir, ignore: false });
    const [result] = await linter.lintFiles([join(uiDir, `scripts/fixtures/${fixture}/first.ts`)]);
    assert.deepEqual(
      result.messages.map((message) => message.ruleId),
      ['import-x/no-cycle'],
    );
  });
}

const hostCall = 'no-restricted-syntax';

// [where the file stands, its code, rules expected to fire]
const callSites = [
  [
    'src/features/lab/breach.ts',
    "export const run = (api) => api.invoke('run_optimization', { action: 'x' });",
    [hostCall],
  ],
  [
    'src/app/breach.tsx',
    "import { invoke } from '../shared/bridge';\nexport const go = () => invoke('restart_app', {});",
    [hostCall],
  ],
  ['src/shared/breach.ts', "export const ask = ({ invoke }) => invoke('boost_state', {});", [hostCall]],
  ['src/shared/host/allowed.ts', "export const ask = (host) => host.invoke('boost_state', {});", []],
  ['src/features/lab/allowed.test.ts', "export const ask = (api) => api.invoke('boost_state', {});", []],
];

for (const [place, code, expected] of callSites) {
  test(`a host call in ${place} fires ${expected.join(', ') || 'nothing'}`, async () => {
    assert.deepEqual(await firedRules(place, code), expected);
  });
}
