// The boost the host holds. The keeper gives it back by itself when the
// game's last process ends (when the user wants it so): the page never
// decides that, it shows what the host says. `boost_state` is asked here
// only: at start, after anything that may have changed it, and every poll
// interval while a boost is shown.

import { useEffect } from 'react';
import type { BoostStatus, CommandArgs } from '../bridge';
import { useShell, type ShellApi } from '../shellState';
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

// Resolves true once the host has answered; a failed question leaves what is
// shown.
export async function refreshBoostState(shell: BoostShell): Promise<boolean> {
  const turn = takeTurn(shell);
  let status: Partial<BoostStatus> | null;
  try {
    status = await shell.invoke('boost_state', {});
  } catch (error) {
    console.warn('État du boost:', error);
    return false;
  }
  if (turns.get(shell.getState) === turn) shell.update({ boostActive: status?.active === true });
  return true;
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
// the start, and one the host gives back leaves the screen.
export function useBoostStateWatch(): void {
  const { invoke, getState, update, state } = useShell();
  const shown = state.boostActive;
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
