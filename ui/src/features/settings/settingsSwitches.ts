// Operations of the settings page. Persisting the flags and restarting the
// polling cycle are the shell's: these change the state and tell the host
// what it must hear at once.

import { tellAutoRestore } from '../../shared/host/boost';
import { setStartEntry } from '../../shared/host/startEntry';
import type { ShellApi, ShellState } from '../../shared/shellState';

export type PlainSwitch = 'safeMode' | 'autoRestore' | 'autoDetect' | 'hwMonitor' | 'autoBoostEnabled';

export function togglePlainSwitch(api: ShellApi, key: PlainSwitch): void {
  api.update((state) => ({ [key]: !state[key] }));
  // The host gives a running boost back when its game ends: it must hear of
  // the change now, not at the next boost.
  const state = api.getState();
  if (key === 'autoRestore' && state.boostActive) tellAutoRestore(api, state.autoRestore);
}

export function activeSwitchCount(state: Pick<ShellState, PlainSwitch | 'startWithWindows'>): number {
  return [
    state.safeMode,
    state.autoRestore,
    state.autoDetect,
    state.hwMonitor,
    state.autoBoostEnabled,
    state.startWithWindows,
  ].filter(Boolean).length;
}

// The switch moves only once the host has registered (or removed) the entry.
export function toggleStartWithWindows(api: ShellApi): Promise<void> {
  return setStartEntry(api, !api.getState().startWithWindows);
}
