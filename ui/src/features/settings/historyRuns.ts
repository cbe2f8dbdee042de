// Operations of the history section. They take the shell and the section's
// store so that tests drive them with a fake host; one call at a time, and
// the list is read again after every undo, whatever its answer.

import { errorText } from '../../shared/bridge';
import { refreshBoostState } from '../../shared/host/boost';
import { journalList, journalUndo, journalUndoAll } from '../../shared/host/journal';
import type { ShellApi } from '../../shared/shellState';
import type { Store } from '../../shared/store';
import { journalEntries, unreadableLines } from './historyRules';
import type { HistoryState } from './historyState';

export type HistoryStore = Pick<Store<HistoryState>, 'getState' | 'update'>;
export type HistoryShell = Pick<ShellApi, 'invoke' | 'getState' | 'update'>;

async function listJournal(shell: HistoryShell, history: HistoryStore): Promise<void> {
  try {
    const answer = await journalList(shell);
    history.update({ entries: journalEntries(answer), unreadable: unreadableLines(answer) });
  } catch (error) {
    history.update({ message: errorText(error), failed: true });
  }
}

async function whilePending(history: HistoryStore, body: () => Promise<void>): Promise<void> {
  if (history.getState().pending) return;
  history.update({ pending: true });
  try {
    await body();
  } finally {
    history.update({ pending: false });
  }
}

// On opening the page: the last visit's answer no longer applies.
export function loadHistory(shell: HistoryShell, history: HistoryStore): Promise<void> {
  return whilePending(history, () => {
    history.update({ message: '', failed: false });
    return listJournal(shell, history);
  });
}

// An undo refused (already undone, overtaken) still changes what the list
// should show, so it is read again either way.
function undoThen(shell: HistoryShell, history: HistoryStore, undo: () => Promise<string>): Promise<void> {
  return whilePending(history, async () => {
    try {
      history.update({ message: await undo(), failed: false });
    } catch (error) {
      history.update({ message: errorText(error), failed: true });
    }
    await listJournal(shell, history);
  });
}

// Undoing the boost's change ends the boost: the orb shows what the host holds.
async function followBoost(shell: HistoryShell): Promise<void> {
  if (shell.getState().boostActive) await refreshBoostState(shell);
}

export async function undoJournalEntry(shell: HistoryShell, history: HistoryStore, id: string): Promise<void> {
  await undoThen(shell, history, () => journalUndo(shell, id));
  await followBoost(shell);
}

export async function undoAllJournal(shell: HistoryShell, history: HistoryStore): Promise<void> {
  await undoThen(shell, history, () => journalUndoAll(shell));
  await followBoost(shell);
}
