import { Component, type ErrorInfo, type ReactNode } from 'react';

interface Props {
  children: ReactNode;
}

interface State {
  error: string | null;
}

// Replaces the whole interface by an error screen when rendering fails, so
// the player sees what went wrong instead of a black window. It stays until
// the page is reloaded.
export default class InterfaceErrorBoundary extends Component<Props, State> {
  state: State = { error: null };

  static getDerivedStateFromError(error: unknown): State {
    return { error: error instanceof Error ? error.message : String(error) };
  }

  // The runtime gives a component trace only in its debugging build; the
  // error's own stack runs through the same render calls.
  componentDidCatch(error: unknown, info?: Partial<ErrorInfo>) {
    const trace = info?.componentStack ?? (error instanceof Error ? error.stack : undefined) ?? '';
    console.error('Nerova Frameforge crash', error, trace);
  }

  render() {
    if (this.state.error === null) return this.props.children;
    return (
      <div className="crash-screen" role="alert">
        <div className="crash-card">
          <div className="crash-brand">NEROVA FRAMEFORGE</div>
          <h1 className="crash-title">Erreur d’interface</h1>
          <p className="crash-msg">Une erreur a été détectée au lieu d’afficher un écran noir.</p>
          <pre className="crash-error">{this.state.error}</pre>
        </div>
      </div>
    );
  }
}
