// Starts the interface in its root: the built page already shows the
// dashboard, taken over in place when this start draws the same; drawn anew
// (in this same task, so never seen half done) when stored values change what
// it shows, or when the page carries no first screen (development server).

import { createRoot, hydrateRoot } from 'react-dom/client';
import App from './App';
import { showsFirstScreen } from './firstScreen';
import { createStartStates } from './initialState';
import type { InterfaceShellProps } from './InterfaceShell';
import type { StorageLike } from '../shared/persistence';

export interface Started {
  kind: 'hydrated' | 'drawn';
  unmount: () => void;
}

export function startInterface(
  container: Element,
  storage: StorageLike,
  invoke?: InterfaceShellProps['invoke'],
): Started {
  const start = createStartStates(storage);
  const app = <App storage={storage} start={start} invoke={invoke} />;
  if (container.firstElementChild && showsFirstScreen(start)) {
    const root = hydrateRoot(container, app);
    return { kind: 'hydrated', unmount: () => root.unmount() };
  }
  const root = createRoot(container);
  root.render(app);
  return { kind: 'drawn', unmount: () => root.unmount() };
}
