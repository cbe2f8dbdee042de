// Which catalogue entries this system offers (the host's action_support
// answer). Null means not known: every entry is offered, as on Windows.

import { labCatalogue, type LabEntry } from './labCatalogue';

export type ActionSupport = readonly string[] | null;

export const UNAVAILABLE_TEXT = 'Indisponible sur ce système';

export function isOffered(entry: LabEntry, support: ActionSupport): boolean {
  return support === null || support.includes(entry.action);
}

export interface HeroCounts {
  tools: number;
  recommended: number;
  reversible: number;
}

// The hero's chips count what this system offers.
export function heroCounts(catalogue: readonly LabEntry[], support: ActionSupport): HeroCounts {
  const offered = catalogue.filter((entry) => isOffered(entry, support));
  return {
    tools: offered.length,
    recommended: offered.filter((entry) => entry.recommended).length,
    reversible: offered.filter((entry) => entry.reversible).length,
  };
}

// The selection without the entries this system cannot run.
export function offeredSelection(
  catalogue: readonly LabEntry[],
  selection: readonly string[],
  support: ActionSupport,
): string[] {
  const unavailable = new Set(catalogue.filter((entry) => !isOffered(entry, support)).map((entry) => entry.id));
  return selection.filter((id) => !unavailable.has(id));
}

// The host's answer taken in: the lab keeps it, and unavailable entries
// leave the shared selection, so that neither the counts nor a batch include
// them.
export function supportedState(
  selection: readonly string[],
  support: readonly string[],
): { actionSupport: string[]; labSelection: string[] } {
  return { actionSupport: [...support], labSelection: offeredSelection(labCatalogue, selection, support) };
}
