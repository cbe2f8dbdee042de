import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Invoke } from '../../shared/bridge';
import { fakeShell, featureStore, type FakeShell, type PlainStore } from '../../testing/fakeShell';
import { labCatalogue } from './labCatalogue';
import {
  BATCH_TOAST_MS,
  RESTORE_TOAST_MS,
  SINGLE_RUN_TOAST_MS,
  restoreFromLab,
  runLabEntry,
  runLabSelection,
  toggleLabEntry,
} from './labRuns';
import { labState, type LabState } from './labState';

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
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('runLabEntry', () => {
  it.each([
    [{ ok: true, message: 'Cache DNS vidé ✓', opened: false }, 'Cache DNS vidé ✓'],
    [{ ok: true, message: '', opened: true }, 'Vider le cache DNS exécuté ✓'],
    [new Error('Action inconnue: flush_dns'), 'Erreur — Vider le cache DNS: Action inconnue: flush_dns'],
    ['Impossible de vider le cache DNS.', 'Erreur — Vider le cache DNS: Impossible de vider le cache DNS.'],
  ])('answer %j shows "%s" for 3.2 s', async (answer, text) => {
    const host = scriptedHost(() => (typeof answer === 'string' ? Promise.reject(answer) : answer));
    const api = fakeShell(host.invoke);
    const lab = featureStore(labState);
    const run = runLabEntry(api, lab, 'flush_dns', 'Vider le cache DNS');
    expect(lab.state.runningAction).toBe('Vider le cache DNS');
    await run;
    expect(host.calls).toEqual([['run_optimization', { action: 'flush_dns' }]]);
    expect(lab.state.runningAction).toBe('');
    expect(lab.state.message).toBe(text);
    vi.advanceTimersByTime(SINGLE_RUN_TOAST_MS - 1);
    expect(lab.state.message).toBe(text);
    vi.advanceTimersByTime(1);
    expect(lab.state.message).toBe('');
  });

  // The first toast's timer is due 200 ms after the second message shows;
  // the second must stay for its own full time.
  it.each<[string, (api: FakeShell, lab: PlainStore<LabState>) => Promise<void>, number]>([
    ['a single run', (api, lab) => runLabEntry(api, lab, 'flush_dns', 'Vider le cache DNS'), SINGLE_RUN_TOAST_MS],
    ['a batch', (api, lab) => runLabSelection(api, lab), BATCH_TOAST_MS],
    ['a restore', (api, lab) => restoreFromLab(api, lab), RESTORE_TOAST_MS],
  ])('a newer message from %s cancels the earlier timer', async (_label, second, shownMs) => {
    const host = scriptedHost(() => ({ ok: true, message: 'fait', opened: false }));
    const api = fakeShell(host.invoke, { labSelection: ['game_mode'] });
    const lab = featureStore(labState);
    await runLabEntry(api, lab, 'game_mode', 'Mode Jeu Windows');
    vi.advanceTimersByTime(SINGLE_RUN_TOAST_MS - 200);
    await second(api, lab);
    const message = lab.state.message;
    vi.advanceTimersByTime(shownMs - 1);
    expect(lab.state.message).toBe(message);
    vi.advanceTimersByTime(1);
    expect(lab.state.message).toBe('');
  });
});

describe('runLabSelection', () => {
  it('runs the 20 recommended entries one after another in catalogue order', async () => {
    let outstanding = 0;
    let maxOutstanding = 0;
    const seenRunning: string[] = [];
    const calls: string[] = [];
    const lab = featureStore(labState);
    const api = fakeShell((async (_command: string, args: Record<string, unknown> = {}) => {
      outstanding += 1;
      maxOutstanding = Math.max(maxOutstanding, outstanding);
      calls.push(String(args.action));
      seenRunning.push(lab.getState().runningAction);
      await Promise.resolve();
      outstanding -= 1;
      return { ok: true, message: 'ok ✓', opened: true };
    }) as Invoke);
    await runLabSelection(api, lab);
    const recommended = labCatalogue.filter((e) => e.recommended);
    expect(calls).toEqual(recommended.map((e) => e.action));
    expect(seenRunning).toEqual(recommended.map((e) => e.title));
    expect(maxOutstanding).toBe(1);
    expect(lab.state.runningAction).toBe('');
    expect(lab.state.message).toBe('20 actions réussies · 20 réglages Windows ouverts');
  });

  it('uses catalogue order and ignores the filters', async () => {
    const host = scriptedHost(() => ({ ok: true, message: '', opened: false }));
    const api = fakeShell(host.invoke, { labSelection: ['optional_updates', 'recycle', 'game_mode'] });
    const lab = featureStore(labState, { category: 'GPU', query: 'hags' });
    await runLabSelection(api, lab);
    expect(host.calls.map(([, args]) => args.action)).toEqual(['game_mode', 'recycle_clean', 'open_optional_updates']);
    expect(lab.state.message).toBe('3 actions réussies');
  });

  it.each([
    ['nothing selected', [], [], '0 action réussie'],
    [
      'one success and one failure',
      ['game_mode', 'flush_dns'],
      [{ ok: true, message: '', opened: false }, new Error('boom')],
      '1 action réussie · 1 erreur',
    ],
    [
      'an answer that is neither ok nor opened',
      ['game_mode'],
      [{ ok: false, message: '', opened: false }],
      '0 action réussie',
    ],
    [
      'opened without ok',
      ['graphics'],
      [{ ok: false, message: '', opened: true }],
      '0 action réussie · 1 réglage Windows ouvert',
    ],
  ])('%s', async (_name, selected, answers, text) => {
    const queue = [...answers];
    const host = scriptedHost(() => queue.shift());
    const api = fakeShell(host.invoke, { labSelection: selected as string[] });
    const lab = featureStore(labState);
    await runLabSelection(api, lab);
    expect(host.calls).toHaveLength(selected.length);
    expect(lab.state.message).toBe(text);
    vi.advanceTimersByTime(BATCH_TOAST_MS - 1);
    expect(lab.state.message).toBe(text);
    vi.advanceTimersByTime(1);
    expect(lab.state.message).toBe('');
  });
});

describe('restoreFromLab', () => {
  const refused = new Error('Impossible de restaurer le plan d’alimentation.');
  const unreachable = new Error('Le programme n’a pas répondu à temps.');
  it.each<[string, unknown, unknown, string, boolean]>([
    ['restored, no boost left', undefined, { active: false }, 'Réglages sûrs restaurés ✓', false],
    [
      'restored, the host still boosts',
      undefined,
      { active: true, processName: 'cs2.exe', since: 1, mode: 'performance', autoRestore: true },
      'Réglages sûrs restaurés ✓',
      true,
    ],
    ['restored, the state unknown', undefined, unreachable, 'Réglages sûrs restaurés ✓', false],
    ['refused after ending the boost', refused, { active: false }, refused.message, false],
    ['refused, the state unknown', refused, unreachable, refused.message, true],
  ])('%s: shows "%s" for 2.2 s and follows the host’s boost state', async (_name, restore, state, text, boosted) => {
    const host = scriptedHost((command) =>
      command === 'boost_state' ? state : (restore ?? 'Réglages sûrs restaurés ✓'),
    );
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const api = fakeShell(host.invoke, { boostActive: true });
    const lab = featureStore(labState);
    const run = restoreFromLab(api, lab);
    expect(lab.state.runningAction).toBe('Restauration Windows');
    await run;
    expect(host.calls).toEqual([
      ['restore_lab_changes', {}],
      ['boost_state', {}],
    ]);
    expect(lab.state).toMatchObject({ runningAction: '', message: text });
    expect(api.state.boostActive).toBe(boosted);
    expect(warn.mock.calls).toEqual(state instanceof Error ? [['État du boost:', state]] : []);
    vi.advanceTimersByTime(RESTORE_TOAST_MS - 1);
    expect(lab.state.message).toBe(text);
    vi.advanceTimersByTime(1);
    expect(lab.state.message).toBe('');
  });
});

describe('toggleLabEntry', () => {
  it('removes a selected id and appends a new one at the end', () => {
    const api = fakeShell(vi.fn() as unknown as Invoke, { labSelection: ['a', 'b'] });
    toggleLabEntry(api, 'a');
    toggleLabEntry(api, 'c');
    expect(api.state.labSelection).toEqual(['b', 'c']);
  });
});
