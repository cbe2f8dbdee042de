// Operations of the lab. They take the shell and the lab's store so that
// tests drive them with a fake host; calls spanning awaits read fresh state.

import { errorText } from '../../shared/bridge';
import { restoreLabChanges, runOptimization } from '../../shared/host/actions';
import { refreshBoostState, showBoostGivenBack } from '../../shared/host/boost';
import { platformText } from '../../shared/platformTexts';
import type { ShellApi } from '../../shared/shellState';
import type { Store } from '../../shared/store';
import { catalogueOn, entryTexts } from './labCatalogue';
import {
  batchMessage,
  selectedInCatalogueOrder,
  singleRunErrorMessage,
  singleRunMessage,
  toggledSelection,
  type BatchCounters,
} from './labRules';
import type { LabState } from './labState';
import { isOffered } from './labSupport';

export const SINGLE_RUN_TOAST_MS = 3200;
export const BATCH_TOAST_MS = 4200;
export const RESTORE_TOAST_MS = 2200;

// One toast timer per lab store: a newer message cancels the older timer,
// so a message always shows for its own full time.
const toastTimers = new WeakMap<Store<LabState>['update'], ReturnType<typeof setTimeout>>();

function showMessage(lab: Store<LabState>, message: string, delayMs: number): void {
  const { update } = lab;
  clearTimeout(toastTimers.get(update));
  update({ message, runningAction: '' });
  toastTimers.set(
    update,
    setTimeout(() => {
      toastTimers.delete(update);
      update({ message: '' });
    }, delayMs),
  );
}

export function toggleLabEntry(api: ShellApi, id: string): void {
  api.update((state) => ({ labSelection: toggledSelection(state.labSelection, id) }));
}

export async function runLabEntry(api: ShellApi, lab: Store<LabState>, action: string, title: string): Promise<void> {
  lab.update({ runningAction: title });
  let message: string;
  try {
    const answer = await runOptimization(api, action);
    message = singleRunMessage(title, answer);
  } catch (error) {
    message = singleRunErrorMessage(title, errorText(error));
  }
  showMessage(lab, message, SINGLE_RUN_TOAST_MS);
}

// Runs one after another: a second start while one is pending does nothing.
function busy(lab: Store<LabState>): boolean {
  return lab.getState().runningAction !== '';
}

export async function runLabSelection(api: ShellApi, lab: Store<LabState>): Promise<void> {
  if (busy(lab)) return;
  const { labSelection } = api.getState();
  const { actionSupport } = lab.getState();
  const { system } = api.getState().platform;
  const entries = selectedInCatalogueOrder(catalogueOn(system), labSelection).filter((entry) =>
    isOffered(entry, actionSupport),
  );
  const counters: BatchCounters = { succeeded: 0, opened: 0, failed: 0 };
  for (const entry of entries) {
    lab.update({ runningAction: entryTexts(entry, system).title });
    try {
      // The host's answer is checked, not trusted.
      const answer = await runOptimization(api, entry.action);
      if (answer?.ok === true) counters.succeeded += 1;
      if (answer?.opened === true) counters.opened += 1;
    } catch {
      counters.failed += 1;
    }
  }
  showMessage(lab, batchMessage(counters, platformText('labOpenedSettings', system)), BATCH_TOAST_MS);
}

// The host ends a running boost and undoes the lab's changes since the
// program started. Whether a boost is left is the host's to say, whatever the
// restore answered: one that failed halfway may still have ended it.
export async function restoreFromLab(api: ShellApi, lab: Store<LabState>): Promise<void> {
  if (busy(lab)) return;
  lab.update({ runningAction: platformText('labRestoreRunning', api.getState().platform.system) });
  let message: string;
  let restored = false;
  try {
    await restoreLabChanges(api);
    restored = true;
    message = 'Réglages sûrs restaurés ✓';
  } catch (error) {
    message = errorText(error);
  }
  // Unknown: a restore that went through ended the boost.
  if (!(await refreshBoostState(api)) && restored) showBoostGivenBack(api);
  showMessage(lab, message, RESTORE_TOAST_MS);
}
