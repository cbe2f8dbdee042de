// The shell and the dashboard in the real window: start values, live figures
// of this machine, the stored preferences, navigation and a detected game.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { copyFileSync, mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { startApp, waitFor } from './harness.mjs';

const textOf = (app, css) =>
  app.execute('const node = document.querySelector(arguments[0]); return node ? node.textContent : null;', [css]);

const booted = (app) =>
  waitFor(() => app.execute('return document.getElementById("boot") === null && !!document.querySelector(".page")'), {
    what: 'the interface',
  });

let app;
before(async () => {
  app = await startApp();
  await booted(app);
});
after(async () => {
  await app?.close();
});

test('first start: the dashboard fills with this machine\'s figures', async () => {
  assert.equal(await textOf(app, '.topbar-title'), 'Centre de performance');
  const answer = await app.invoke('monitoring_state', { includeSnapshot: true, includeGame: false });
  assert.ok(answer.ok, `monitoring_state failed: ${answer.error}`);
  const snapshot = answer.value.snapshot;
  await waitFor(async () => (await textOf(app, '.metric-cpu .metric-line')) === snapshot.cpu_name, {
    what: 'the processor name',
  });
  assert.equal(await textOf(app, '.metric-gpu .metric-line'), snapshot.gpu_name);
  assert.match(await textOf(app, '.metric-ram .metric-line'), new RegExp(` / ${snapshot.ram_total_gb.toFixed(1)} Go$`));
  assert.match(await textOf(app, '.metric-cpu .metric-value'), /^\d{1,3}%$/);

  const uptimeMinutes = Math.floor(Number(readFileSync('/proc/uptime', 'utf8').split(' ')[0]) / 60);
  const [hours, minutes] = (await textOf(app, '.dashboard-footer .footer-value')).split(':').map(Number);
  assert.ok(hours * 60 + minutes <= uptimeMinutes && hours * 60 + minutes >= uptimeMinutes - 2, 'uptime of this machine');
});

test('first start stores the eight preferences and lists', async () => {
  const stored = await app.execute(`
    const out = {};
    for (let i = 0; i < localStorage.length; i += 1) {
      const key = localStorage.key(i);
      if (key.startsWith('nerova_')) out[key] = localStorage.getItem(key);
    }
    return out;`);
  assert.deepEqual(Object.keys(stored).sort(), [
    'nerova_auto_boost', 'nerova_auto_detect', 'nerova_auto_restore', 'nerova_games', 'nerova_hw_monitor',
    'nerova_perf_game', 'nerova_profiles', 'nerova_start_windows',
  ]);
  assert.equal(JSON.parse(stored.nerova_games).length, 32);
  assert.equal(JSON.parse(stored.nerova_games)[0].name, 'Fortnite');
  assert.equal(JSON.parse(stored.nerova_profiles).length, 4);
  assert.deepEqual(
    [stored.nerova_perf_game, stored.nerova_auto_restore, stored.nerova_auto_detect, stored.nerova_hw_monitor, stored.nerova_start_windows, stored.nerova_auto_boost],
    ['Cyberpunk 2077', '1', '1', '1', '0', '1'],
  );
});

test('the sidebar reaches all six pages', async () => {
  const pages = [
    ['optimization', 'Optimization Lab'],
    ['games', 'Bibliothèque de jeux'],
    ['profiles', 'Profils d’optimisation'],
    ['analytics', 'Analyse des performances'],
    ['settings', 'Paramètres'],
    ['dashboard', 'Centre de performance'],
  ];
  const order = ['dashboard', 'optimization', 'games', 'profiles', 'analytics', 'settings'];
  const buttons = await app.findAll('.sidebar-nav .nav-item');
  assert.equal(buttons.length, 6);
  for (const [id, title] of pages) {
    await app.click(buttons[order.indexOf(id)]);
    await waitFor(() => app.execute('return !!document.querySelector(arguments[0])', [`section.page-${id}`]), {
      what: `page ${id}`,
    });
    assert.equal(await textOf(app, '.topbar-title'), title);
    assert.equal(await app.execute('return document.querySelectorAll("section.page").length'), 1);
    assert.equal(await textOf(app, '.nav-item.active span'), await app.text(buttons[order.indexOf(id)]));
  }
});

test('every page fits 1280 × 820 and 1050 × 700 without sideways overflow', async () => {
  const order = ['dashboard', 'optimization', 'games', 'profiles', 'analytics', 'settings'];
  const buttons = await app.findAll('.sidebar-nav .nav-item');
  for (const [width, height] of [[1280, 820], [1050, 700]]) {
    await app.resizeTo(width, height);
    for (const id of order) {
      await app.click(buttons[order.indexOf(id)]);
      await waitFor(() => app.execute('return !!document.querySelector(arguments[0])', [`section.page-${id}`]), {
        what: `page ${id}`,
      });
      const overflow = await app.execute(
        'const main = document.querySelector(".shell-main"); return main.scrollWidth - main.clientWidth;',
      );
      assert.equal(overflow, 0, `${id}: no sideways overflow at ${width} x ${height}`);
      await app.screenshot(`page-${id}-${width}x${height}`);
    }
  }
  await app.resizeTo(1280, 820);
  await app.click(buttons[0]);
});

test('a running process named like a known game shows on the dashboard', async () => {
  // The scan names a process after the file name of its argv[0].
  const gameDir = join(app.home, 'games');
  mkdirSync(gameDir, { recursive: true });
  const fakeGame = join(gameDir, 'cs2.exe');
  copyFileSync('/usr/bin/sleep', fakeGame);
  const game = spawn(fakeGame, ['120'], { stdio: 'ignore' });
  try {
    // Within one poll (5 s) and the time the scan takes.
    await waitFor(async () => (await textOf(app, '.dash-game-name')) === 'Counter-Strike 2', {
      what: 'the detected game',
      timeoutMs: 15000,
    });
    assert.equal(await textOf(app, '.dash-game-exe'), `cs2.exe · PID ${game.pid}`);
    assert.equal(await textOf(app, '.status-game'), 'Jeu : Counter-Strike 2');
    assert.match(await textOf(app, '.boost-button'), /BOOSTER COUNTER-STRIKE 2$/);
    assert.equal(await app.execute('return document.querySelector(".boost-button").disabled'), false);

    for (const [width, height] of [[1280, 820], [1050, 700]]) {
      await app.resizeTo(width, height);
      const overflow = await app.execute(
        'const main = document.querySelector(".shell-main"); return main.scrollWidth - main.clientWidth;',
      );
      assert.equal(overflow, 0, `no sideways overflow at ${width} x ${height}`);
      await app.screenshot(`dashboard-${width}x${height}`);
    }
  } finally {
    game.kill();
  }
  await waitFor(async () => (await textOf(app, '.dash-game-name')) === 'Aucun jeu actif', {
    what: 'the game gone',
    timeoutMs: 12000,
  });
});

test('with both monitoring preferences off from the start no figure shows as measured', async () => {
  await app.setLocalStorage('nerova_hw_monitor', '0');
  await app.setLocalStorage('nerova_auto_detect', '0');
  const home = app.home;
  await app.close();
  app = await startApp({ home });
  await booted(app);
  const shown = {};
  for (const css of [
    '.metric-cpu .metric-value', '.metric-cpu .metric-line', '.metric-ram .metric-value', '.metric-ram .metric-line',
    '.metric-gpu .metric-value', '.metric-gpu .metric-line', '.metric-latency .metric-value', '.metric-latency .metric-line',
    '.score-value', '.dashboard-footer .footer-value',
  ]) {
    shown[css] = await textOf(app, css);
  }
  assert.deepEqual(Object.values(shown), [
    '—', '—', '—', '—', 'OFF', '—', '—', '—', '—', '—',
  ]);
  assert.equal(await app.getLocalStorage('nerova_hw_monitor'), '0');
});
