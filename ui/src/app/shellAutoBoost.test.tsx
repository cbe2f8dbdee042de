import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { BoostStatus } from '../shared/bridge';
import { autoBoostSettleMs } from '../shared/host/autoBoost';
import { pollIntervalMs } from '../shared/host/monitoring';
import { createFakeHost, createMemoryStorage, type HostHandlers } from '../testing/fakeHost';
import { eagerPages } from '../testing/eagerPages';
import InterfaceShell from './InterfaceShell';

const launchOption = '/opt/nerova/nerova_keeper --run -- %command%';

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

async function openShell(handlers: HostHandlers, page?: RegExp) {
  const host = createFakeHost({ monitoring_state: () => ({ snapshot: null, running_game: null }), ...handlers });
  const storage = createMemoryStorage();
  render(<InterfaceShell pages={eagerPages} invoke={host.invoke} storage={storage} />);
  await act(async () => {});
  if (page) fireEvent.click(screen.getByRole('button', { name: page }));
  await act(async () => {});
  return { host, storage };
}

const settle = () =>
  act(async () => {
    await vi.advanceTimersByTimeAsync(autoBoostSettleMs);
  });

const cardOf = (name: string) =>
  Array.from(document.querySelectorAll<HTMLElement>('.game-tile')).find(
    (tile) => tile.querySelector('.game-name')?.textContent === name,
  ) as HTMLElement;

describe('a game’s automatic boost in the library', () => {
  it('is stored with the game and handed to the host in the chosen mode', async () => {
    const { host, storage } = await openShell(
      { set_auto_boost: () => 'Boost automatique prêt.', boost_state: () => ({ active: false, watching: [] }) },
      /^Jeux$/,
    );
    expect(host.callsOf('set_auto_boost').map((call) => call.args)).toEqual([{ enabled: true, games: [] }]);

    const elden = cardOf('Elden Ring');
    expect(within(elden).queryByRole('group')).toBeNull();
    fireEvent.click(within(elden).getByRole('switch', { name: 'Boost automatique — Elden Ring' }));
    // Its profile, Qualité, is a safe one.
    const pressed = () =>
      within(cardOf('Elden Ring'))
        .getAllByRole('button', { pressed: true })
        .map((button) => button.textContent);
    expect(pressed()).toEqual(['Mode sûr']);
    fireEvent.click(within(cardOf('Elden Ring')).getByRole('button', { name: 'Mode performance' }));
    expect(pressed()).toEqual(['Mode performance']);
    await settle();

    expect(host.callsOf('set_auto_boost').map((call) => call.args)).toEqual([
      { enabled: true, games: [] },
      { enabled: true, games: [{ name: 'Elden Ring', exe: 'eldenring.exe', mode: 'performance' }] },
    ]);
    const stored = JSON.parse(storage.values.get('nerova_games') ?? '[]') as Record<string, unknown>[];
    expect(stored.filter((game) => game.autoBoost)).toEqual([
      expect.objectContaining({ name: 'Elden Ring', autoBoost: true, autoBoostMode: 'performance' }),
    ]);
  });

  it('shows the host’s refusal as a toast and the page goes on working', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const { host } = await openShell(
      {
        set_auto_boost: () => {
          throw 'commande inconnue : set_auto_boost';
        },
        keeper_launch_option: () => {
          throw 'commande inconnue : keeper_launch_option';
        },
      },
      /^Jeux$/,
    );
    expect(screen.queryByRole('alert')).toBeNull();
    fireEvent.click(screen.getByRole('switch', { name: 'Boost automatique — Rust' }));
    await settle();
    expect(screen.getByRole('alert').textContent).toBe(
      'Boost automatique indisponible : commande inconnue : set_auto_boost',
    );
    expect(screen.getByRole('switch', { name: 'Boost automatique — Rust' }).getAttribute('aria-checked')).toBe('true');
    // Without the host's text there is no launch option to copy.
    expect(document.querySelector('.game-launch')).toBeNull();

    fireEvent.click(cardOf('Rust').querySelector('.game-card') as HTMLElement);
    expect(cardOf('Rust').querySelector('.game-card')?.getAttribute('aria-pressed')).toBe('true');
    fireEvent.click(screen.getByRole('switch', { name: 'Boost automatique — Rust' }));
    await settle();
    expect(host.callsOf('set_auto_boost').map((call) => call.args.games.length)).toEqual([0, 1, 0]);
  });

  it('gives the selected game’s launch option to copy', async () => {
    const writeText = vi.fn(() => Promise.resolve());
    vi.stubGlobal('navigator', { ...navigator, clipboard: { writeText } });
    await openShell({ keeper_launch_option: () => launchOption, set_auto_boost: () => 'ok' }, /^Jeux$/);
    const shown = Array.from(document.querySelectorAll('.game-launch'));
    expect(shown).toHaveLength(1);
    expect(shown[0].closest('.game-tile')?.querySelector('.game-name')?.textContent).toBe('Fortnite');
    expect(within(shown[0] as HTMLElement).getByText(launchOption)).toBeTruthy();
    expect(
      within(shown[0] as HTMLElement).getByText('Options de lancement Steam : boost exact, sans la fenêtre'),
    ).toBeTruthy();
    await act(async () => {
      fireEvent.click(within(shown[0] as HTMLElement).getByRole('button', { name: 'Copier' }));
    });
    expect(writeText).toHaveBeenCalledExactlyOnceWith(launchOption);
    expect(document.querySelector('.shell-toast')?.textContent).toBe('Option de lancement copiée');
    vi.unstubAllGlobals();
  });
});

describe('the automatic boost on the dashboard', () => {
  it('names the watched games, then shows and announces the boost the keeper starts', async () => {
    const since = new Date(2026, 11, 18, 21, 7).getTime();
    const watching = ['Elden Ring', 'Cyberpunk 2077'];
    const answers: BoostStatus[] = [
      { active: false, watching },
      {
        active: true,
        processName: 'eldenring.exe',
        since,
        mode: 'safe',
        autoRestore: true,
        origin: 'automatic',
        gameName: 'Elden Ring',
        watching,
      },
    ];
    await openShell({ boost_state: () => (answers.length > 1 ? (answers.shift() as BoostStatus) : answers[0]) });
    expect(screen.getByText('Boost automatique armé : Elden Ring, Cyberpunk 2077')).toBeTruthy();
    expect(screen.queryByText('BOOST ACTIF')).toBeNull();

    // Watching is reason enough to ask again.
    await act(async () => {
      await vi.advanceTimersByTimeAsync(pollIntervalMs);
    });
    expect(screen.getByText('BOOST ACTIF')).toBeTruthy();
    const toast = document.querySelector('.shell-toast') as HTMLElement;
    expect(toast.textContent).toBe('Boost automatique : Elden Ring21:07');
    expect(toast.querySelector('.shell-toast-detail')?.textContent).toBe('21:07');
  });

  it('says nothing when no game is watched', async () => {
    await openShell({ boost_state: () => ({ active: false, watching: [] }) });
    expect(document.querySelector('.auto-boost-armed')).toBeNull();
  });
});
