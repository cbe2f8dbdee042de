// State that belongs to one feature (a search text, a selection, a dialog's
// fields) but outlives its page: the shell keeps every feature's store for as
// long as it runs, so a page left and shown again finds it as it was.

import { createContext, useContext, type ReactNode } from 'react';
import { useStore, type Store } from './store';

export interface FeatureState<S> {
  initial: () => S;
  Provider: (props: { children: ReactNode; start?: Partial<S> }) => ReactNode;
  use: () => Store<S>;
}

export function createFeatureState<S extends object>(name: string, initial: () => S): FeatureState<S> {
  const Context = createContext<Store<S> | null>(null);

  function Provider({ children, start }: { children: ReactNode; start?: Partial<S> }) {
    const store = useStore(() => ({ ...initial(), ...start }));
    return <Context.Provider value={store}>{children}</Context.Provider>;
  }

  function use(): Store<S> {
    const store = useContext(Context);
    if (!store) throw new Error(`État ${name} hors de InterfaceShell`);
    return store;
  }

  return { initial, Provider, use };
}
