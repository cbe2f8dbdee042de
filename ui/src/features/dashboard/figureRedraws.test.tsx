import { cleanup, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ShellContext, type ShellApi, type ShellState } from '../../shared/shellState';
import { createFakeHost } from '../../testing/fakeHost';
import { measuredState as measured } from '../../testing/fakeShell';
import DashboardFooter from './DashboardFooter';
import MetricGrid from './MetricGrid';

// Each figure draws its own icon: counting the icons' renders counts the
// figures'. Only the grid and the footer are drawn, so each icon has one owner.
const drawn = vi.hoisted(() => new Map<string, number>());
vi.mock('lucide-react', async (original) => {
  const icons = await original<Record<string, unknown>>();
  const counted = (name: string) =>
    function CountedIcon() {
      drawn.set(name, (drawn.get(name) ?? 0) + 1);
      return <svg data-icon={name} />;
    };
  const names = ['Cpu', 'MemoryStick', 'Monitor', 'Network', 'Clock3', 'Bolt', 'TrendingUp', 'Thermometer', 'Fan'];
  return { ...icons, ...Object.fromEntries(names.map((name) => [name, counted(name)])) };
});

afterEach(cleanup);
beforeEach(() => drawn.clear());

function shell(state: ShellState): ShellApi {
  return { state, update: vi.fn(), getState: () => state, invoke: createFakeHost().invoke };
}

function Figures({ api }: { api: ShellApi }) {
  return (
    <ShellContext.Provider value={api}>
      <MetricGrid />
      <DashboardFooter />
    </ShellContext.Provider>
  );
}

const everyIcon = ['Cpu', 'MemoryStick', 'Monitor', 'Network', 'Clock3', 'Bolt', 'TrendingUp', 'Thermometer', 'Fan'];

describe('a poll redraws only the figures it moved', () => {
  // Each row: how the answer changes the state, then the figures drawn again.
  it.each<[string, (state: ShellState) => Partial<ShellState>, string[]]>([
    ['the same values in a fresh snapshot', (s) => ({ snapshot: { ...s.snapshot } }), []],
    ['the processor load', (s) => ({ snapshot: { ...s.snapshot, cpu_usage: 35 } }), ['Cpu']],
    ['the memory in use', (s) => ({ snapshot: { ...s.snapshot, ram_used_gb: 9 } }), ['MemoryStick']],
    ['the latency', (s) => ({ snapshot: { ...s.snapshot, latency_ms: 40 } }), ['Network']],
    ['the uptime', (s) => ({ snapshot: { ...s.snapshot, uptime_minutes: 91 } }), ['Clock3']],
    ['hardware monitoring turned off', () => ({ hwMonitor: false }), ['Monitor']],
    ['a running game, no figure', () => ({ runningGame: { name: 'Fortnite', exe: 'f.exe', pid: 4 } }), []],
  ])('%s', (_label, change, redrawn) => {
    const before = measured();
    const { rerender } = render(<Figures api={shell(before)} />);
    expect([...drawn.keys()].sort()).toEqual([...everyIcon].sort());
    drawn.clear();
    rerender(<Figures api={shell({ ...before, ...change(before) })} />);
    expect([...drawn.keys()].sort()).toEqual([...redrawn].sort());
  });
});
