import { History, Undo2 } from 'lucide-react';
import { memo, useCallback, useEffect, useMemo } from 'react';
import type { JournalEntry } from '../../shared/bridge';
import { useShell } from '../../shared/shellState';
import IconTile from '../../shared/ui/IconTile';
import { STATE_LABELS, canUndo, journalTime, unreadableText } from './historyRules';
import { loadHistory, undoAllJournal, undoJournalEntry } from './historyRuns';
import { useHistoryState } from './historyState';

interface HistoryRowProps {
  entry: JournalEntry;
  disabled: boolean;
  onUndo: (id: string) => void;
}

const HistoryRow = memo(function HistoryRow({ entry, disabled, onUndo }: HistoryRowProps) {
  return (
    <li className={`history-row history-${entry.state}`} data-id={entry.id}>
      <div className="history-row-text">
        <span className="history-time">{journalTime(entry.time)}</span>
        <strong>{entry.what}</strong>
        {entry.before !== '' && <span className="history-before">Annuler rétablit : {entry.before}</span>}
        {entry.noUndo !== '' && <span className="history-no-undo">Annulation impossible : {entry.noUndo}</span>}
        {entry.leftByCrash && <span className="history-crash">laissée par une session interrompue</span>}
      </div>
      <div className="history-row-side">
        <span className="history-chip">{STATE_LABELS[entry.state]}</span>
        {canUndo(entry) && (
          <button type="button" className="history-undo" disabled={disabled} onClick={() => onUndo(entry.id)}>
            <Undo2 size={14} /> Annuler
          </button>
        )}
      </div>
    </li>
  );
});

// The changes the program made to the system, each with its way back. Read
// when the page opens and after each undo; never polled.
export default function HistoryCard() {
  // Only the shell's steady parts, so the rows' memo holds across its updates.
  const { invoke, getState: shellState, update: updateShell } = useShell();
  const shell = useMemo(
    () => ({ invoke, getState: shellState, update: updateShell }),
    [invoke, shellState, updateShell],
  );
  const { state, getState, update } = useHistoryState();
  const { entries, pending, message, failed, unreadable } = state;

  useEffect(() => {
    void loadHistory(shell, { getState, update });
  }, [shell, getState, update]);

  const onUndo = useCallback(
    (id: string) => void undoJournalEntry(shell, { getState, update }, id),
    [shell, getState, update],
  );
  const anyInForce = entries?.some(canUndo) ?? false;

  return (
    <div className="card settings-card history-card">
      <div className="history-head">
        <IconTile icon={History} />
        <button
          type="button"
          className="ghost-button history-undo-all"
          disabled={pending || !anyInForce}
          onClick={() => void undoAllJournal(shell, { getState, update })}
        >
          <Undo2 size={15} /> Tout annuler
        </button>
      </div>
      <h3>Historique</h3>
      <p className="settings-card-desc">Chaque modification du système, et ce qu’une annulation rétablit.</p>
      {message !== '' && (
        <p className={failed ? 'history-message history-message-failed' : 'history-message'} role="status">
          {message}
        </p>
      )}
      {unreadable > 0 && <p className="history-unreadable">{unreadableText(unreadable)}</p>}
      {entries !== null && entries.length === 0 && <p className="history-empty">Aucune modification pour l’instant.</p>}
      {entries !== null && entries.length > 0 && (
        <ul className="history-list">
          {entries.map((entry) => (
            <HistoryRow key={entry.id} entry={entry} disabled={pending} onUndo={onUndo} />
          ))}
        </ul>
      )}
    </div>
  );
}
