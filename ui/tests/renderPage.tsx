// Renders a page (or any shell consumer) inside a live ShellContext whose
// state re-renders on every update, like the real shell but without polling
// or storage.

import { render } from '@testing-library/react';
import { useCallback, useMemo, useRef, useState, type ComponentType } from 'react';
import type { Invoke } from '../src/bridge';
import { ShellContext, type ShellApi, type ShellPatch, type ShellState } from '../src/state/shellState';
import { startState } from './pagesShell';

export function renderWithShell(components: ComponentType[], invoke: Invoke, overrides: Partial<ShellState> = {}) {
  const latest: { api: ShellApi | null } = { api: null };

  function Harness() {
    const [state, setState] = useState(() => startState(overrides));
    const ref = useRef(state);
    const getState = useCallback(() => ref.current, []);
    const update = useCallback((patch: ShellPatch) => {
      const delta = typeof patch === 'function' ? patch(ref.current) : patch;
      ref.current = { ...ref.current, ...delta };
      setState(ref.current);
    }, []);
    const api = useMemo(() => ({ state, update, getState, invoke }), [state, update, getState]);
    latest.api = api;
    return (
      <ShellContext.Provider value={api}>
        {components.map((Component, index) => (
          <Component key={index} />
        ))}
      </ShellContext.Provider>
    );
  }

  const result = render(<Harness />);
  return { ...result, state: () => latest.api!.getState() };
}
