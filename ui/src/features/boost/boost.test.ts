import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { BoostStatus, Invoke, RunningGame } from '../../shared/bridge';
import { boostActiveGame, BOOST_ANSWER_MS, BOOST_ERROR_MS, BOOST_STEP_MS } from './boost';
import { boostRun, type BoostRun } from './boostRun';
import { featureStore, startState } from '../../testing/fakeShell';
import type { ShellApi, ShellState } from '../../shared/shellState';

const fortniteRunning: RunningGame = { name: 'Fortnite', exe: 'fortniteclient-win64-shipping.exe', pid: 4242 };
const held: BoostStatus = { active: true, processName: 'cs2.exe', since: 1, mode: 'performance', autoRestore: true };

type Both = ShellState & BoostRun;
const boostKeys: (keyof BoostRun)[] = ['boosting', 'boostStep', 'boostError', 'boostAnswer'];

// A shell stand-in and the boost's store: the states live here, every
// boostStep written is kept; `state` reads both as one.
function fakeShell(invoke: Invoke, patch: Partial<ShellState> = {}) {
  let state: ShellState = startState(patch);
  const steps: number[] = [];
  const api: ShellApi = {
    get state() {
      return state;
    },
    getState: () => state,
    update: (change) => {
      state = { ...state, ...(typeof change === 'function' ? change(state) : change) };
    },
    invoke,
  };
  const boost = featureStore(boostRun);
  const boostUpdate = boost.update;
  boost.update = (change) => {
    const next = typeof change === 'function' ? change(boost.getState()) : change;
    if (next.boostStep !== undefined) steps.push(next.boostStep);
    boostUpdate(next);
  };
  const set = (changes: Partial<Both>) => {
    const own = Object.entries(changes).filter(([key]) => boostKeys.includes(key as keyof BoostRun));
    const shared = Object.entries(changes).filter(([key]) => !boostKeys.includes(key as keyof BoostRun));
    boostUpdate(Object.fromEntries(own));
    state = { ...state, ...Object.fromEntries(shared) };
  };
  return { api, boost, steps, set, state: (): Both => ({ ...state, ...boost.getState() }) };
}

const invokeWith = (answer: () => Promise<unknown>) => vi.fn(answer) as unknown as Invoke & ReturnType<typeof vi.fn>;

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('boostActiveGame', () => {
  it('runs five steps of the overlay before applying the library entry', async () => {
    const invoke = invokeWith(() => Promise.resolve('Profil sûr appliqué.'));
    const shell = fakeShell(invoke, { runningGame: fortniteRunning, boostActive: true });
    const done = boostActiveGame(shell.api, shell.boost);

    expect(shell.state()).toMatchObject({ boosting: true, boostActive: false, boostStep: 0 });
    await vi.advanceTimersByTimeAsync(4 * BOOST_STEP_MS);
    expect(shell.steps).toEqual([0, 1, 2, 3, 4]);
    expect(invoke).not.toHaveBeenCalled();

    await vi.advanceTimersByTimeAsync(BOOST_STEP_MS);
    await done;
    expect(invoke).toHaveBeenCalledExactlyOnceWith('apply_game_profile', {
      processName: 'FortniteClient-Win64-Shipping.exe',
      safeMode: true,
      autoRestore: true,
    });
    expect(shell.state()).toMatchObject({ boosting: false, boostActive: true, boostStep: 4 });
  });

  it('keeps the game and the safe-mode switch of the moment it started', async () => {
    const invoke = invokeWith(() => Promise.resolve('Profil performance appliqué.'));
    const shell = fakeShell(invoke, { runningGame: fortniteRunning, safeMode: false, autoRestore: false });
    const done = boostActiveGame(shell.api, shell.boost);
    await vi.advanceTimersByTimeAsync(BOOST_STEP_MS);
    shell.set({ runningGame: null, safeMode: true });
    await vi.advanceTimersByTimeAsync(4 * BOOST_STEP_MS);
    await done;
    expect(invoke).toHaveBeenCalledExactlyOnceWith('apply_game_profile', {
      processName: 'FortniteClient-Win64-Shipping.exe',
      safeMode: false,
      autoRestore: false,
    });
    expect(shell.state().boostActive).toBe(true);
  });

  it('ignores a second start while the first runs', async () => {
    const invoke = invokeWith(() => Promise.resolve('ok'));
    const shell = fakeShell(invoke, { runningGame: fortniteRunning });
    const first = boostActiveGame(shell.api, shell.boost);
    await vi.advanceTimersByTimeAsync(2 * BOOST_STEP_MS);
    await boostActiveGame(shell.api, shell.boost);
    await vi.advanceTimersByTimeAsync(5 * BOOST_STEP_MS);
    await first;
    expect(invoke).toHaveBeenCalledTimes(1);
    expect(shell.steps).toEqual([0, 1, 2, 3, 4]);
  });

  it.each<[string, Partial<ShellState>]>([
    ['no game running', { runningGame: null }],
    ['a running game that is not in the library', { runningGame: { name: 'Inconnu', exe: 'inconnu.exe', pid: 7 } }],
  ])('does nothing with %s', async (_label, patch) => {
    const invoke = invokeWith(() => Promise.resolve('ok'));
    const shell = fakeShell(invoke, { ...patch, boostActive: true });
    await boostActiveGame(shell.api, shell.boost);
    await vi.runAllTimersAsync();
    expect(invoke).not.toHaveBeenCalled();
    expect(shell.state()).toMatchObject({ boosting: false, boostActive: true });
    expect(shell.steps).toEqual([]);
  });

  // A refused boost may leave an earlier one held (a second boost of a
  // boosted game): what the orb shows then is the host's answer.
  it.each<[string, BoostStatus, boolean]>([
    ['the host holds none', { active: false }, false],
    ['the host still holds the first', held, true],
  ])('logs a refused profile, then shows what the host holds: %s', async (_label, status, shown) => {
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    const invoke = vi.fn((command: string) =>
      command === 'boost_state'
        ? Promise.resolve(status)
        : Promise.reject("Impossible d'appliquer le plan d'alimentation."),
    ) as unknown as Invoke & ReturnType<typeof vi.fn>;
    const shell = fakeShell(invoke, { runningGame: fortniteRunning, boostActive: true });
    const done = boostActiveGame(shell.api, shell.boost);
    await vi.runAllTimersAsync();
    await done;
    expect(log).toHaveBeenCalledExactlyOnceWith('Boost:', "Impossible d'appliquer le plan d'alimentation.");
    expect(shell.state()).toMatchObject({ boosting: false, boostActive: shown });
    expect(invoke.mock.calls.map(([command]) => command)).toEqual(['apply_game_profile', 'boost_state']);
  });

  // The game ends during the overlay: the host holds the boost it applied
  // and gives it back itself; the page restores nothing.
  it.each([true, false])('a game gone before the profile is applied, automatic restore %s', async (autoRestore) => {
    const invoke = invokeWith(() => Promise.resolve('ok'));
    const shell = fakeShell(invoke, { runningGame: fortniteRunning, autoRestore });
    const done = boostActiveGame(shell.api, shell.boost);
    await vi.advanceTimersByTimeAsync(2 * BOOST_STEP_MS);
    shell.set({ runningGame: null });
    await vi.runAllTimersAsync();
    await done;
    expect(invoke.mock.calls.map(([command]) => command)).toEqual(['apply_game_profile']);
    expect(shell.state()).toMatchObject({ boosting: false, boostActive: true });
  });

  it('leaves a game still running to the automatic restore', async () => {
    const invoke = invokeWith(() => Promise.resolve('ok'));
    const shell = fakeShell(invoke, { runningGame: fortniteRunning });
    const done = boostActiveGame(shell.api, shell.boost);
    await vi.runAllTimersAsync();
    await done;
    expect(invoke).toHaveBeenCalledExactlyOnceWith('apply_game_profile', expect.anything());
    expect(shell.state().boostActive).toBe(true);
  });

  it('keeps the refusal for the player to read, until its time ends or the next boost starts', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const missing = 'Aucun service de performance trouvé : installez power-profiles-daemon ou gamemode.';
    const invoke = invokeWith(() => Promise.reject(missing));
    const shell = fakeShell(invoke, { runningGame: fortniteRunning });
    const done = boostActiveGame(shell.api, shell.boost);
    await vi.advanceTimersByTimeAsync(5 * BOOST_STEP_MS);
    await done;
    expect(shell.state()).toMatchObject({ boosting: false, boostError: missing });
    await vi.advanceTimersByTimeAsync(BOOST_ERROR_MS - 1);
    expect(shell.state().boostError).toBe(missing);
    await vi.advanceTimersByTimeAsync(1);
    expect(shell.state().boostError).toBe('');

    const again = boostActiveGame(shell.api, shell.boost);
    await vi.advanceTimersByTimeAsync(5 * BOOST_STEP_MS);
    await again;
    shell.set({ boostError: 'stale' });
    void boostActiveGame(shell.api, shell.boost);
    expect(shell.state().boostError).toBe('');
  });

  it.each<[string, 'linux' | 'windows', unknown, string]>([
    [
      'Linux shows the services that took the game',
      'linux',
      'profil d’énergie « performance » maintenu ; jeu inscrit à GameMode (1 processus)',
      'profil d’énergie « performance » maintenu ; jeu inscrit à GameMode (1 processus)',
    ],
    ['Windows keeps its screens', 'windows', 'Profil sûr appliqué.', ''],
    ['an empty answer shows nothing', 'linux', '', ''],
    ['an answer that is not text shows nothing', 'linux', null, ''],
  ])('%s', async (_label, system, answer, shown) => {
    const invoke = invokeWith(() => Promise.resolve(answer));
    const shell = fakeShell(invoke, { runningGame: fortniteRunning, platform: { system, desktop: 'other' } });
    const done = boostActiveGame(shell.api, shell.boost);
    await vi.advanceTimersByTimeAsync(5 * BOOST_STEP_MS);
    await done;
    expect(shell.state()).toMatchObject({ boosting: false, boostError: '', boostAnswer: shown });
    await vi.advanceTimersByTimeAsync(BOOST_ANSWER_MS);
    expect(shell.state().boostAnswer).toBe('');
  });
});
