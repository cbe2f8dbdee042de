// Build settings that vite.config.ts writes into the bundle.
declare const __NEROVA_COMMUNITY_INVITE_URL__: string;
declare const __NEROVA_PRODUCT_VERSION__: string;

interface Window {
  // Injected by the host at document start on its private origin.
  __nerovaInvoke?: (command: string, args: Record<string, unknown>) => Promise<unknown>;
  __NEROVA_BOOT_OK__?: () => void;
  // Development builds only, when the start-up benchmark asks for it.
  __NEROVA_REPORT__?: (text: string) => void;
}
