// Operations of the Optimization Lab. They take the ShellApi so that tests
// drive them with a fake invoke; calls spanning awaits read fresh state.

import { errorText } from '../bridge';
import { optimizationCatalogue } from '../data/optimizations';
import {
  batchMessage,
  selectedInCatalogueOrder,
  singleRunErrorMessage,
  singleRunMessage,
  toggledSelection,
  type BatchCounters,
} from '../rules/labCatalogue';
import type { ShellApi } from './shellState';
import type { ActionResult } from './types';

export const SINGLE_RUN_TOAST_MS = 3200;
export const BATCH_TOAST_MS = 4200;
export const RESTORE_TOAST_MS = 2200;
export const RESTORE_LABEL = 'Restauration Windows';

// Each timer empties the toast whatever it shows then; timers are never
// cancelled, so an earlier run's timer may clear a later message early.
function clearMessageAfter(api: ShellApi, delayMs: number): void {
  setTimeout(() => api.update({ optMessage: '' }), delayMs);
}

export function toggleOptimization(api: ShellApi, id: string): void {
  api.update((state) => ({ selectedOptimizations: toggledSelection(state.selectedOptimizations, id) }));
}

export async function runSingleOptimization(api: ShellApi, action: string, title: string): Promise<void> {
  api.update({ runningAction: title });
  let message: string;
  try {
    const answer = await api.invoke<ActionResult>('run_optimization', { action });
    message = singleRunMessage(title, answer);
  } catch (error) {
    message = singleRunErrorMessage(title, errorText(error));
  }
  api.update({ optMessage: message, runningAction: '' });
  clearMessageAfter(api, SINGLE_RUN_TOAST_MS);
}

export async function runSelectedOptimizations(api: ShellApi): Promise<void> {
  const entries = selectedInCatalogueOrder(optimizationCatalogue, api.getState().selectedOptimizations);
  const counters: BatchCounters = { succeeded: 0, opened: 0, failed: 0 };
  for (const entry of entries) {
    api.update({ runningAction: entry.title });
    try {
      const answer = await api.invoke<ActionResult>('run_optimization', { action: entry.action });
      if (answer?.ok === true) counters.succeeded += 1;
      if (answer?.opened === true) counters.opened += 1;
    } catch {
      counters.failed += 1;
    }
  }
  api.update({ runningAction: '', optMessage: batchMessage(counters) });
  clearMessageAfter(api, BATCH_TOAST_MS);
}

// Does not touch boostActive: only the automatic restore clears it.
export async function restoreFromLab(api: ShellApi): Promise<void> {
  api.update({ runningAction: RESTORE_LABEL });
  let message: string;
  try {
    await api.invoke('restore_windows_profile', {});
    message = 'Réglages sûrs restaurés ✓';
  } catch (error) {
    message = errorText(error);
  }
  api.update({ optMessage: message, runningAction: '' });
  clearMessageAfter(api, RESTORE_TOAST_MS);
}
