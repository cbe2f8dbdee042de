// The one way into the host. The host injects `window.__nerovaInvoke` before
// the page's scripts run; it settles once with the answer or the error text.

export type Invoke = <T = unknown>(command: string, args?: Record<string, unknown>) => Promise<T>;

export const invoke: Invoke = <T,>(command: string, args: Record<string, unknown> = {}) => {
  const hostCall = window.__nerovaInvoke;
  if (!hostCall) {
    return Promise.reject('Hôte Frameforge indisponible');
  }
  return hostCall(command, args) as Promise<T>;
};

// The error of a failed call as the page shows it: the host's text unchanged.
export function errorText(error: unknown): string {
  if (error instanceof Error) return error.message;
  return String(error);
}
