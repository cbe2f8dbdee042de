import { afterEach, describe, expect, it } from 'vitest';
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import type { MonitoringState, RunningGame } from '../shared/bridge';
import InterfaceShell from './InterfaceShell';
import { createFakeHost, createMemoryStorage, type HostHandlers } from '../testing/fakeHost';
import { eagerPages } from '../testing/eagerPages';
import { gameCatalogue } from '../features/library/gameCatalogue';

afterEach(cleanup);

const idle: MonitoringState = { snapshot: null, running_game: null };

async function openLibrary(handlers: HostHandlers = {}, stored: Record<string, string> = {}) {
  const host = createFakeHost({ monitoring_state: () => idle, ...handlers });
  const storage = createMemoryStorage(stored);
  render(<InterfaceShell pages={eagerPages} invoke={host.invoke} storage={storage} />);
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
  // Pictures are decoded off the page's thread and hold their place meanwhile.
  it('gives every picture its size and asynchronous decoding', async () => {
    await openLibrary();
    const pictures = Array.from(document.querySelectorAll('img'));
    expect(pictures.length).toBeGreaterThan(gameCatalogue.length);
    const missing = pictures.filter(
      (img) => img.getAttribute('decoding') !== 'async' || !img.getAttribute('width') || !img.getAttribute('height'),
    );
    expect(missing.map((img) => img.getAttribute('src'))).toEqual([]);
  });

  it('shows the built-in games again for an emptied stored library, the picker at hand', async () => {
    const { storage } = await openLibrary({}, { nerova_games: '[]' });
    expect(cards()).toHaveLength(gameCatalogue.length);
    expect(screen.getByRole('button', { name: /Ajouter un jeu/ })).toBeTruthy();
    expect(storage.values.get('nerova_games')).toBe(JSON.stringify(gameCatalogue));
  });

  it('shows the 32 built-in games with their covers, in catalogue order', async () => {
    await openLibrary();
    expect(chips()).toEqual(['SCAN LOCAL', '32 JEUX', '0 ACTIF']);
    expect(screen.getByText('32 jeux')).toBeTruthy();
    expect(cards().map((card) => card.querySelector('.game-name')?.textContent)).toEqual(
      gameCatalogue.map((g) => g.name),
    );
    expect(cards().map((card) => card.querySelector('img')?.getAttribute('src'))).toEqual(
      gameCatalogue.map((g) => g.image),
    );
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
    fireEvent.input(screen.getByPlaceholderText('Rechercher un jeu...'), { target: { value: query } });
    expect(cards().map((card) => card.querySelector('.game-name')?.textContent)).toEqual(expected);
    expect(screen.getByText(`${expected.length} jeux`)).toBeTruthy();
    expect(chips()).toContain('32 JEUX');
  });

  it('keeps the search and the selected card while another page is shown', async () => {
    await openLibrary();
    fireEvent.input(screen.getByPlaceholderText('Rechercher un jeu...'), { target: { value: 'RING' } });
    fireEvent.click(cardOf('Elden Ring'));
    fireEvent.click(screen.getByRole('button', { name: 'Dashboard' }));
    expect(document.querySelector('.page-games')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: /^Jeux$/ }));
    expect((screen.getByPlaceholderText('Rechercher un jeu...') as HTMLInputElement).value).toBe('RING');
    expect(cards().map((card) => card.querySelector('.game-name')?.textContent)).toEqual(['Elden Ring']);
    expect(cardOf('Elden Ring').getAttribute('aria-pressed')).toBe('true');
  });

  it('selects the clicked card', async () => {
    await openLibrary();
    fireEvent.click(cardOf('Rust'));
    expect(
      cards()
        .filter((card) => card.getAttribute('aria-pressed') === 'true')
        .map((card) => card.textContent),
    ).toEqual([expect.stringContaining('Rust')]);
  });

  it.each<[string, RunningGame, string | null]>([
    [
      'a library game in another letter case',
      { name: 'Fortnite', exe: 'fortniteclient-win64-shipping.exe', pid: 9 },
      'Fortnite',
    ],
    ['a game outside the library', { name: 'Inconnu', exe: 'inconnu.exe', pid: 9 }, null],
  ])('a running game counts as active: %s', async (_label, running, shownRunning) => {
    await openLibrary({ monitoring_state: () => ({ snapshot: null, running_game: running }) });
    expect(chips()).toContain('1 ACTIF');
    const runningCards = cards().filter((card) => card.querySelector('.game-status')?.textContent === 'EN COURS');
    expect(runningCards.map((card) => card.querySelector('.game-name')?.textContent)).toEqual(
      shownRunning ? [shownRunning] : [],
    );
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
    const { storage } = await openLibrary({
      pick_game_exe: () => ({ name: 'cs2', exe: 'cs2.exe', path: 'C:\\cs2.exe' }),
    });
    await act(async () => {
      fireEvent.click(screen.getByRole('button', { name: 'Ajouter un jeu' }));
    });
    expect(cards()).toHaveLength(32);
    expect(JSON.parse(storage.values.get('nerova_games') ?? '[]')).toHaveLength(32);
  });
});
