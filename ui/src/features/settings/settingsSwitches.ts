// Operations of the settings page. Persisting the flags and restarting the
// polling cycle are the shell's: these only change the state.

import type { ShellApi, ShellState } from '../../shared/shellState';

export type PlainSwitch = 'safeMode' | 'autoRestore' | 'autoDetect' | 'hwMonitor';

export function togglePlainSwitch(api: ShellApi, key: PlainSwitch): void {
  api.update((state) => ({ [key]: !state[key] }));
  // The host gives a running boost back when its game ends: it must hear of
  // the change now, not at the next boost.
  const state = api.getState();
  if (key === 'autoRestore' && state.boostActive) {
    api.invoke('set_auto_restore', { on: state.autoRestore }).catch((error: unknown) => {
      console.error('Restauration automatique:', error);
    });
  }
}

export function activeSwitchCount(state: Pick<ShellState, PlainSwitch | 'startWithWindows'>): number {
  return [state.safeMode, state.autoRestore, state.autoDetect, state.hwMonitor, state.startWithWindows].filter(Boolean)
    .length;
}

// The switch moves only once the host has registered (or removed) the entry.
export async function toggleStartWithWindows(api: ShellApi): Promise<void> {
  const wanted = !api.getState().startWithWindows;
  try {
    await api.invoke('set_start_with_windows', { enabled: wanted });
    api.update({ startWithWindows: wanted });
  } catch (error) {
    console.error('Start with Windows:', error);
  }
}
