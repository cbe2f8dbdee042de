import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { RunningGame } from '../../shared/bridge';
import { ShellContext, type ShellApi, type ShellState } from '../../shared/shellState';
import { createFakeHost } from '../../testing/fakeHost';
import { startState } from '../../testing/fakeShell';
import DashboardPage from './DashboardPage';

afterEach(cleanup);

function renderDashboard(change: (state: ShellState) => Partial<ShellState>) {
  const start = startState();
  const state = { ...start, ...change(start) };
  const api: ShellApi = { state, update: vi.fn(), getState: () => state, invoke: createFakeHost().invoke };
  const startBoost = vi.fn(() => Promise.resolve());
  render(
    <ShellContext.Provider value={api}>
      <DashboardPage startBoost={startBoost} />
    </ShellContext.Provider>,
  );
  return { api, startBoost };
}

const text = (selector: string) => document.querySelector(selector)?.textContent ?? null;

describe('metric cards', () => {
  it.each<[number | null, string, string]>([
    [29, '29 ms', 'Excellent'],
    [30, '30 ms', 'Correct'],
    [69, '69 ms', 'Correct'],
    [70, '70 ms', 'Élevée'],
    [null, 'Hors ligne', 'Aucune réponse réseau'],
  ])('latency %s shows %s and %s', (latency, value, line) => {
    renderDashboard((s) => ({ snapshot: { ...s.snapshot, latency_ms: latency } }));
    expect(text('.metric-latency .metric-value')).toBe(value);
    expect(text('.metric-latency .metric-line')).toBe(line);
  });

  it.each([
    [true, 'DÉTECTÉ'],
    [false, 'OFF'],
  ])('hardware monitoring %s shows the GPU as %s', (hwMonitor, value) => {
    renderDashboard((s) => ({
      hwMonitor,
      snapshotMeasured: true,
      snapshot: { ...s.snapshot, gpu_name: 'Radeon RX 7800 XT' },
    }));
    expect(text('.metric-gpu .metric-value')).toBe(value);
    expect(text('.metric-gpu .metric-line')).toBe('Radeon RX 7800 XT');
  });

  // The start values are placeholders: shown while a first measure is on its
  // way, never once monitoring is off and nothing was measured.
  const cardTexts = [
    '.metric-cpu .metric-value',
    '.metric-cpu .metric-line',
    '.metric-ram .metric-value',
    '.metric-ram .metric-line',
    '.metric-gpu .metric-value',
    '.metric-gpu .metric-line',
    '.metric-latency .metric-value',
    '.metric-latency .metric-line',
    '.score-value',
    '.dashboard-footer .footer-value',
  ];
  it.each<[string, Partial<ShellState>, string[]]>([
    [
      'monitoring off, nothing measured',
      { hwMonitor: false, snapshotMeasured: false },
      ['—', '—', '—', '—', 'OFF', '—', '—', '—', '—', '—'],
    ],
    [
      'monitoring on, first answer awaited',
      { hwMonitor: true, snapshotMeasured: false },
      [
        '12%',
        'Détection...',
        '49%',
        '7.8 / 16.0 Go',
        'DÉTECTÉ',
        'Détection...',
        'Hors ligne',
        'Aucune réponse réseau',
        '91',
        '00:00:00',
      ],
    ],
    [
      'monitoring off after a measure',
      { hwMonitor: false, snapshotMeasured: true },
      [
        '12%',
        'Détection...',
        '49%',
        '7.8 / 16.0 Go',
        'OFF',
        'Détection...',
        'Hors ligne',
        'Aucune réponse réseau',
        '91',
        '00:00:00',
      ],
    ],
  ])('%s', (_label, patch, shown) => {
    renderDashboard(() => patch);
    expect(cardTexts.map(text)).toEqual(shown);
  });

  it('rounds the load and writes memory with one decimal and a point', () => {
    renderDashboard((s) => ({ snapshot: { ...s.snapshot, cpu_usage: 99.5, ram_used_gb: 31.96, ram_total_gb: 32 } }));
    expect(text('.metric-cpu .metric-value')).toBe('100%');
    expect(text('.metric-ram .metric-value')).toBe('100%');
    expect(text('.metric-ram .metric-line')).toBe('32.0 / 32.0 Go');
    expect(text('.score-value')).toBe('66');
  });

  it('keeps the bar decoration whatever the figures', () => {
    const heights = () =>
      Array.from(document.querySelectorAll<HTMLElement>('.metric-cpu .metric-bars span')).map(
        (bar) => bar.style.height,
      );
    renderDashboard(() => ({}));
    const atStart = heights();
    cleanup();
    renderDashboard((s) => ({ snapshot: { ...s.snapshot, cpu_usage: 97 } }));
    expect(heights()).toEqual(atStart);
    expect(atStart).toEqual(['18%', '22%', '20%', '29%', '25%', '37%', '34%', '48%', '39%', '58%', '52%', '74%']);
  });
});

describe('game panel and boost buttons', () => {
  const game = (exe: string, name = 'whatever', pid = 77): RunningGame => ({ name, exe, pid });

  it('shows the library entry for an executable in another letter case', () => {
    renderDashboard(() => ({ runningGame: game('fortniteclient-win64-shipping.exe') }));
    expect(text('.panel-title')).toBe('Profil de lancement');
    expect(text('.dash-game-name')).toBe('Fortnite');
    expect(text('.dash-game-exe')).toBe('fortniteclient-win64-shipping.exe · PID 77');
    expect(text('.dash-game-chips')).toContain('Compétitif');
    expect(text('.dash-game-chips')).toContain('240 FPS');
    expect(document.querySelector('.dash-game-art img')?.getAttribute('src')).toBe('/game-covers/fortnite.svg');
    const boost = screen.getByRole('button', { name: /BOOSTER FORTNITE/ }) as HTMLButtonElement;
    expect(boost.disabled).toBe(false);
    expect(screen.getByRole('button', { name: 'Booster le jeu' })).toBeTruthy();
  });

  it.each(['Booster le jeu', /BOOSTER FORTNITE/])('%s starts the boost handed in, with the shell', (name) => {
    const { api, startBoost } = renderDashboard(() => ({ runningGame: game('FortniteClient-Win64-Shipping.exe') }));
    fireEvent.click(screen.getByRole('button', { name }));
    expect(startBoost).toHaveBeenCalledExactlyOnceWith(api);
  });

  it.each<[string, RunningGame | null]>([
    ['no game runs', null],
    ['the game is not in the library', game('doom.exe', 'Doom')],
  ])('stays idle when %s', (_label, runningGame) => {
    renderDashboard(() => ({ runningGame }));
    expect(text('.panel-title')).toBe('Détection en temps réel');
    expect(text('.dash-game-name')).toBe('Aucun jeu actif');
    expect(screen.queryByRole('button', { name: 'Booster le jeu' })).toBeNull();
    expect((screen.getByRole('button', { name: /AUCUN JEU ACTIF/ }) as HTMLButtonElement).disabled).toBe(true);
  });

  it('shows the gamepad instead of a picture for an added game', () => {
    renderDashboard((s) => ({
      games: [
        { id: 'custom-1', name: 'MyGame', exe: 'MyGame.exe', accent: '#a855f7', profile: 'Équilibré', installed: true },
        ...s.games,
      ],
      runningGame: game('MyGame.exe'),
    }));
    expect(text('.dash-game-name')).toBe('MyGame');
    expect(document.querySelector('.dash-game-art img')).toBeNull();
    expect(document.querySelector('.dash-game-art svg')).not.toBeNull();
  });
});

describe('orb and footer', () => {
  it.each([
    [false, 'SYSTÈME STABLE', '100% PRÊT'],
    [true, 'BOOST ACTIF', '+ MODE JEU'],
  ])('boostActive %s reads %s / %s', (boostActive, caption, sub) => {
    renderDashboard(() => ({ boostActive }));
    expect(text('.orb-caption')).toBe(caption);
    expect(text('.orb-sub')).toBe(sub);
    expect(document.querySelector('.hero-orb-area')?.classList.contains('boosted')).toBe(boostActive);
  });

  it('counts the selected optimizations and writes the uptime', () => {
    renderDashboard((s) => ({ labSelection: ['a', 'b', 'c'], snapshot: { ...s.snapshot, uptime_minutes: 6000 } }));
    const values = Array.from(document.querySelectorAll('.footer-value')).map((node) => node.textContent);
    expect(values).toEqual(['100:00:00', '3', 'EXCELLENT', 'Surveillée', 'Automatique']);
  });
});
