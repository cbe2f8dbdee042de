import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Invoke, RunningGame } from '../../shared/bridge';
import { evaluateBoostEnd, restoreAfterGame, type BoostEndInputs } from './boostEnd';

const game: RunningGame = { name: 'Counter-Strike 2', exe: 'cs2.exe', pid: 10 };
const restarted: RunningGame = { ...game, pid: 11 };

afterEach(() => vi.restoreAllMocks());

// Each row is a sequence of evaluations, as the shell makes them after each
// change, and the number of questions to the host it must give.
describe('evaluateBoostEnd', () => {
  const on = { boostActive: true };
  it.each<[string, BoostEndInputs[], number]>([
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
      'no boost active',
      [
        { runningGame: game, boostActive: false },
        { runningGame: null, boostActive: false },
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
    for (const inputs of steps) evaluateBoostEnd(memory, inputs, invoke, () => {});
    expect(invoke).toHaveBeenCalledTimes(expectedCalls);
    if (expectedCalls > 0) expect(invoke).toHaveBeenCalledWith('boost_state', {});
  });

  it.each<[string, unknown, number]>([
    ['given back', { active: false }, 1],
    [
      'kept, the automatic restore off',
      { active: true, processName: 'cs2.exe', since: 1, mode: 'performance', autoRestore: false },
      0,
    ],
  ])('clears the boost when the host %s it', async (_label, status, cleared) => {
    const invoke = vi.fn(() => Promise.resolve(status)) as unknown as Invoke;
    const clearBoost = vi.fn();
    const memory = { previousRunningGame: game as RunningGame | null };
    evaluateBoostEnd(memory, { runningGame: null, boostActive: true }, invoke, clearBoost);
    await Promise.resolve();
    await Promise.resolve();
    expect(clearBoost).toHaveBeenCalledTimes(cleared);
  });

  it('asks once more when the host is still giving the boost back', async () => {
    vi.useFakeTimers();
    try {
      const held = { active: true, processName: 'cs2.exe', since: 1, mode: 'performance', autoRestore: true };
      const invoke = vi.fn().mockResolvedValueOnce(held).mockResolvedValueOnce({ active: false }) as unknown as Invoke;
      const clearBoost = vi.fn();
      evaluateBoostEnd({ previousRunningGame: game }, { runningGame: null, boostActive: true }, invoke, clearBoost);
      await vi.runAllTimersAsync();
      expect(invoke).toHaveBeenCalledTimes(2);
      expect(clearBoost).toHaveBeenCalledOnce();
    } finally {
      vi.useRealTimers();
    }
  });
});

describe('restoreAfterGame', () => {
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
      restoreAfterGame(invoke, clearBoost);
      await Promise.resolve();
      await Promise.resolve();
      expect(clearBoost).toHaveBeenCalledTimes(cleared);
    }
    expect(log).toHaveBeenCalledExactlyOnceWith('Auto restore:', 'refus');
  });
});
