// The host's system and desktop, as its platform_info answer names them.

export type PlatformSystem = 'windows' | 'linux';
export type PlatformDesktop = 'gnome' | 'kde' | 'other';

export interface PlatformInfo {
  system: PlatformSystem;
  desktop: PlatformDesktop;
}

// Until the host answers (and when it cannot), the Windows texts: nothing
// changes under a Windows user's eyes at boot.
export const defaultPlatform: PlatformInfo = { system: 'windows', desktop: 'other' };

const systems: readonly string[] = ['windows', 'linux'];
const desktops: readonly string[] = ['gnome', 'kde', 'other'];

// The host's answer taken in; anything else keeps the default.
export function platformFrom(answer: unknown): PlatformInfo {
  if (typeof answer !== 'object' || answer === null) return defaultPlatform;
  const { system, desktop } = answer as Record<string, unknown>;
  if (typeof system !== 'string' || !systems.includes(system)) return defaultPlatform;
  return {
    system: system as PlatformSystem,
    desktop: typeof desktop === 'string' && desktops.includes(desktop) ? (desktop as PlatformDesktop) : 'other',
  };
}
