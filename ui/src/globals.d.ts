declare const __NEROVA_COMMUNITY_INVITE_URL__: string;

interface Window {
  // Injected by the host at document start on its private origin.
  __nerovaInvoke?: (command: string, args: Record<string, unknown>) => Promise<unknown>;
  __NEROVA_BOOT_OK__?: () => void;
}
