// Plain stores for driving the operations without React: the shell's shared
// state and a feature's store. `update` merges patches like the real store
// does and keeps every state in `history`, oldest first, start state included.

import { vi } from 'vitest';
import type { Invoke } from '../shared/bridge';
import type { FeatureState } from '../shared/featureState';
import { createInitialState } from '../app/initialState';
import type { ShellApi, ShellState } from '../shared/shellState';
import type { Patch, Store } from '../shared/store';

// The state of a first start with empty storage.
export function startState(overrides: Partial<ShellState> = {}): ShellState {
  const emptyStorage = { getItem: () => null, setItem: () => undefined };
  return { ...createInitialState(emptyStorage), ...overrides };
}

// A state whose figures the machine has measured, for tests of what a
// poll's new figures redraw.
export function measuredState(): ShellState {
  const start = startState();
  return {
    ...start,
    snapshotMeasured: true,
    snapshot: {
      ...start.snapshot,
      cpu_usage: 20,
      ram_used_gb: 8,
      ram_total_gb: 16,
      latency_ms: 12,
      uptime_minutes: 90,
    },
  };
}

export interface PlainStore<S> extends Store<S> {
  history: S[];
}

export function plainStore<S extends object>(start: S, onChange?: () => void): PlainStore<S> {
  let current = start;
  const history = [current];
  return {
    get state() {
      return current;
    },
    history,
    getState: () => current,
    update: (patch: Patch<S>) => {
      const delta = typeof patch === 'function' ? patch(current) : patch;
      current = { ...current, ...delta };
      history.push(current);
      onChange?.();
    },
  };
}

// A feature's store at its start values, with these changed.
export function featureStore<S extends object>(feature: FeatureState<S>, overrides: Partial<S> = {}): PlainStore<S> {
  return plainStore({ ...feature.initial(), ...overrides });
}

export type FakeShell = PlainStore<ShellState> & ShellApi;

export function fakeShell(invoke: Invoke, overrides: Partial<ShellState> = {}, onChange?: () => void): FakeShell {
  return Object.assign(plainStore(startState(overrides), onChange), { invoke });
}

export function noHostCalls(): Invoke {
  return vi.fn(() => Promise.reject(new Error('unexpected host call'))) as unknown as Invoke;
}
