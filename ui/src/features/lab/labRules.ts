// Pure rules of the lab: filtering, counts, selection and the
// texts of the toast.

import type { ActionResult } from '../../shared/bridge';
import type { PlatformSystem } from '../../shared/platformInfo';
import { entryTexts, type Impact, type LabEntry } from './labCatalogue';

export const ALL_CATEGORIES = 'Tous';

export interface CategoryCount {
  name: string;
  count: number;
}

// A category without a card is no filter: only "Tous" is always there.
export function categoryCounts(catalogue: readonly LabEntry[], names: readonly string[]): CategoryCount[] {
  return names
    .map((name) => ({
      name,
      count: name === ALL_CATEGORIES ? catalogue.length : catalogue.filter((entry) => entry.category === name).length,
    }))
    .filter(({ name, count }) => name === ALL_CATEGORIES || count > 0);
}

// The search looks at the title and the description the card shows on
// `system` only, never at the action name or the category label.
export function shownLabEntries(
  catalogue: readonly LabEntry[],
  category: string,
  query: string,
  system: PlatformSystem = 'windows',
): LabEntry[] {
  const needle = query.toLowerCase();
  return catalogue.filter((entry) => {
    const { title, desc } = entryTexts(entry, system);
    return (
      (category === ALL_CATEGORIES || entry.category === category) && `${title} ${desc}`.toLowerCase().includes(needle)
    );
  });
}

export function toggledSelection(selected: readonly string[], id: string): string[] {
  return selected.includes(id) ? selected.filter((other) => other !== id) : [...selected, id];
}

// A batch runs in catalogue order, whatever the order of selection.
export function selectedInCatalogueOrder(catalogue: readonly LabEntry[], selected: readonly string[]): LabEntry[] {
  return catalogue.filter((entry) => selected.includes(entry.id));
}

export interface BatchCounters {
  succeeded: number;
  opened: number;
  failed: number;
}

const plural = (count: number) => (count > 1 ? 's' : '');

// `openedWhat` follows "N réglage(s)": the system's name, or how it is called.
export function batchMessage({ succeeded, opened, failed }: BatchCounters, openedWhat = 'Windows'): string {
  const parts = [`${succeeded} action${plural(succeeded)} réussie${plural(succeeded)}`];
  if (opened > 0) parts.push(`${opened} réglage${plural(opened)} ${openedWhat} ouvert${plural(opened)}`);
  if (failed > 0) parts.push(`${failed} erreur${plural(failed)}`);
  return parts.join(' · ');
}

export function singleRunMessage(title: string, answer: Partial<ActionResult> | null | undefined): string {
  const message = answer?.message;
  return typeof message === 'string' && message !== '' ? message : `${title} exécuté ✓`;
}

export function singleRunErrorMessage(title: string, error: string): string {
  return `Erreur — ${title}: ${error}`;
}

export function opensWindows(action: string): boolean {
  return action.startsWith('open');
}

const impactClasses: Record<Impact, string> = {
  Élevé: 'impact-high',
  Moyen: 'impact-medium',
  Faible: 'impact-low',
};

export function impactClass(impact: Impact): string {
  return impactClasses[impact];
}
