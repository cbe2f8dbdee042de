// The system the host's implementations act on: `platform_info` is asked
// here only, once at start; the pages word their texts for the answer.

import { useEffect } from 'react';
import { platformFrom } from '../platformInfo';
import { platformText, type PlatformTextKey } from '../platformTexts';
import { useShell } from '../shellState';

// Mounted once by the frame. Until the host answers, and when it cannot say,
// the Windows texts stay.
export function useAskPlatform(): void {
  const { invoke, update } = useShell();
  useEffect(() => {
    let current = true;
    invoke('platform_info', {})
      .then((answer) => {
        if (current) update({ platform: platformFrom(answer) });
      })
      .catch((error: unknown) => console.error('Plateforme:', error));
    return () => {
      current = false;
    };
  }, [invoke, update]);
}

// The texts of the system the host answered for, for a page's components.
export function usePlatformText(): (key: PlatformTextKey) => string {
  const system = useShell().state.platform.system;
  return (key) => platformText(key, system);
}
