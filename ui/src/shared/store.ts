// A state object changed by patches. Operations that span several steps read
// the latest values with `getState` (never a stale render's copy); a patch
// that changes nothing causes no redraw.

import { useCallback, useMemo, useRef, useState } from 'react';

export type Patch<S> = Partial<S> | ((current: S) => Partial<S>);

export interface Store<S> {
  state: S;
  update: (patch: Patch<S>) => void;
  getState: () => S;
}

// The next state, or the very same object when the patch changes nothing.
export function applyPatch<S extends object>(current: S, patch: Patch<S>): S {
  const changes = typeof patch === 'function' ? patch(current) : patch;
  const keys = Object.keys(changes) as (keyof S)[];
  if (keys.every((key) => Object.is(changes[key], current[key]))) return current;
  return { ...current, ...changes };
}

export function useStore<S extends object>(initial: () => S): Store<S> {
  const [state, setState] = useState(initial);
  const latest = useRef(state);

  const getState = useCallback(() => latest.current, []);
  const update = useCallback((patch: Patch<S>) => {
    const next = applyPatch(latest.current, patch);
    if (next === latest.current) return;
    latest.current = next;
    setState(next);
  }, []);

  return useMemo(() => ({ state, update, getState }), [state, update, getState]);
}
