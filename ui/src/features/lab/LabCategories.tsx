import { Shield } from 'lucide-react';
import { useShell } from '../../shared/shellState';
import { catalogueOn, categoryLabel, labCategoryNames } from './labCatalogue';
import { categoryCounts } from './labRules';
import { useLabState } from './labState';

// The category filter with each category's count.
export default function LabCategories() {
  const lab = useLabState();
  const { category } = lab.state;
  const system = useShell().state.platform.system;
  const categories = categoryCounts(catalogueOn(system), labCategoryNames);
  return (
    <aside className="card lab-categories">
      <span className="caption">CATÉGORIES</span>
      <div className="lab-category-list">
        {categories.map(({ name, count }) => (
          <button
            key={name}
            type="button"
            className={`lab-category${name === category ? ' lab-category-active' : ''}`}
            aria-pressed={name === category}
            onClick={() => lab.update({ category: name })}
          >
            <span>{categoryLabel(name, system)}</span>
            <span className="lab-category-count">{count}</span>
          </button>
        ))}
      </div>
      <div className="lab-tip">
        <Shield size={16} />
        <div>
          <strong>Mode sûr</strong>
          <p>Frameforge évite volontairement les tweaks système douteux et irréversibles.</p>
        </div>
      </div>
    </aside>
  );
}
