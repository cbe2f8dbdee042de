// The boost the host holds. The keeper gives it back by itself when the
// game's last process ends (when the user wants it so): the page never
// decides that, it shows what the host says. `boost_state` is asked here
// only: at start, after anything that may have changed it, and every poll
// interval while a boost is shown or the keeper watches for games. A boost
// the keeper started by itself is announced once with a toast.

import { useEffect } from 'react';
import type { CommandArgs } from '../bridge';
import { useShell, type ShellApi } from '../shellState';
import { clockTime, readBoostStatus, type BoostReading } from './boostReading';
import { pollIntervalMs } from './monitoring';

export type BoostShell = Pick<ShellApi, 'invoke' | 'getState' | 'update'>;

// Each question and each fact the host reported takes a turn; an answer is
// shown only while its turn is the last, so a late answer never undoes what
// the page learnt since.
const turns = new WeakMap<BoostShell['getState'], number>();

function takeTurn(shell: BoostShell): number {
  const turn = (turns.get(shell.getState) ?? 0) + 1;
  turns.set(shell.getState, turn);
  return turn;
}

function show(shell: BoostShell, active: boolean): void {
  takeTurn(shell);
  shell.update({ boostActive: active });
}

// The start of the last automatic boost announced, so that each is
// announced once however often it is seen.
const announced = new WeakMap<BoostShell['getState'], number>();

function announceAutomaticBoost(shell: BoostShell, reading: BoostReading): void {
  if (!reading.active || reading.origin !== 'automatic') return;
  if (announced.get(shell.getState) === reading.since) return;
  announced.set(shell.getState, reading.since);
  const detail = reading.since > 0 ? clockTime(reading.since) : undefined;
  shell.update({ toast: { text: `Boost automatique : ${reading.gameName}`, detail, tone: 'info' } });
}

// Resolves true once the host has answered; a failed question leaves what is
// shown.
export async function refreshBoostState(shell: BoostShell): Promise<boolean> {
  const turn = takeTurn(shell);
  let answer: unknown;
  try {
    answer = await shell.invoke('boost_state', {});
  } catch (error) {
    console.warn('État du boost:', error);
    return false;
  }
  const reading = readBoostStatus(answer);
  // The page's own boosts never change the watch list, so even a late
  // answer may show it.
  shell.update((state) =>
    sameNames(state.autoBoostWatching, reading.watching) ? {} : { autoBoostWatching: reading.watching },
  );
  if (turns.get(shell.getState) !== turn) return true;
  shell.update({ boostActive: reading.active });
  announceAutomaticBoost(shell, reading);
  return true;
}

function sameNames(shown: readonly string[], told: readonly string[]): boolean {
  return shown.length === told.length && shown.every((name, index) => name === told[index]);
}

// A new boost's overlay runs: none shows until the host holds it.
export function showBoostStarting(shell: BoostShell): void {
  show(shell, false);
}

// The host ended the boost as part of what it was asked (a restore that
// went through).
export function showBoostGivenBack(shell: BoostShell): void {
  show(shell, false);
}

// Resolves with the host's answer, in its own words (on Linux, the services
// that took the game); a refusal is the call's error.
export async function applyGameProfile(shell: BoostShell, args: CommandArgs<'apply_game_profile'>): Promise<unknown> {
  const answer: unknown = await shell.invoke('apply_game_profile', args);
  show(shell, true);
  return answer;
}

// A held boost hears at once whether to give itself back when its game ends.
export function tellAutoRestore(shell: Pick<ShellApi, 'invoke'>, on: boolean): void {
  shell.invoke('set_auto_restore', { on }).catch((error: unknown) => {
    console.error('Restauration automatique:', error);
  });
}

// Asks every poll interval the page is visible and as soon as it shows
// again, one question at a time, until stopped.
export function watchHeldBoost(shell: BoostShell, doc: Document = document): () => void {
  let asking = false;
  const ask = () => {
    if (asking || doc.visibilityState === 'hidden') return;
    asking = true;
    void refreshBoostState(shell).finally(() => {
      asking = false;
    });
  };
  const onVisibility = () => {
    if (doc.visibilityState === 'visible') ask();
  };
  doc.addEventListener('visibilitychange', onVisibility);
  const timer = setInterval(ask, pollIntervalMs);
  return () => {
    clearInterval(timer);
    doc.removeEventListener('visibilitychange', onVisibility);
  };
}

// Mounted once by the frame: a boost an earlier window started shows from
// the start, one the host gives back leaves the screen, and one the keeper
// starts for a watched game shows within a poll interval.
export function useBoostStateWatch(): void {
  const { invoke, getState, update, state } = useShell();
  const shown = state.boostActive || state.autoBoostWatching.length > 0;
  useEffect(() => {
    void refreshBoostState({ invoke, getState, update });
  }, [invoke, getState, update]);
  useEffect(
    () => (shown ? watchHeldBoost({ invoke, getState, update }) : undefined),
    [shown, invoke, getState, update],
  );
}

export interface BoostView {
  // Whether the host holds a boost, as it last said.
  active: boolean;
}

export function useBoostState(): BoostView {
  return { active: useShell().state.boostActive };
}
