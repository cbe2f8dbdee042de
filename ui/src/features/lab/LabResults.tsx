import { ShieldCheck } from 'lucide-react';
import { SafeBadge } from '../../shared/ui/Chips';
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
        <SafeBadge>
          <ShieldCheck size={14} /> Safe mode actif
        </SafeBadge>
      </div>
      <div className="card-grid lab-grid">
        {shown.map((entry) => (
          <LabCard key={entry.id} entry={entry} />
        ))}
      </div>
    </div>
  );
}
