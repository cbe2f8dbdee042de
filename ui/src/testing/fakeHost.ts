// A scripted host for interface tests: every call is recorded; each command
// answers through its handler, or stays outstanding until the test settles it.

import type { Command, CommandAnswer, CommandArgs, Invoke } from '../shared/bridge';

export interface HostCall<K extends Command> {
  command: K;
  args: CommandArgs<K>;
  resolve: (value: CommandAnswer<K>) => void;
  reject: (error: unknown) => void;
}

export type AnyHostCall = { [K in Command]: HostCall<K> }[Command];

// A handler answers with the command's answer, or throws the host's error.
export type HostHandler<K extends Command = Command> = (args: CommandArgs<K>) => CommandAnswer<K>;
export type HostHandlers = { [K in Command]?: HostHandler<K> };

export function createFakeHost(handlers: HostHandlers = {}) {
  const calls: AnyHostCall[] = [];
  const invoke: Invoke = <K extends Command>(command: K, args: CommandArgs<K>) =>
    new Promise<CommandAnswer<K>>((resolve, reject) => {
      calls.push({ command, args, resolve, reject } as unknown as AnyHostCall);
      const handler = handlers[command] as HostHandler<K> | undefined;
      if (!handler) return;
      try {
        resolve(handler(args));
      } catch (error) {
        reject(error);
      }
    });
  const callsOf = <K extends Command>(command: K) =>
    calls.filter((call) => call.command === command) as unknown as HostCall<K>[];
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
