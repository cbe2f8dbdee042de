import InterfaceErrorBoundary from './InterfaceErrorBoundary';
import InterfaceShell, { type InterfaceShellProps } from './InterfaceShell';
import BoostOverlay from '../features/boost/BoostOverlay';
import NewProfileDialog from '../features/profiles/NewProfileDialog';

const overlays = [NewProfileDialog, BoostOverlay];

// Top of the interface: the render guard around the one shell.
export default function App(props: Omit<InterfaceShellProps, 'overlays'>) {
  return (
    <InterfaceErrorBoundary>
      <InterfaceShell overlays={overlays} {...props} />
    </InterfaceErrorBoundary>
  );
}
