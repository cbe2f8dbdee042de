import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import type { Invoke } from '../shared/bridge';
import { createMemoryStorage } from '../testing/fakeHost';
import { eagerPages } from '../testing/eagerPages';
import App from './App';
import { firstScreenStart, showsFirstScreen } from './firstScreen';
import { createStartStates } from './initialState';
import { navigationItems } from './navigation';
import { startInterface, type Started } from './startInterface';

// A host that never answers: the screen stays as it is before the first answer.
const silentHost: Invoke = () => new Promise(() => {});

function firstScreenMarkup(stored: Record<string, string>): string {
  const storage = createMemoryStorage(stored);
  const { container } = render(
    <App start={createStartStates(storage)} storage={storage} invoke={silentHost} pages={eagerPages} />,
  );
  const markup = container.innerHTML;
  cleanup();
  return markup;
}

const oneGame = JSON.stringify([{ id: 'maison', name: 'Jeu maison', exe: 'maison.exe', accent: '#ffffff' }]);
const oneProfile = JSON.stringify([
  { id: 'solo', name: 'Solo', desc: 'Un seul', type: 'PERSO', fps: 90, safe: true, restore: true },
]);

// [stored key, a value other than the start's, does the dashboard at start change]
const storedValues: [string, string, boolean][] = [
  ['nerova_games', oneGame, false],
  ['nerova_profiles', oneProfile, false],
  ['nerova_perf_game', 'Valorant', false],
  ['nerova_auto_restore', '0', false],
  ['nerova_auto_detect', '0', false],
  ['nerova_start_windows', '1', false],
  ['nerova_hw_monitor', '0', true],
];

afterEach(cleanup);

describe('first screen', () => {
  const startMarkup = () => firstScreenMarkup({});

  it.each(storedValues)('stored %s=%s changes the screen: %s', (key, value, changes) => {
    const start = createStartStates(createMemoryStorage({ [key]: value }));
    // The stored value is taken, not dropped as unreadable.
    expect(start).not.toEqual(firstScreenStart());
    expect(firstScreenMarkup({ [key]: value }) !== startMarkup()).toBe(changes);
    // Taken over in place exactly when the markup is the same.
    expect(showsFirstScreen(start)).toBe(!changes);
  });

  it('is the dashboard before any answer', () => {
    expect(firstScreenStart().shell.page).toBe('dashboard');
    expect(firstScreenStart().shell.snapshotMeasured).toBe(false);
    expect(showsFirstScreen(createStartStates(createMemoryStorage()))).toBe(true);
  });
});

describe('starting over the first screen', () => {
  let started: Started | null = null;
  afterEach(() => {
    act(() => started?.unmount());
    started = null;
    document.body.innerHTML = '';
  });

  function builtPage(): HTMLElement {
    const root = document.createElement('div');
    root.id = 'root';
    root.innerHTML = startMarkup();
    document.body.append(root);
    return root;
  }
  const startMarkup = () => firstScreenMarkup({});

  it('keeps every node of the same screen and answers clicks', async () => {
    const root = builtPage();
    const before = Array.from(root.querySelectorAll('*'));
    const markup = root.innerHTML;
    act(() => {
      started = startInterface(root, createMemoryStorage(), silentHost);
    });
    expect(started?.kind).toBe('hydrated');
    const after = Array.from(root.querySelectorAll('*'));
    expect(after.length).toBe(before.length);
    expect(after.filter((node, index) => node !== before[index])).toEqual([]);
    expect(root.innerHTML).toBe(markup);
    fireEvent.click(screen.getByRole('button', { name: 'Jeux' }));
    expect(await screen.findByRole('heading', { name: 'Bibliothèque de jeux' })).toBeTruthy();
    expect(await screen.findByText('32 jeux')).toBeTruthy();
  });

  it('draws anew when stored values change the screen', () => {
    const root = builtPage();
    act(() => {
      started = startInterface(root, createMemoryStorage({ nerova_hw_monitor: '0' }), silentHost);
    });
    expect(started?.kind).toBe('drawn');
    expect(root.querySelector('.metric-gpu .metric-value')?.textContent).toBe('OFF');
    expect(root.querySelectorAll('.shell')).toHaveLength(1);
  });

  it('draws in an empty root', () => {
    const root = document.createElement('div');
    document.body.append(root);
    act(() => {
      started = startInterface(root, createMemoryStorage(), silentHost);
    });
    expect(started?.kind).toBe('drawn');
    expect(root.querySelector('.page-dashboard')).not.toBeNull();
  });
});

describe('pages fetched when first opened', () => {
  it('holds the frame of each page, then shows it under its title', async () => {
    render(<App storage={createMemoryStorage()} invoke={silentHost} />);
    for (const { label, title } of navigationItems.slice(1)) {
      fireEvent.click(screen.getByRole('button', { name: label }));
      // Never an empty host: the page or its frame while the chunk arrives.
      expect(document.querySelectorAll('.page-host > section.page')).toHaveLength(1);
      expect(screen.getByRole('heading', { name: title })).toBeTruthy();
      // The first import of a page's modules under test is slow; the window's is not.
      await waitFor(
        () => expect(document.querySelector('.page-host > section.page:not(.page-loading)')).not.toBeNull(),
        {
          timeout: 10000,
        },
      );
      expect(document.querySelectorAll('.page-host > section.page')).toHaveLength(1);
    }
  }, 60000);
});
