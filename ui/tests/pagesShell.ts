// A small in-memory ShellApi for driving the page operations and rendering
// the pages without the real shell: `update` merges patches like the shell
// does, `invoke` is whatever fake the test hands in.

import { vi } from 'vitest';
import type { Invoke } from '../src/bridge';
import { createInitialState } from '../src/state/initialState';
import type { ShellApi, ShellPatch, ShellState } from '../src/state/shellState';

// The state of a first start with empty storage.
export function startState(overrides: Partial<ShellState> = {}): ShellState {
  const emptyStorage = { getItem: () => null, setItem: () => undefined };
  return { ...createInitialState(emptyStorage), ...overrides };
}

export interface FakeShell extends ShellApi {
  // Every state the shell went through, oldest first, start state included.
  history: ShellState[];
}

export function fakeShell(invoke: Invoke, overrides: Partial<ShellState> = {}, onChange?: () => void): FakeShell {
  let current = startState(overrides);
  const history = [current];
  const api: FakeShell = {
    get state() {
      return current;
    },
    history,
    getState: () => current,
    update: (patch: ShellPatch) => {
      const delta = typeof patch === 'function' ? patch(current) : patch;
      current = { ...current, ...delta };
      history.push(current);
      onChange?.();
    },
    invoke,
  };
  return api;
}

export function noHostCalls(): Invoke {
  return vi.fn(() => Promise.reject(new Error('unexpected host call'))) as unknown as Invoke;
}
