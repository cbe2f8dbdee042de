import { ShieldCheck } from 'lucide-react';
import LabCard from './LabCard';
import type { LabEntry } from './labCatalogue';
import { ALL_CATEGORIES } from './labRules';

// The entries the filters let through, as cards.
export default function LabResults({ category, shown }: { category: string; shown: readonly LabEntry[] }) {
  return (
    <div className="lab-results">
      <div className="lab-headline">
        <div>
          <span className="caption">RÉGLAGES</span>
          <h2>{category === ALL_CATEGORIES ? 'Toutes les optimisations' : category}</h2>
        </div>
        <span className="lab-safe-badge">
          <ShieldCheck size={14} /> Safe mode actif
        </span>
      </div>
      <div className="lab-grid">
        {shown.map((entry) => (
          <LabCard key={entry.id} entry={entry} />
        ))}
      </div>
    </div>
  );
}
