import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Invoke, RunningGame } from '../../shared/bridge';
import { evaluateAutoRestore, type AutoRestoreInputs } from './autoRestore';

const game: RunningGame = { name: 'Counter-Strike 2', exe: 'cs2.exe', pid: 10 };
const restarted: RunningGame = { ...game, pid: 11 };

afterEach(() => vi.restoreAllMocks());

// Each row is a sequence of evaluations, as the shell makes them after each
// change, and the number of restore calls it must give.
describe('evaluateAutoRestore', () => {
  const on = { boostActive: true, autoRestore: true };
  it.each<[string, AutoRestoreInputs[], number]>([
    [
      'boosted game vanishes',
      [
        { runningGame: game, ...on },
        { runningGame: null, ...on },
      ],
      1,
    ],
    [
      'boosted game vanishes, later evaluations do not repeat it',
      [
        { runningGame: game, ...on },
        { runningGame: null, ...on },
        { runningGame: null, ...on },
      ],
      1,
    ],
    [
      'automatic restore off, switched on afterwards',
      [
        { runningGame: game, boostActive: true, autoRestore: false },
        { runningGame: null, boostActive: true, autoRestore: false },
        { runningGame: null, boostActive: true, autoRestore: true },
      ],
      0,
    ],
    [
      'no boost active',
      [
        { runningGame: game, boostActive: false, autoRestore: true },
        { runningGame: null, boostActive: false, autoRestore: true },
      ],
      0,
    ],
    [
      'game restarted with a new pid',
      [
        { runningGame: game, ...on },
        { runningGame: restarted, ...on },
      ],
      0,
    ],
    [
      'never any game',
      [
        { runningGame: null, ...on },
        { runningGame: null, ...on },
      ],
      0,
    ],
    [
      'two games in a row, each vanishing',
      [
        { runningGame: game, ...on },
        { runningGame: null, ...on },
        { runningGame: restarted, ...on },
        { runningGame: null, ...on },
      ],
      2,
    ],
  ])('%s: %i call(s)', (_label, steps, expectedCalls) => {
    const invoke = vi.fn(() => new Promise(() => {})) as unknown as Invoke;
    const memory = { previousRunningGame: null };
    for (const inputs of steps) evaluateAutoRestore(memory, inputs, invoke, () => {});
    expect(invoke).toHaveBeenCalledTimes(expectedCalls);
    if (expectedCalls > 0) expect(invoke).toHaveBeenCalledWith('restore_windows_profile', {});
  });

  it('clears the boost only when the restore succeeds', async () => {
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    for (const [outcome, cleared] of [
      ['ok', 1],
      ['fail', 0],
    ] as const) {
      const invoke = vi.fn(() =>
        outcome === 'ok' ? Promise.resolve('Profil Windows restauré.') : Promise.reject('refus'),
      ) as unknown as Invoke;
      const clearBoost = vi.fn();
      const memory = { previousRunningGame: game as RunningGame | null };
      evaluateAutoRestore(memory, { runningGame: null, boostActive: true, autoRestore: true }, invoke, clearBoost);
      expect(memory.previousRunningGame).toBeNull();
      await Promise.resolve();
      await Promise.resolve();
      expect(clearBoost).toHaveBeenCalledTimes(cleared);
    }
    expect(log).toHaveBeenCalledExactlyOnceWith('Auto restore:', 'refus');
  });
});
