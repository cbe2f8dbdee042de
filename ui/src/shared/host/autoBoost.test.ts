import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { AutoBoostGame } from '../bridge';
import type { GameEntry, ProfileEntry } from '../entries';
import { createFakeHost } from '../../testing/fakeHost';
import { fakeShell } from '../../testing/fakeShell';
import { autoBoostRequest, autoBoostSettleMs, createAutoBoostSender } from './autoBoost';

const game = (name: string, profile: string, fields: Partial<GameEntry> = {}): GameEntry => ({
  id: name,
  name,
  exe: `${name.replace(/ /g, '')}.exe`,
  accent: '#a855f7',
  profile,
  installed: true,
  ...fields,
});

const profiles: ProfileEntry[] = [
  { id: 'ranked', name: 'Ranked', desc: '', type: '', fps: 240, safe: false, restore: true },
  { id: 'calme', name: 'Calme', desc: '', type: '', fps: 60, safe: true, restore: true },
];

describe('autoBoostRequest', () => {
  it.each<[string, GameEntry[], boolean, boolean, AutoBoostGame[]]>([
    // label, library, Paramètres' switch, current tuning safe, games handed over
    ['none on', [game('Elden Ring', 'Ranked'), game('Rust', 'Calme', { autoBoost: false })], true, true, []],
    [
      'two on, the chosen mode before the profile’s',
      [
        game('Elden Ring', 'Calme', { autoBoost: true, autoBoostMode: 'performance' }),
        game('Rust', 'Ranked'),
        game('Cyberpunk 2077', 'Ranked', { autoBoost: true }),
      ],
      true,
      true,
      [
        { name: 'Elden Ring', exe: 'EldenRing.exe', mode: 'performance' },
        { name: 'Cyberpunk 2077', exe: 'Cyberpunk2077.exe', mode: 'performance' },
      ],
    ],
    [
      'a profile that no longer exists follows the current tuning',
      [game('Elden Ring', 'Effacé', { autoBoost: true }), game('Rust', 'Calme', { autoBoost: true })],
      true,
      false,
      [
        { name: 'Elden Ring', exe: 'EldenRing.exe', mode: 'performance' },
        { name: 'Rust', exe: 'Rust.exe', mode: 'safe' },
      ],
    ],
    [
      'switched off in Paramètres: the choice still goes, stopped',
      [game('Elden Ring', 'Calme', { autoBoost: true })],
      false,
      true,
      [{ name: 'Elden Ring', exe: 'EldenRing.exe', mode: 'safe' }],
    ],
  ])('%s', (_label, games, autoBoostEnabled, safeMode, expected) => {
    expect(autoBoostRequest({ games, profiles, safeMode, autoBoostEnabled })).toEqual({
      enabled: autoBoostEnabled,
      games: expected,
    });
  });
});

describe('createAutoBoostSender', () => {
  const eldenOn = { enabled: true, games: [{ name: 'Elden Ring', exe: 'eldenring.exe', mode: 'safe' as const }] };
  const none = { enabled: true, games: [] };

  beforeEach(() => vi.useFakeTimers());
  afterEach(() => {
    vi.useRealTimers();
    vi.restoreAllMocks();
  });

  it('hands the start choice over at once, then only the last of changes that come close together', async () => {
    const host = createFakeHost({ set_auto_boost: () => 'ok', boost_state: () => ({ active: false, watching: [] }) });
    const sender = createAutoBoostSender(fakeShell(host.invoke));
    sender.change(none);
    expect(host.callsOf('set_auto_boost').map((call) => call.args)).toEqual([none]);

    sender.change(eldenOn);
    await vi.advanceTimersByTimeAsync(autoBoostSettleMs - 1);
    sender.change({ ...eldenOn, enabled: false });
    await vi.advanceTimersByTimeAsync(autoBoostSettleMs - 1);
    sender.change(eldenOn);
    await vi.advanceTimersByTimeAsync(autoBoostSettleMs);
    expect(host.callsOf('set_auto_boost').map((call) => call.args)).toEqual([none, eldenOn]);

    // Back and forth to what the host has: nothing to say.
    sender.change(none);
    sender.change(eldenOn);
    await vi.advanceTimersByTimeAsync(autoBoostSettleMs);
    expect(host.callsOf('set_auto_boost')).toHaveLength(2);
  });

  it('shows the games the keeper took once it answers', async () => {
    const host = createFakeHost({
      set_auto_boost: () => 'Boost automatique prêt pour 1 jeu.',
      boost_state: () => ({ active: false, watching: ['Elden Ring'] }),
    });
    const shell = fakeShell(host.invoke);
    createAutoBoostSender(shell).change(eldenOn);
    await vi.advanceTimersByTimeAsync(0);
    expect(shell.state.autoBoostWatching).toEqual(['Elden Ring']);
  });

  it('shows a refusal of the user’s change as a toast, and only a warning for the one at start', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const host = createFakeHost({
      set_auto_boost: () => {
        throw 'commande inconnue : set_auto_boost';
      },
    });
    const shell = fakeShell(host.invoke);
    const games = shell.state.games;
    const sender = createAutoBoostSender(shell);
    sender.change(none);
    await vi.advanceTimersByTimeAsync(0);
    expect(shell.state.toast).toBeNull();
    expect(warn).toHaveBeenCalledExactlyOnceWith('Boost automatique:', 'commande inconnue : set_auto_boost');

    sender.change(eldenOn);
    await vi.advanceTimersByTimeAsync(autoBoostSettleMs);
    expect(shell.state.toast).toEqual({
      text: 'Boost automatique indisponible : commande inconnue : set_auto_boost',
      tone: 'error',
    });
    expect(shell.state.games).toBe(games);
    expect(host.callsOf('boost_state')).toEqual([]);
  });

  it('sends nothing once stopped', async () => {
    const host = createFakeHost({ set_auto_boost: () => 'ok' });
    const sender = createAutoBoostSender(fakeShell(host.invoke));
    sender.change(none);
    sender.change(eldenOn);
    sender.stop();
    await vi.advanceTimersByTimeAsync(autoBoostSettleMs * 2);
    expect(host.callsOf('set_auto_boost')).toHaveLength(1);
  });
});
