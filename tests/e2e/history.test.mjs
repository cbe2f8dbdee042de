// The way back, in the real window with the Windows programs faked: the
// Lab's Restaurer ends the boost and gives back the user's own plan, and the
// Historique section of Paramètres lists the changes and undoes one; a start-up
// recovery that hangs leaves the window free to open.

import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { gtkWindowOnly, startApp, windowsBackends } from './harness.mjs';
import {
  allFakePrograms, clickText, homeWithPrograms, openPage, readFakeLog, startFakeGame, withEnvironment,
} from './pageFlows.mjs';

// A plan of the user's own, neither Balanced nor High performance.
const userPlan = '5f1c2a7e-93d4-4b8a-a6e2-0c9d7b31e4f8';
const gameExe = 'FortniteClient-Win64-Shipping.exe';

const orbCaption = (app) => app.execute('return document.querySelector(".orb-caption")?.textContent ?? null;');
// The plan the fake powercfg was last told to make active.
const activePlan = (log) =>
  readFakeLog(log)
    .filter((call) => call.program === 'powercfg' && call.args[0] === '/setactive')
    .map((call) => call.args[1])
    .at(-1) ?? null;

// Whichever known game the host sees first: ours runs, and a machine shared
// with other test runs may show theirs before it.
async function boostDetectedGame(app) {
  const button = await app.waitFor(
    async () => {
      const found = await app.find('.boost-button');
      return (await app.text(found)).includes('BOOSTER ') ? found : null;
    },
    { what: 'the detected game on the boost button', timeoutMs: 20000 },
  );
  await app.click(button);
  await app.waitFor(async () => (await orbCaption(app)) === 'BOOST ACTIF', { what: 'BOOST ACTIF', timeoutMs: 20000 });
}

// Leaves "Plan Hautes performances" alone in the selection and applies it.
const toastGone = (app) =>
  app.waitFor(() => app.execute('return document.querySelector(".lab-toast") === null;'), { what: 'toast gone' });

async function applyHighPerformanceAlone(app) {
  await openPage(app, 'Optimisation');
  // The last run's toast may still show; this run's must not be mistaken for it.
  await toastGone(app);
  await app.execute(`
    for (const button of document.querySelectorAll('.lab-card:not([data-id="high_perf"]) .lab-select[aria-pressed="true"]')) button.click();
    return true;`);
  await clickText(app, '.lab-toolbar button', 'Appliquer (1)');
  const toast = await app.waitFor(
    () => app.execute('return document.querySelector(".lab-toast")?.textContent ?? null;'),
    { what: 'the batch toast', timeoutMs: 20000 },
  );
  assert.equal(toast, '1 action réussie');
  await toastGone(app);
}

// Each row of the history: its id, what it did, its state chip and whether it offers Annuler.
const historyRows = (app) =>
  app.execute(`return [...document.querySelectorAll('.history-row')].map((row) => ({
    id: row.dataset.id,
    what: row.querySelector('strong').textContent,
    state: row.querySelector('.history-chip').textContent,
    undo: row.querySelector('.history-undo') !== null,
  }));`);

test('Restaurer gives back the user’s own plan and ends the boost; Historique undoes a Lab change', async () => {
  const home = homeWithPrograms(allFakePrograms());
  const log = join(home, 'calls.log');
  const game = startFakeGame(gameExe);
  try {
    await withEnvironment(
      { NEROVA_FAKE_LOG: log, NEROVA_FAKE_STDOUT_POWERCFG: `Power Scheme GUID: ${userPlan}  (Mon plan)\n` },
      async () => {
        const app = await startApp({ home, env: windowsBackends });
        try {
          await app.waitFor(() => app.execute('return document.getElementById("boot") === null'), { what: 'boot hook' });
          await boostDetectedGame(app);
          await applyHighPerformanceAlone(app);
          assert.equal(activePlan(log), 'SCHEME_MIN');

          await clickText(app, '.lab-toolbar button', 'Restaurer');
          const toast = await app.waitFor(
            () => app.execute('return document.querySelector(".lab-toast")?.textContent ?? null;'),
            { what: 'the restore toast', timeoutMs: 20000 },
          );
          assert.equal(toast, 'Réglages sûrs restaurés ✓');
          assert.equal(activePlan(log), userPlan);
          await openPage(app, 'Dashboard');
          await app.waitFor(async () => (await orbCaption(app)) === 'SYSTÈME STABLE', { what: 'SYSTÈME STABLE' });
          assert.equal((await app.invoke('boost_state', {})).value?.active, false);

          // A second change, left in force, to undo from the history.
          await applyHighPerformanceAlone(app);
          assert.equal(activePlan(log), 'SCHEME_MIN');
          await openPage(app, 'Paramètres');
          const rows = await app.waitFor(async () => {
            const found = await historyRows(app);
            return found.some((row) => row.undo) ? found : null;
          }, { what: 'a change to undo in the history' });
          // The restored one is listed as undone, and nothing else of the Lab's is in force.
          assert.ok(rows.some((row) => row.state === 'Annulée'), JSON.stringify(rows));
          const newest = rows.find((row) => row.undo);
          assert.equal(newest.state, 'En vigueur');
          assert.equal(rows.filter((row) => row.undo).length, 1, JSON.stringify(rows));

          await app.execute(
            'document.querySelector(`.history-row[data-id="${arguments[0]}"] .history-undo`).click(); return true;',
            [newest.id],
          );
          await app.waitFor(async () => {
            const row = (await historyRows(app)).find((candidate) => candidate.id === newest.id);
            return row?.state === 'Annulée' && !row.undo;
          }, { what: 'the change listed as undone' });
          assert.equal(activePlan(log), userPlan);
          assert.equal(
            await app.execute('return document.querySelector(".history-message")?.textContent ?? null;'),
            'Modification annulée ✓',
          );
          await app.execute('document.querySelector(".history-card").scrollIntoView(); return true;');
          await app.screenshot('history-undone');
        } finally {
          await app.close();
        }
      },
    );
  } finally {
    await game.stop();
  }
});

// What a run killed mid-switch leaves: the change line only.
const interruptedSwitch = {
  line: 'change', id: '1700000000000-4242-1', session: '1700000000000-4242', time: 1700000000000,
  kind: 'power_plan', origin: 'lab', key: '', before: userPlan, after: 'SCHEME_MIN',
};

test('a start-up recovery whose powercfg hangs never keeps the window from opening', { skip: gtkWindowOnly }, async () => {
  const home = homeWithPrograms(allFakePrograms());
  const folder = join(home, 'data', 'nerova-frameforge');
  mkdirSync(folder, { recursive: true });
  writeFileSync(join(folder, 'changes.jsonl'), `${JSON.stringify(interruptedSwitch)}\n`);
  await withEnvironment(
    { NEROVA_FAKE_LOG: join(home, 'calls.log'), NEROVA_FAKE_STAY_POWERCFG: '60' },
    async () => {
      const app = await startApp({ home, env: windowsBackends });
      try {
        // Well within the 60 s the switch hangs.
        await app.waitFor(() => app.execute('return document.getElementById("boot") === null'), { what: 'boot hook' });
        await openPage(app, 'Paramètres');
        const rows = await app.waitFor(async () => {
          const found = await historyRows(app);
          return found.length > 0 ? found : null;
        }, { what: 'the interrupted change in the history' });
        assert.equal(rows[0].id, interruptedSwitch.id);
        assert.equal(rows[0].state, 'Interrompue', 'the switch back hangs, so it is still to give back');
      } finally {
        await app.close();
      }
    },
  );
});
