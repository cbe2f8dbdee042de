// A scripted host for interface tests: every call is recorded; each command
// answers through its handler, or stays outstanding until the test settles it.

import type { Invoke } from '../bridge';

export interface HostCall {
  command: string;
  args: Record<string, unknown>;
  resolve: (value: unknown) => void;
  reject: (error: unknown) => void;
}

export type HostHandler = (args: Record<string, unknown>) => unknown;

export function createFakeHost(handlers: Record<string, HostHandler> = {}) {
  const calls: HostCall[] = [];
  const invoke = ((command: string, args: Record<string, unknown> = {}) =>
    new Promise<unknown>((resolve, reject) => {
      calls.push({ command, args, resolve, reject });
      const handler = handlers[command];
      if (!handler) return;
      try {
        resolve(handler(args));
      } catch (error) {
        reject(error);
      }
    })) as Invoke;
  const callsOf = (command: string) => calls.filter((call) => call.command === command);
  return { calls, callsOf, invoke, handlers };
}

// In-memory local storage.
export function createMemoryStorage(initial: Record<string, string> = {}) {
  const values = new Map(Object.entries(initial));
  return {
    values,
    getItem: (key: string) => (values.has(key) ? (values.get(key) as string) : null),
    setItem: (key: string, value: string) => {
      values.set(key, String(value));
    },
  };
}
