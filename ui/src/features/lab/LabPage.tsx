import { Radio } from 'lucide-react';
import { useShell } from '../../shared/shellState';
import LabCategories from './LabCategories';
import LabHero from './LabHero';
import LabNotices from './LabNotices';
import LabResults from './LabResults';
import LabToolbar from './LabToolbar';
import { catalogueOn } from './labCatalogue';
import { shownLabEntries } from './labRules';
import { useLabState } from './labState';
import { heroCounts } from './labSupport';
import './lab.css';

export default function LabPage() {
  const api = useShell();
  const lab = useLabState();
  const { category, query, runningAction, message } = lab.state;
  const { system } = api.state.platform;
  const catalogue = catalogueOn(system);
  const shown = shownLabEntries(catalogue, category, query, system);
  // A card this system does not show counts in no selection.
  const selectedCount = catalogue.filter((entry) => api.state.labSelection.includes(entry.id)).length;
  const counts = heroCounts(catalogue, lab.state.actionSupport);

  return (
    <section className="page page-optimization">
      <div className="lab-strip">
        <span className="lab-strip-engine">
          <Radio size={14} /> OPTIMIZATION ENGINE
        </span>
        <span className="lab-strip-line" aria-hidden="true" />
        <span className="lab-strip-count">{selectedCount} SÉLECTIONNÉES</span>
        <span className="lab-strip-safe">SAFE MODE</span>
      </div>

      <LabHero counts={counts} />

      <LabToolbar selectedCount={selectedCount} />

      <div className="lab-columns">
        <LabCategories />

        <LabResults category={category} shown={shown} />
      </div>

      <LabNotices runningAction={runningAction} message={message} />
    </section>
  );
}
