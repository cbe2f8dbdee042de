import { afterEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import InterfaceShell from '../components/InterfaceShell';
import BoostOverlay from '../components/BoostOverlay';
import { gameCatalogue } from '../data/games';
import { createFakeHost, createMemoryStorage, type HostHandler } from '../testing/fakeHost';
import type { MonitoringState, RunningGame } from '../state/types';

afterEach(cleanup);

const idle: MonitoringState = { snapshot: null, running_game: null };

async function openLibrary(handlers: Record<string, HostHandler> = {}, stored: Record<string, string> = {}) {
  const host = createFakeHost({ monitoring_state: () => idle, ...handlers });
  const storage = createMemoryStorage(stored);
  render(<InterfaceShell invoke={host.invoke} storage={storage} overlays={[BoostOverlay]} />);
  await act(async () => {});
  fireEvent.click(screen.getByRole('button', { name: /^Jeux$/ }));
  return { host, storage, page: () => document.querySelector('.page-games') as HTMLElement };
}

const cards = () => Array.from(document.querySelectorAll<HTMLElement>('.game-card'));
const cardOf = (name: string) => {
  const card = cards().find((el) => el.querySelector('.game-name')?.textContent === name);
  if (!card) throw new Error(`no card ${name}`);
  return card;
};
const chips = () => Array.from(document.querySelectorAll('.library-chips .chip')).map((chip) => chip.textContent);

describe('library page', () => {
  it('shows the 32 built-in games with their covers, in catalogue order', async () => {
    await openLibrary();
    expect(chips()).toEqual(['SCAN LOCAL', '32 JEUX', '0 ACTIF']);
    expect(screen.getByText('32 jeux')).toBeTruthy();
    expect(cards().map((card) => card.querySelector('.game-name')?.textContent)).toEqual(gameCatalogue.map((g) => g.name));
    expect(cards().map((card) => card.querySelector('img')?.getAttribute('src'))).toEqual(gameCatalogue.map((g) => g.image));
    const fortnite = cardOf('Fortnite');
    expect(within(fortnite).getByText('INDEXÉ')).toBeTruthy();
    expect(within(fortnite).getByText('FortniteClient-Win64-Shipping.exe')).toBeTruthy();
    expect(within(fortnite).getByText('Compétitif')).toBeTruthy();
    expect(fortnite.getAttribute('aria-pressed')).toBe('true');
  });

  it.each([
    ['of', ['Call of Duty Warzone', 'League of Legends', 'Path of Exile 2']],
    ['RING', ['Elden Ring']],
    ['exe', []],
  ])('searching "%s" lists the names that contain it', async (query, expected) => {
    await openLibrary();
    fireEvent.change(screen.getByPlaceholderText('Rechercher un jeu...'), { target: { value: query } });
    expect(cards().map((card) => card.querySelector('.game-name')?.textContent)).toEqual(expected);
    expect(screen.getByText(`${expected.length} jeux`)).toBeTruthy();
    expect(chips()).toContain('32 JEUX');
  });

  it('selects the clicked card', async () => {
    await openLibrary();
    fireEvent.click(cardOf('Rust'));
    expect(cards().filter((card) => card.getAttribute('aria-pressed') === 'true').map((card) => card.textContent)).toEqual([
      expect.stringContaining('Rust'),
    ]);
  });

  it.each<[string, RunningGame, string | null]>([
    ['a library game in another letter case', { name: 'Fortnite', exe: 'fortniteclient-win64-shipping.exe', pid: 9 }, 'Fortnite'],
    ['a game outside the library', { name: 'Inconnu', exe: 'inconnu.exe', pid: 9 }, null],
  ])('a running game counts as active: %s', async (_label, running, shownRunning) => {
    await openLibrary({ monitoring_state: () => ({ snapshot: null, running_game: running }) });
    expect(chips()).toContain('1 ACTIF');
    const runningCards = cards().filter((card) => card.querySelector('.game-status')?.textContent === 'EN COURS');
    expect(runningCards.map((card) => card.querySelector('.game-name')?.textContent)).toEqual(shownRunning ? [shownRunning] : []);
  });

  it('adds a picked game first, with a generated cover, selected and stored at once', async () => {
    const { storage } = await openLibrary({
      pick_game_exe: () => ({ name: 'MyGame', exe: 'MyGame.exe', path: '/jeux/MyGame.exe' }),
    });
    await act(async () => {
      fireEvent.click(screen.getByRole('button', { name: 'Ajouter un jeu' }));
    });
    const first = cards()[0];
    expect(first.querySelector('.game-name')?.textContent).toBe('MyGame');
    expect(within(first).getByText('AJOUTÉ')).toBeTruthy();
    expect(within(first).getByTestId('generated-cover').textContent).toBe('MY');
    expect(first.querySelector('img')).toBeNull();
    expect(first.getAttribute('aria-pressed')).toBe('true');
    expect(cardOf('Fortnite').getAttribute('aria-pressed')).toBe('false');
    expect(chips()).toContain('33 JEUX');
    const stored = JSON.parse(storage.values.get('nerova_games') ?? '[]');
    expect(stored).toHaveLength(33);
    expect(stored[0]).toMatchObject({ name: 'MyGame', exe: 'MyGame.exe', installed: true, accent: '#a855f7' });
  });

  it('keeps 32 games when the picked executable is already listed', async () => {
    const { storage } = await openLibrary({ pick_game_exe: () => ({ name: 'cs2', exe: 'cs2.exe', path: 'C:\\cs2.exe' }) });
    await act(async () => {
      fireEvent.click(screen.getByRole('button', { name: 'Ajouter un jeu' }));
    });
    expect(cards()).toHaveLength(32);
    expect(JSON.parse(storage.values.get('nerova_games') ?? '[]')).toHaveLength(32);
  });
});

describe('boost overlay', () => {
  it('follows the steps, holds every click, and closes when the profile is applied', async () => {
    vi.useFakeTimers();
    try {
      const running: RunningGame = { name: 'Fortnite', exe: 'FortniteClient-Win64-Shipping.exe', pid: 9 };
      const host = createFakeHost({
        monitoring_state: () => ({ snapshot: null, running_game: running }),
        apply_game_profile: () => 'Profil sûr appliqué.',
      });
      render(<InterfaceShell invoke={host.invoke} storage={createMemoryStorage()} overlays={[BoostOverlay]} />);
      await act(async () => {});
      expect(document.querySelector('.boost-overlay')).toBeNull();

      const boost = screen.getByRole('button', { name: /BOOSTER FORTNITE/ });
      const outside = vi.fn();
      document.body.addEventListener('click', outside);
      await act(async () => {
        fireEvent.click(boost);
      });
      const overlay = screen.getByRole('dialog');
      expect(within(overlay).getByText('BOOSTING...')).toBeTruthy();
      expect(within(overlay).getByText('NEROVA FRAMEFORGE')).toBeTruthy();
      expect(within(overlay).queryByRole('button')).toBeNull();
      outside.mockClear();
      fireEvent.click(overlay);
      expect(outside).not.toHaveBeenCalled();
      document.body.removeEventListener('click', outside);

      const seen: [string | null, string | null][] = [];
      for (let step = 0; step < 5; step += 1) {
        seen.push([
          overlay.querySelector('.boost-step')?.textContent ?? null,
          (overlay.querySelector('.boost-bar-fill') as HTMLElement).style.width,
        ]);
        await act(async () => {
          await vi.advanceTimersByTimeAsync(700);
        });
      }
      expect(seen).toEqual([
        ['Analyse du système', '20%'],
        ['Libération des ressources', '40%'],
        ['Préparation CPU / énergie', '60%'],
        ['Optimisation du processus jeu', '80%'],
        ['Finalisation et protections', '100%'],
      ]);
      expect(host.callsOf('apply_game_profile').map((call) => call.args)).toEqual([
        { processName: 'FortniteClient-Win64-Shipping.exe', safeMode: true },
      ]);
      expect(document.querySelector('.boost-overlay')).toBeNull();
      expect(screen.getByText('BOOST ACTIF')).toBeTruthy();
    } finally {
      vi.useRealTimers();
    }
  });
});
