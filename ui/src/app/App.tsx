import InterfaceErrorBoundary from './InterfaceErrorBoundary';
import InterfaceShell from './InterfaceShell';
import BoostOverlay from '../features/boost/BoostOverlay';
import NewProfileDialog from '../features/profiles/NewProfileDialog';

const overlays = [NewProfileDialog, BoostOverlay];

// Top of the interface: the render guard around the one shell.
export default function App() {
  return (
    <InterfaceErrorBoundary>
      <InterfaceShell overlays={overlays} />
    </InterfaceErrorBoundary>
  );
}
