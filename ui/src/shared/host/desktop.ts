// The desktop around the program: links opened in the user's browser, the
// game picker and the program's own restart are asked here only.

import type { PickedGame } from '../bridge';
import type { ShellApi } from '../shellState';

type Host = Pick<ShellApi, 'invoke'>;

export function openLink(host: Host, url: string): Promise<null> {
  return host.invoke('open_external_url', { url });
}

// Null when the user cancels; the caller checks the answer.
export function pickGameExe(host: Host): Promise<PickedGame | null> {
  return host.invoke('pick_game_exe', {});
}

// Never resolves: the program restarts. A refusal is the call's error.
export function restartProgram(host: Host): Promise<never> {
  return host.invoke('restart_app', {});
}
