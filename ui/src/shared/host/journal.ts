// The journal of the changes the host made to the system: `journal_list`,
// `journal_undo` and `journal_undo_all` are asked here only. The answers are
// the host's; a refusal is the call's error text.

import type { ShellApi } from '../shellState';

type Host = Pick<ShellApi, 'invoke'>;

// The caller checks each entry: the answer is not trusted.
export function journalList(host: Host): Promise<unknown> {
  return host.invoke('journal_list', {});
}

export function journalUndo(host: Host, id: string): Promise<string> {
  return host.invoke('journal_undo', { id });
}

export function journalUndoAll(host: Host): Promise<string> {
  return host.invoke('journal_undo_all', {});
}
