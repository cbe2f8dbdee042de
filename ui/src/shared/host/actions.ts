// The optimisation actions the host runs: `action_support`,
// `run_optimization` and `restore_lab_changes` are asked here only.

import type { ActionResult } from '../bridge';
import type { ShellApi } from '../shellState';

type Host = Pick<ShellApi, 'invoke'>;

// The action names this system can run; null when the host cannot say, and
// every action is then offered.
export async function askActionSupport(host: Host): Promise<string[] | null> {
  try {
    const support: unknown = await host.invoke('action_support', {});
    return Array.isArray(support) ? support.filter((name): name is string => typeof name === 'string') : null;
  } catch (error) {
    console.error('Actions:', error);
    return null;
  }
}

// The host's answer is the caller's to check, not to trust.
export function runOptimization(host: Host, action: string): Promise<Partial<ActionResult> | null> {
  return host.invoke('run_optimization', { action });
}

// Ends a boost, then undoes the Lab's changes of this run; resolves with the
// host's sentence.
export function restoreLabChanges(host: Host): Promise<string> {
  return host.invoke('restore_lab_changes', {});
}
