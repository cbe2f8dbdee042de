import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { BoostStatus } from '../bridge';
import { createFakeHost } from '../../testing/fakeHost';
import { fakeShell } from '../../testing/fakeShell';
import { applyGameProfile, refreshBoostState, showBoostStarting, watchHeldBoost } from './boost';
import { pollIntervalMs } from './monitoring';

const held: BoostStatus = { active: true, processName: 'cs2.exe', since: 1, mode: 'performance', autoRestore: true };

// A document whose visibility the test decides.
class FakeDocument extends EventTarget {
  visibilityState: DocumentVisibilityState = 'visible';
  setVisibility(state: DocumentVisibilityState) {
    this.visibilityState = state;
    this.dispatchEvent(new Event('visibilitychange'));
  }
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('refreshBoostState', () => {
  it.each<[string, BoostStatus, boolean, boolean]>([
    ['a boost held', held, false, true],
    ['none held', { active: false }, true, false],
  ])('shows what the host answers: %s', async (_label, status, before, after) => {
    const host = createFakeHost({ boost_state: () => status });
    const shell = fakeShell(host.invoke, { boostActive: before });
    expect(await refreshBoostState(shell)).toBe(true);
    expect(shell.state.boostActive).toBe(after);
  });

  it('leaves what is shown when the host cannot say', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const host = createFakeHost({
      boost_state: () => {
        throw 'Le programme n’a pas répondu à temps.';
      },
    });
    const shell = fakeShell(host.invoke, { boostActive: true });
    expect(await refreshBoostState(shell)).toBe(false);
    expect(shell.state.boostActive).toBe(true);
    expect(warn).toHaveBeenCalledExactlyOnceWith('État du boost:', 'Le programme n’a pas répondu à temps.');
  });

  // Each row: what happens after the first question was sent, then its late
  // answer arrives; it must not undo what came after it.
  it.each<[string, (shell: ReturnType<typeof fakeShell>, host: ReturnType<typeof createFakeHost>) => void, boolean]>([
    ['a new boost starts', (shell) => showBoostStarting(shell), false],
    [
      'a newer question is answered first',
      (shell, host) => {
        void refreshBoostState(shell);
        host.callsOf('boost_state')[1].resolve({ active: false });
      },
      false,
    ],
  ])('drops a late answer when %s', async (_label, meanwhile, shown) => {
    const host = createFakeHost();
    const shell = fakeShell(host.invoke, { boostActive: false });
    const first = refreshBoostState(shell);
    meanwhile(shell, host);
    await vi.advanceTimersByTimeAsync(0);
    host.callsOf('boost_state')[0].resolve(held);
    await first;
    expect(shell.state.boostActive).toBe(shown);
  });
});

describe('a boost the keeper started by itself', () => {
  const since = new Date(2026, 11, 18, 14, 5).getTime();
  const automatic = { ...held, since, origin: 'automatic', gameName: 'Elden Ring', watching: ['Elden Ring'] };

  it('shows as held and is announced once, with its time', async () => {
    const host = createFakeHost({ boost_state: () => automatic as BoostStatus });
    const shell = fakeShell(host.invoke, { autoBoostWatching: ['Elden Ring'] });
    await refreshBoostState(shell);
    expect(shell.state.boostActive).toBe(true);
    expect(shell.state.toast).toEqual({ text: 'Boost automatique : Elden Ring', detail: '14:05', tone: 'info' });
    shell.update({ toast: null });
    await refreshBoostState(shell);
    expect(shell.state.toast).toBeNull();
  });

  it.each<[string, BoostStatus]>([
    ['a manual boost', { ...held, origin: 'manual' } as BoostStatus],
    ['a boost of an older host', held],
    ['none held', { active: false }],
  ])('is not announced for %s', async (_label, status) => {
    const host = createFakeHost({ boost_state: () => status });
    const shell = fakeShell(host.invoke);
    await refreshBoostState(shell);
    expect(shell.state.toast).toBeNull();
  });

  it('takes the watch list, and an answer without one as no watch', async () => {
    const answers: BoostStatus[] = [{ active: false, watching: ['Elden Ring', 'Rust'] }, { active: false }];
    const host = createFakeHost({ boost_state: () => answers.shift() as BoostStatus });
    const shell = fakeShell(host.invoke);
    await refreshBoostState(shell);
    expect(shell.state.autoBoostWatching).toEqual(['Elden Ring', 'Rust']);
    await refreshBoostState(shell);
    expect(shell.state.autoBoostWatching).toEqual([]);
  });
});

describe('applyGameProfile', () => {
  it('shows the boost once the host applied it, and not on a refusal', async () => {
    const host = createFakeHost({ apply_game_profile: () => 'Profil sûr appliqué.' });
    const shell = fakeShell(host.invoke);
    const args = { processName: 'cs2.exe', safeMode: true, autoRestore: true };
    expect(await applyGameProfile(shell, args)).toBe('Profil sûr appliqué.');
    expect(shell.state.boostActive).toBe(true);

    const refusing = createFakeHost({
      apply_game_profile: () => {
        throw 'refus';
      },
    });
    const other = fakeShell(refusing.invoke);
    await expect(applyGameProfile(other, args)).rejects.toBe('refus');
    expect(other.state.boostActive).toBe(false);
  });
});

describe('watchHeldBoost', () => {
  let doc: FakeDocument;
  let stop: () => void;
  beforeEach(() => {
    doc = new FakeDocument();
  });
  afterEach(() => stop?.());

  const watch = (status: () => BoostStatus) => {
    const host = createFakeHost({ boost_state: status });
    const shell = fakeShell(host.invoke, { boostActive: true });
    stop = watchHeldBoost(shell, doc as unknown as Document);
    return { host, shell };
  };

  it('asks every poll interval and shows the boost given back', async () => {
    let status: BoostStatus = held;
    const { host, shell } = watch(() => status);
    expect(host.calls).toHaveLength(0);
    await vi.advanceTimersByTimeAsync(pollIntervalMs);
    expect(host.callsOf('boost_state')).toHaveLength(1);
    expect(shell.state.boostActive).toBe(true);
    status = { active: false };
    await vi.advanceTimersByTimeAsync(pollIntervalMs);
    expect(host.callsOf('boost_state')).toHaveLength(2);
    expect(shell.state.boostActive).toBe(false);
  });

  it('asks nothing while hidden, at once when shown again, and nothing once stopped', async () => {
    const { host } = watch(() => held);
    doc.setVisibility('hidden');
    await vi.advanceTimersByTimeAsync(3 * pollIntervalMs);
    expect(host.calls).toHaveLength(0);
    doc.setVisibility('visible');
    expect(host.calls).toHaveLength(1);
    stop();
    doc.setVisibility('hidden');
    doc.setVisibility('visible');
    await vi.advanceTimersByTimeAsync(3 * pollIntervalMs);
    expect(host.calls).toHaveLength(1);
  });

  it('keeps one question outstanding at a time', async () => {
    const host = createFakeHost();
    const shell = fakeShell(host.invoke, { boostActive: true });
    stop = watchHeldBoost(shell, doc as unknown as Document);
    await vi.advanceTimersByTimeAsync(3 * pollIntervalMs);
    expect(host.calls).toHaveLength(1);
    host.callsOf('boost_state')[0].resolve({ active: false });
    await vi.advanceTimersByTimeAsync(pollIntervalMs);
    expect(host.calls).toHaveLength(2);
    expect(shell.state.boostActive).toBe(false);
  });
});
