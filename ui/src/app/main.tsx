import { createRoot } from 'react-dom/client';
import App from './App';

const container = document.getElementById('root');
if (container) {
  createRoot(container).render(<App />);
}
// Remove the boot layer once the first render has been asked for.
setTimeout(() => {
  if (typeof window.__NEROVA_BOOT_OK__ === 'function') window.__NEROVA_BOOT_OK__();
  // Present only in development builds asked to time the start-up.
  window.__NEROVA_REPORT__?.('boot');
}, 0);
// The task after the next frame runs once that frame has been drawn.
requestAnimationFrame(() => setTimeout(() => window.__NEROVA_REPORT__?.('paint'), 0));
