import InterfaceErrorBoundary from './components/InterfaceErrorBoundary';
import InterfaceShell from './components/InterfaceShell';
import BoostOverlay from './components/BoostOverlay';
import NewProfileDialog from './components/NewProfileDialog';

const overlays = [NewProfileDialog, BoostOverlay];

// Top of the interface: the render guard around the one shell.
export default function App() {
  return (
    <InterfaceErrorBoundary>
      <InterfaceShell overlays={overlays} />
    </InterfaceErrorBoundary>
  );
}
