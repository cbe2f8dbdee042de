import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import startDocument from '../../index.html?raw';
import bootGuard from '../../public/boot-guard.js?raw';

// Runs the start document's guard script against its own markup, as the web
// view does before the interface script loads.
function loadStartDocument() {
  const parsed = new DOMParser().parseFromString(startDocument, 'text/html');
  document.body.innerHTML = parsed.body.innerHTML;
  const scripts = Array.from(parsed.querySelectorAll('script')).map((script) => script.getAttribute('src'));
  // The guard must run before the interface's module to hear its failures.
  if (scripts[0] !== '/boot-guard.js') throw new Error(`the guard is not the first script: ${scripts.join(', ')}`);
  window.eval(bootGuard);
}

function rejection(reason: unknown): Event {
  const event = new Event('unhandledrejection');
  Object.defineProperty(event, 'reason', { value: reason });
  return event;
}

const byId = (id: string) => document.getElementById(id);
type Added = [string, EventListener, boolean | AddEventListenerOptions | undefined];
const listeners: Added[] = [];
const realAdd = window.addEventListener.bind(window);

beforeEach(() => {
  // Keep the listeners the script adds so each test starts clean.
  window.addEventListener = ((type: string, listener: EventListener, options?: boolean | AddEventListenerOptions) => {
    listeners.push([type, listener, options]);
    realAdd(type, listener, options);
  }) as typeof window.addEventListener;
  loadStartDocument();
});

afterEach(() => {
  window.addEventListener = realAdd;
  for (const [type, listener, options] of listeners.splice(0)) window.removeEventListener(type, listener, options);
  document.body.innerHTML = '';
});

describe('start document', () => {
  it('shows the loading card until something happens', () => {
    expect(byId('boot-title')?.textContent).toBe("Chargement de l'interface…");
    expect(byId('boot-error')?.style.display).not.toBe('block');
    const parsed = new DOMParser().parseFromString(startDocument, 'text/html');
    expect([parsed.documentElement.lang, parsed.title]).toEqual(['fr', 'Nerova Frameforge PRO']);
  });

  const stackError = new Error('import manquant');
  stackError.stack = 'Error: import manquant\n    at main.tsx:3';
  it.each<[string, Event, string]>([
    [
      'a script error with its file',
      new ErrorEvent('error', {
        message: 'Uncaught SyntaxError',
        filename: 'nerova://app/assets/index.js',
        lineno: 12,
      }),
      'Uncaught SyntaxError\nnerova://app/assets/index.js:12',
    ],
    ['a script error without a file', new ErrorEvent('error', { message: 'Script error.' }), 'Script error.'],
    ['a rejection with a stack', rejection(stackError), 'Error: import manquant\n    at main.tsx:3'],
    ['a rejection with a plain value', rejection('Hôte Frameforge indisponible'), 'Hôte Frameforge indisponible'],
  ])('turns into the error card for %s', (_label, event, shown) => {
    window.dispatchEvent(event);
    expect(byId('boot-title')?.textContent).toBe('Erreur de chargement');
    expect(byId('boot-msg')?.textContent).toBe("Frameforge a détecté le problème au lieu d'afficher une page blanche.");
    expect(byId('boot-error')?.textContent).toBe(shown);
    expect(byId('boot-error')?.style.display).toBe('block');
  });

  // A failed load fires a plain, non-bubbling event on the element itself.
  it.each<[string, () => HTMLElement, string]>([
    [
      'the script bundle',
      () => Object.assign(document.createElement('script'), { type: 'module', src: '/assets/index.js' }),
      'Impossible de charger http://localhost:3000/assets/index.js',
    ],
    [
      'the style sheet',
      () => Object.assign(document.createElement('link'), { rel: 'stylesheet', href: '/assets/index.css' }),
      'Impossible de charger http://localhost:3000/assets/index.css',
    ],
  ])('turns into the error card when %s fails to load', (_label, make, shown) => {
    const element = make();
    document.head.appendChild(element);
    try {
      element.dispatchEvent(new Event('error'));
      expect(byId('boot-title')?.textContent).toBe('Erreur de chargement');
      expect(byId('boot-error')?.textContent).toBe(shown);
    } finally {
      element.remove();
    }
  });

  it('leaves the loading card alone when a picture fails to load', () => {
    const picture = document.createElement('img');
    document.body.appendChild(picture);
    picture.dispatchEvent(new Event('error'));
    expect(byId('boot-title')?.textContent).toBe("Chargement de l'interface…");
  });

  // The built page hides the card behind its first screen.
  it('brings the hidden card forward on an error', () => {
    const boot = byId('boot') as HTMLElement;
    boot.hidden = true;
    window.dispatchEvent(rejection('module introuvable'));
    expect(boot.hidden).toBe(false);
    expect(byId('boot-error')?.textContent).toBe('module introuvable');
  });

  it('replaces the shown error with the next one', () => {
    window.dispatchEvent(rejection('première'));
    window.dispatchEvent(rejection('seconde'));
    expect(byId('boot-error')?.textContent).toBe('seconde');
  });

  it('the boot hook removes the layer for good; later errors change nothing', () => {
    window.__NEROVA_BOOT_OK__?.();
    expect(byId('boot')).toBeNull();
    expect(() => window.dispatchEvent(rejection('après'))).not.toThrow();
    expect(byId('boot-error')).toBeNull();
    expect(() => window.__NEROVA_BOOT_OK__?.()).not.toThrow();
  });
});
