import InterfaceErrorBoundary from './components/InterfaceErrorBoundary';
import InterfaceShell from './components/InterfaceShell';

// Top of the interface: the render guard around the one shell.
export default function App() {
  return (
    <InterfaceErrorBoundary>
      <InterfaceShell />
    </InterfaceErrorBoundary>
  );
}
