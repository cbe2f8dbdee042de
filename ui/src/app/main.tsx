import { pageStorage } from './pageStorage';
import { startInterface } from './startInterface';

const container = document.getElementById('root');
if (container) startInterface(container, pageStorage());
// Remove the boot layer once the first render has been asked for; the page
// is interactive from here.
setTimeout(() => {
  if (typeof window.__NEROVA_BOOT_OK__ === 'function') window.__NEROVA_BOOT_OK__();
  // Present only in development builds asked to time the start-up.
  window.__NEROVA_REPORT__?.('boot');
}, 0);
