// A scripted host for interface tests: every call is recorded; each command
// answers through its handler, or stays outstanding until the test settles it.

import type { Command, CommandAnswer, CommandArgs, Invoke, JournalEntry } from '../shared/bridge';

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

// A journal of changes kept as the host keeps it: undo puts an entry in
// force to "undone", refuses the others with the host's sentences, and the
// lab's restore undoes the lab's entries. `entries` is read and changed in place.
export function journalHandlers(entries: JournalEntry[], unreadable = 0): HostHandlers {
  const undo = (entry: JournalEntry) => {
    entry.state = 'undone';
  };
  const inForce = (entry: JournalEntry) => entry.undoable && entry.state === 'in_force';
  return {
    journal_list: () => ({ entries: entries.map((entry) => ({ ...entry })), unreadable }),
    journal_undo: ({ id }) => {
      const entry = entries.find((candidate) => candidate.id === id);
      if (!entry) throw 'Modification inconnue.';
      if (entry.state === 'undone') throw 'Cette modification est déjà annulée.';
      if (entry.state === 'overtaken') throw 'Une modification plus récente l’a remplacée.';
      if (!inForce(entry)) throw 'Cette modification ne peut pas être annulée.';
      undo(entry);
      return 'Modification annulée ✓';
    },
    journal_undo_all: () => {
      const undone = entries.filter(inForce);
      undone.forEach(undo);
      if (undone.length === 0) return 'Aucune modification à annuler.';
      return undone.length === 1 ? '1 modification annulée ✓' : `${undone.length} modifications annulées ✓`;
    },
    restore_lab_changes: () => {
      entries.filter((entry) => entry.origin === 'lab' && inForce(entry)).forEach(undo);
      return 'Réglages sûrs restaurés ✓';
    },
  };
}
