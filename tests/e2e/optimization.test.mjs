// The Optimization Lab against the fake Windows programs: a batch of the
// recommended entries reaches the programs in catalogue order.

import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';

import { startApp, windowsBackends } from './harness.mjs';
import { allFakePrograms, clickText, homeWithPrograms, openPage, readFakeLog } from './pageFlows.mjs';

const settings = (uri) => ({ program: 'rundll32.exe', args: ['url.dll,FileProtocolHandler', uri] });
const tempScript =
  '[Console]::OutputEncoding=[System.Text.Encoding]::UTF8; $before=(Get-ChildItem -LiteralPath $env:TEMP -Force -ErrorAction SilentlyContinue | Measure-Object).Count; Get-ChildItem -LiteralPath $env:TEMP -Force -ErrorAction SilentlyContinue | Remove-Item -Force -Recurse -ErrorAction SilentlyContinue; $after=(Get-ChildItem -LiteralPath $env:TEMP -Force -ErrorAction SilentlyContinue | Measure-Object).Count; Write-Output ($before-$after)';
const adapterScript =
  "[Console]::OutputEncoding=[System.Text.Encoding]::UTF8; $a=Get-NetAdapter | Where-Object Status -eq 'Up' | Select-Object -First 1; if($a){Write-Output ($a.Name+' - '+$a.LinkSpeed)} else {exit 2}";

// What the fakes answer when a change first reads the value it replaces.
const userPlan = '381b4222-f694-41f0-9685-ff5bb260df2e';
const readableSettings = {
  NEROVA_FAKE_STDOUT_POWERCFG: `Power Scheme GUID: ${userPlan}  (Balanced)\n`,
  NEROVA_FAKE_STDOUT_REG: '\r\nHKEY_CURRENT_USER\\Software\\Microsoft\\GameBar\r\n    AllowAutoGameMode    REG_DWORD    0x0\r\n\r\n',
};
const withReadableSettings = (extra) => {
  Object.assign(process.env, readableSettings, extra);
  return () => {
    for (const key of Object.keys({ ...readableSettings, ...extra })) delete process.env[key];
  };
};

// The twenty recommended entries, in catalogue order; the journal reads the
// value a change replaces just before it.
const recommendedCalls = [
  { program: 'reg', args: ['query', 'HKCU\\Software\\Microsoft\\GameBar', '/v', 'AllowAutoGameMode'] },
  { program: 'reg', args: ['add', 'HKCU\\Software\\Microsoft\\GameBar', '/v', 'AllowAutoGameMode', '/t', 'REG_DWORD', '/d', '1', '/f'] },
  settings('ms-settings:display-advancedgraphics'),
  settings('ms-settings:display-advancedgraphics-default'),
  { program: 'powercfg', args: ['/getactivescheme'] },
  { program: 'powercfg', args: ['/setactive', 'SCHEME_MIN'] },
  { program: 'taskmgr.exe', args: [] },
  settings('ms-settings:startupapps'),
  settings('ms-settings:appsfeatures'),
  settings('ms-settings:notifications'),
  settings('ms-settings:quiethours'),
  settings('ms-settings:storagepolicies'),
  { program: 'powershell.exe', args: ['-NoProfile', '-Command', tempScript] },
  settings('ms-settings:storagesense'),
  { program: 'ipconfig', args: ['/flushdns'] },
  { program: 'powershell.exe', args: ['-NoProfile', '-Command', adapterScript] },
  settings('ms-settings:display-advanced'),
  settings('ms-settings:gaming-gamebar'),
  settings('ms-settings:gaming-gamedvr'),
  { program: 'resmon.exe', args: [] },
  { program: 'dxdiag.exe', args: [] },
  settings('ms-settings:windowsupdate'),
];

test('a batch of the recommended entries runs them in catalogue order and sums them up', async () => {
  const home = homeWithPrograms(allFakePrograms());
  const log = join(home, 'fake.log');
  const forget = withReadableSettings({ NEROVA_FAKE_LOG: log });
  const app = await startApp({ home, env: windowsBackends });
  forget();
  try {
    await openPage(app, 'Optimisation');
    await clickText(app, '.lab-toolbar button', 'Appliquer (20)');
    // 12 settings pages and 3 tools count as opened; commands and scripts do not.
    const toast = await app.waitFor(
      () => app.execute('return document.querySelector(".lab-toast")?.textContent ?? null;'),
      { what: 'batch toast', timeoutMs: 30000 },
    );
    assert.equal(toast, '20 actions réussies · 15 réglages Windows ouverts');
    // Pinned to the window's bottom-right corner, not to the page's content.
    const [right, bottom, width, height] = await app.execute(
      'const r = document.querySelector(".lab-toast").getBoundingClientRect(); return [r.right, r.bottom, innerWidth, innerHeight];',
    );
    assert.ok(right <= width && right > width - 60 && bottom <= height && bottom > height - 160, `toast at ${right},${bottom}`);
    assert.equal(await app.execute('return document.querySelector(".lab-running");'), null);
    // Tools are started and left running: each records its call in its own
    // time, so they are compared apart from the calls that were waited for.
    const isTool = (call) => call.program.endsWith('.exe') && !['rundll32.exe', 'powershell.exe'].includes(call.program);
    const recorded = await app.waitFor(() => {
      // The window asks at start whether the login entry is there; the batch's calls follow.
      const calls = readFakeLog(log).filter((call) => !(call.program === 'reg.exe' && call.args[0] === 'query'));
      return calls.length === recommendedCalls.length ? calls : null;
    }, { what: 'every call recorded' });
    assert.deepEqual(recorded.filter((call) => !isTool(call)), recommendedCalls.filter((call) => !isTool(call)));
    assert.deepEqual(
      recorded.filter(isTool).map((call) => call.program).sort(),
      recommendedCalls.filter(isTool).map((call) => call.program).sort(),
    );
    await app.screenshot('optimization-batch');
  } finally {
    await app.close();
  }
});

test('a single run shows the host’s message, and a failing program its error', async () => {
  const home = homeWithPrograms(allFakePrograms());
  const forget = withReadableSettings({ NEROVA_FAKE_EXIT_IPCONFIG: '1' });
  const app = await startApp({ home, env: windowsBackends });
  forget();
  const runCard = async (title) => {
    await app.execute(
      `const card = [...document.querySelectorAll('.lab-card')].find((c) => c.querySelector('h3').textContent === arguments[0]);
       card.querySelector('.lab-run').click(); return true;`,
      [title],
    );
    return app.waitFor(
      () => app.execute('return document.querySelector(".lab-toast")?.textContent ?? null;'),
      { what: `toast of ${title}` },
    );
  };
  try {
    await openPage(app, 'Optimisation');
    assert.equal(await runCard('Mode Jeu Windows'), 'Mode Jeu Windows activé ✓');
    // The toast goes after 3.2 s; the next run then shows its own.
    await app.waitFor(() => app.execute('return document.querySelector(".lab-toast") === null;'), { what: 'toast gone' });
    assert.equal(
      await runCard('Vider le cache DNS'),
      'Erreur — Vider le cache DNS: Commande Windows échouée: ipconfig',
    );
  } finally {
    await app.close();
  }
});
