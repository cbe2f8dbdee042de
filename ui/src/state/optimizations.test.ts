import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Invoke } from '../bridge';
import { optimizationCatalogue } from '../data/optimizations';
import { fakeShell } from '../../tests/pagesShell';
import {
  BATCH_TOAST_MS,
  RESTORE_TOAST_MS,
  SINGLE_RUN_TOAST_MS,
  restoreFromLab,
  runSelectedOptimizations,
  runSingleOptimization,
  toggleOptimization,
} from './optimizations';

// A host whose answer per call is chosen by the test; records every call.
function scriptedHost(answer: (command: string, args: Record<string, unknown>) => unknown) {
  const calls: Array<[string, Record<string, unknown>]> = [];
  const invoke = vi.fn(async (command: string, args: Record<string, unknown> = {}) => {
    calls.push([command, args]);
    const value = answer(command, args);
    if (value instanceof Error) throw value;
    return value;
  }) as unknown as Invoke;
  return { invoke, calls };
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('runSingleOptimization', () => {
  it.each([
    [{ ok: true, message: 'Cache DNS vidé ✓', opened: false }, 'Cache DNS vidé ✓'],
    [{ ok: true, message: '', opened: true }, 'Vider le cache DNS exécuté ✓'],
    [new Error('Action inconnue: flush_dns'), 'Erreur — Vider le cache DNS: Action inconnue: flush_dns'],
    ['Impossible de vider le cache DNS.', 'Erreur — Vider le cache DNS: Impossible de vider le cache DNS.'],
  ])('answer %j shows "%s" for 3.2 s', async (answer, text) => {
    const host = scriptedHost(() => (typeof answer === 'string' ? Promise.reject(answer) : answer));
    const api = fakeShell(host.invoke);
    const run = runSingleOptimization(api, 'flush_dns', 'Vider le cache DNS');
    expect(api.state.runningAction).toBe('Vider le cache DNS');
    await run;
    expect(host.calls).toEqual([['run_optimization', { action: 'flush_dns' }]]);
    expect(api.state.runningAction).toBe('');
    expect(api.state.optMessage).toBe(text);
    vi.advanceTimersByTime(SINGLE_RUN_TOAST_MS - 1);
    expect(api.state.optMessage).toBe(text);
    vi.advanceTimersByTime(1);
    expect(api.state.optMessage).toBe('');
  });

  it('lets an earlier run’s timer clear a later message', async () => {
    const host = scriptedHost(() => ({ ok: true, message: 'fait', opened: false }));
    const api = fakeShell(host.invoke);
    await runSingleOptimization(api, 'game_mode', 'Mode Jeu Windows');
    vi.advanceTimersByTime(3000);
    await runSingleOptimization(api, 'flush_dns', 'Vider le cache DNS');
    expect(api.state.optMessage).toBe('fait');
    vi.advanceTimersByTime(200);
    expect(api.state.optMessage).toBe('');
  });
});

describe('runSelectedOptimizations', () => {
  it('runs the 20 recommended entries one after another in catalogue order', async () => {
    let outstanding = 0;
    let maxOutstanding = 0;
    const seenRunning: string[] = [];
    const calls: string[] = [];
    const api = fakeShell((async (_command: string, args: Record<string, unknown> = {}) => {
      outstanding += 1;
      maxOutstanding = Math.max(maxOutstanding, outstanding);
      calls.push(String(args.action));
      seenRunning.push(api.getState().runningAction);
      await Promise.resolve();
      outstanding -= 1;
      return { ok: true, message: 'ok ✓', opened: true };
    }) as Invoke);
    await runSelectedOptimizations(api);
    const recommended = optimizationCatalogue.filter((e) => e.recommended);
    expect(calls).toEqual(recommended.map((e) => e.action));
    expect(seenRunning).toEqual(recommended.map((e) => e.title));
    expect(maxOutstanding).toBe(1);
    expect(api.state.runningAction).toBe('');
    expect(api.state.optMessage).toBe('20 actions réussies · 20 réglages Windows ouverts');
  });

  it('uses catalogue order and ignores the filters', async () => {
    const host = scriptedHost(() => ({ ok: true, message: '', opened: false }));
    const api = fakeShell(host.invoke, {
      selectedOptimizations: ['optional_updates', 'recycle', 'game_mode'],
      optCategory: 'GPU',
      optQuery: 'hags',
    });
    await runSelectedOptimizations(api);
    expect(host.calls.map(([, args]) => args.action)).toEqual(['game_mode', 'recycle_clean', 'open_optional_updates']);
    expect(api.state.optMessage).toBe('3 actions réussies');
  });

  it.each([
    ['nothing selected', [], [], '0 action réussie'],
    ['one success and one failure', ['game_mode', 'flush_dns'], [{ ok: true, message: '', opened: false }, new Error('boom')], '1 action réussie · 1 erreur'],
    ['an answer that is neither ok nor opened', ['game_mode'], [{ ok: false, message: '', opened: false }], '0 action réussie'],
    ['opened without ok', ['graphics'], [{ ok: false, message: '', opened: true }], '0 action réussie · 1 réglage Windows ouvert'],
  ])('%s', async (_name, selected, answers, text) => {
    const queue = [...answers];
    const host = scriptedHost(() => queue.shift());
    const api = fakeShell(host.invoke, { selectedOptimizations: selected as string[] });
    await runSelectedOptimizations(api);
    expect(host.calls).toHaveLength(selected.length);
    expect(api.state.optMessage).toBe(text);
    vi.advanceTimersByTime(BATCH_TOAST_MS - 1);
    expect(api.state.optMessage).toBe(text);
    vi.advanceTimersByTime(1);
    expect(api.state.optMessage).toBe('');
  });
});

describe('restoreFromLab', () => {
  it.each([
    [undefined, 'Réglages sûrs restaurés ✓'],
    [new Error('Impossible de restaurer le plan d’alimentation.'), 'Impossible de restaurer le plan d’alimentation.'],
  ])('answer %j shows "%s" for 2.2 s and leaves the boost flag alone', async (answer, text) => {
    const host = scriptedHost(() => answer ?? 'Profil Windows restauré.');
    const api = fakeShell(host.invoke, { boostActive: true });
    const run = restoreFromLab(api);
    expect(api.state.runningAction).toBe('Restauration Windows');
    await run;
    expect(host.calls).toEqual([['restore_windows_profile', {}]]);
    expect(api.state).toMatchObject({ runningAction: '', optMessage: text, boostActive: true });
    vi.advanceTimersByTime(RESTORE_TOAST_MS - 1);
    expect(api.state.optMessage).toBe(text);
    vi.advanceTimersByTime(1);
    expect(api.state.optMessage).toBe('');
  });
});

describe('toggleOptimization', () => {
  it('removes a selected id and appends a new one at the end', () => {
    const api = fakeShell(vi.fn() as unknown as Invoke, { selectedOptimizations: ['a', 'b'] });
    toggleOptimization(api, 'a');
    toggleOptimization(api, 'c');
    expect(api.state.selectedOptimizations).toEqual(['b', 'c']);
  });
});
