// Build-time entry (scripts/first-screen.mjs): the first screen as markup,
// drawn by React's server renderer. No effect runs, so the host is never
// asked.

import { renderToString } from 'react-dom/server';
import App from './App';
import { emptyStorage, firstScreenStart } from './firstScreen';

const notAsked = () => Promise.reject(new Error('no host while drawing the first screen'));

export function renderFirstScreen(): string {
  return renderToString(<App start={firstScreenStart()} storage={emptyStorage()} invoke={notAsked} />);
}
