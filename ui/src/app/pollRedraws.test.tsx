import { cleanup, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import DashboardPage from '../features/dashboard/DashboardPage';
import { ShellContext, type ShellApi, type ShellState } from '../shared/shellState';
import { createFakeHost } from '../testing/fakeHost';
import { measuredState as measured } from '../testing/fakeShell';
import Sidebar from './Sidebar';
import TopBar from './TopBar';

// Every icon of the window counts its renders: a poll that re-renders a
// component re-renders the icons it draws.
const drawn = vi.hoisted(() => new Map<string, number>());
vi.mock('lucide-react', async (original) => {
  const icons = await original<Record<string, unknown>>();
  const counted = (name: string) =>
    function CountedIcon() {
      drawn.set(name, (drawn.get(name) ?? 0) + 1);
      return <svg data-icon={name} />;
    };
  return Object.fromEntries(
    Object.entries(icons).map(([name, icon]) => [name, /^[A-Z]/.test(name) ? counted(name) : icon]),
  );
});

afterEach(cleanup);
beforeEach(() => drawn.clear());

function shell(state: ShellState, update: ShellApi['update'], invoke: ShellApi['invoke']): ShellApi {
  return { state, update, getState: () => state, invoke };
}

// The dashboard as the window shows it: sidebar, top bar and page.
function Window({ api }: { api: ShellApi }) {
  return (
    <ShellContext.Provider value={api}>
      <Sidebar />
      <TopBar />
      <DashboardPage startBoost={() => Promise.resolve()} />
    </ShellContext.Provider>
  );
}

const sortedCounts = () => [...drawn.entries()].sort(([a], [b]) => a.localeCompare(b));

describe('a poll re-renders the figures it moved and nothing else in the window', () => {
  // Each row: how the answer changes the state, then each icon drawn again and how often.
  it.each<[string, (state: ShellState) => Partial<ShellState>, [string, number][]]>([
    ['the same values in a fresh snapshot', (s) => ({ snapshot: { ...s.snapshot } }), []],
    // The card and the sidebar's line; the score moves with the load but draws no icon.
    ['the processor load', (s) => ({ snapshot: { ...s.snapshot, cpu_usage: 35 } }), [['Cpu', 2]]],
    ['the memory in use', (s) => ({ snapshot: { ...s.snapshot, ram_used_gb: 9 } }), [['MemoryStick', 2]]],
    ['the latency', (s) => ({ snapshot: { ...s.snapshot, latency_ms: 40 } }), [['Network', 1]]],
    ['the uptime', (s) => ({ snapshot: { ...s.snapshot, uptime_minutes: 91 } }), [['Clock3', 1]]],
    [
      'a running game the library does not know',
      () => ({ runningGame: { name: 'Doom', exe: 'doom.exe', pid: 4 } }),
      [],
    ],
  ])('%s', (_label, change, redrawn) => {
    const before = measured();
    const update = vi.fn();
    const { invoke } = createFakeHost();
    const { rerender } = render(<Window api={shell(before, update, invoke)} />);
    expect(drawn.size).toBeGreaterThan(20);
    drawn.clear();
    rerender(<Window api={shell({ ...before, ...change(before) }, update, invoke)} />);
    expect(sortedCounts()).toEqual(redrawn);
  });

  it('draws the hero, the game panel and the sidebar again for a game it knows', () => {
    const before = measured();
    const update = vi.fn();
    const { invoke } = createFakeHost();
    const { rerender } = render(<Window api={shell(before, update, invoke)} />);
    drawn.clear();
    const runningGame = { name: 'Fortnite', exe: 'FortniteClient-Win64-Shipping.exe', pid: 4 };
    rerender(<Window api={shell({ ...before, runningGame }, update, invoke)} />);
    expect(drawn.get('Bolt')).toBe(1);
    expect(drawn.get('Play')).toBe(1);
    expect(drawn.get('Gamepad2')).toBe(1);
    expect(document.querySelector('.status-game')?.textContent).toBe('Jeu : Fortnite');
    expect(document.querySelector('.dash-game-exe')?.textContent).toBe('FortniteClient-Win64-Shipping.exe · PID 4');
  });
});
