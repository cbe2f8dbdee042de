// The entry that starts the program at login belongs to the system:
// `get_start_with_windows` and `set_start_with_windows` are asked here only.
// The switch follows what is there, even when the desktop's own settings
// changed it, and moves only once the host has registered or removed it.

import { useEffect } from 'react';
import { useShell, type ShellApi } from '../shellState';

// Mounted once by the frame.
export function useAskStartEntry(): void {
  const { invoke, update } = useShell();
  useEffect(() => {
    let current = true;
    invoke('get_start_with_windows', {})
      .then((enabled) => {
        if (current && typeof enabled === 'boolean') update({ startWithWindows: enabled });
      })
      // Not the user's fault: the stored value stays.
      .catch((error: unknown) => console.warn('Démarrage automatique:', error));
    return () => {
      current = false;
    };
  }, [invoke, update]);
}

export async function setStartEntry(api: Pick<ShellApi, 'invoke' | 'update'>, enabled: boolean): Promise<void> {
  try {
    await api.invoke('set_start_with_windows', { enabled });
    api.update({ startWithWindows: enabled });
  } catch (error) {
    console.error('Start with Windows:', error);
  }
}
