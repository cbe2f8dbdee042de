import { Bolt, Search, Undo2 } from 'lucide-react';
import { useShell } from '../../shared/shellState';
import { restoreFromLab, runLabSelection } from './labRuns';
import { useLabState } from './labState';

// The search, the restore and the batch of selected actions.
export default function LabToolbar({ selectedCount }: { selectedCount: number }) {
  const api = useShell();
  const lab = useLabState();
  const { query, runningAction } = lab.state;
  // One run at a time: a restore crossing a batch would leave whichever lands last.
  const busy = runningAction !== '';
  return (
    <div className="lab-toolbar">
      <label className="lab-search">
        <Search size={16} />
        <input
          type="search"
          value={query}
          placeholder="Rechercher une optimisation..."
          aria-label="Rechercher une optimisation"
          onChange={(event) => lab.update({ query: event.target.value })}
        />
      </label>
      <button type="button" className="ghost-button" disabled={busy} onClick={() => void restoreFromLab(api, lab)}>
        <Undo2 size={16} /> Restaurer
      </button>
      <button type="button" className="primary-button" disabled={busy} onClick={() => void runLabSelection(api, lab)}>
        <Bolt size={16} /> Appliquer ({selectedCount})
      </button>
    </div>
  );
}
