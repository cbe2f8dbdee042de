// The performance page shows the sessions the keeper measured: a fake game's
// sessions with and without the boost, as the keeper writes them in the data
// folder, read when the page opens, each game with its verdict. Chromium's
// host (the development tool's session) keeps no data folder: there the page
// says that nothing was measured yet.
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { engine, makeHome, startApp, waitFor } from './harness.mjs';

const minuteMs = 60_000;
const minuteNs = 60e9;

// A session of four minutes whose game waits `share` of its runnable time.
function sessionLine(start, boosted, share) {
  const samples = [];
  for (let i = 0; i <= 4; i += 1) {
    samples.push({
      at: start + i * minuteMs,
      runNs: Math.round(i * minuteNs * (1 - share)),
      waitNs: Math.round(i * minuteNs * share),
      forcedSwitches: i * 40,
    });
  }
  return JSON.stringify({
    game: 'Jeu de test',
    exe: 'jeu-de-test.exe',
    start,
    end: start + 4 * minuteMs,
    boosted,
    mode: boosted ? 'performance' : '',
    origin: boosted ? 'manual' : '',
    samples,
  });
}

let app;
before(async () => {
  const home = makeHome();
  const data = join(home, 'data', 'nerova-frameforge');
  mkdirSync(data, { recursive: true });
  const start = Date.UTC(2026, 11, 18, 20, 0, 0);
  writeFileSync(
    join(data, 'sessions.jsonl'),
    [
      sessionLine(start, false, 0.4),
      sessionLine(start + 3_600_000, false, 0.42),
      sessionLine(start + 7_200_000, true, 0.2),
      sessionLine(start + 10_800_000, true, 0.22),
    ].join('\n') + '\n',
  );
  app = await startApp({ home });
  await waitFor(
    () => app.execute('return document.getElementById("boot") === null && !!document.querySelector(".page")'),
    {
      what: 'the interface',
    },
  );
});
after(async () => {
  await app?.close();
});

const openPerformancePage = async () => {
  await app.resizeTo(1050, 700);
  const buttons = await app.findAll('.sidebar-nav .nav-item');
  await app.click(buttons[4]);
  await waitFor(() => app.execute('return !!document.querySelector(".perf-sessions")'), { what: 'the sessions' });
};

test(
  'the performance page shows the measured sessions and their verdict above the reference table',
  {
    skip: engine === 'chromium' && 'the development tool keeps no data folder',
  },
  async () => {
    await openPerformancePage();
    await waitFor(() => app.execute('return !!document.querySelector(".sessions-game")'), { what: 'a game' });
    const shown = await app.execute(`
    const card = document.querySelector('.sessions-game');
    return {
      game: card.querySelector('strong').textContent,
      verdict: card.querySelector('.sessions-verdict').textContent,
      bars: card.querySelectorAll('.sessions-bar').length,
      boosted: card.querySelectorAll('.sessions-bar-boosted').length,
      rows: card.querySelectorAll('.sessions-list li').length,
      above: !!(document.querySelector('.perf-sessions').compareDocumentPosition(document.querySelector('.perf-selector')) &
        Node.DOCUMENT_POSITION_FOLLOWING),
    };`);
    assert.equal(shown.game, 'Jeu de test');
    assert.match(shown.verdict, /^Effet mesuré : −4\d % d'attente processeur \(±\d+ %\) sur 4 sessions$/);
    assert.deepEqual([shown.bars, shown.boosted, shown.rows, shown.above], [4, 2, 4, true]);
    await app.screenshot('sessions-performance-page');
  },
);

test('without measured sessions the page says so', { skip: engine !== 'chromium' && 'seeded above' }, async () => {
  await openPerformancePage();
  await waitFor(() => app.execute('return !!document.querySelector(".perf-sessions-empty")'), {
    what: 'the empty word',
  });
  assert.match(
    await app.execute('return document.querySelector(".perf-sessions-empty").textContent'),
    /^Aucune session mesurée pour l’instant/,
  );
  await app.screenshot('sessions-performance-page');
});
