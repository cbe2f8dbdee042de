import { afterEach, describe, expect, it } from 'vitest';
import { MOTION_PAUSED_CLASS, pauseMotionInBackground } from './motion';

// The page's own style sheets, every one the build bundles.
const styleSheets = Object.values(
  import.meta.glob<string>('../**/*.css', { query: '?raw', import: 'default', eager: true }),
);

let hidden = false;
Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });

const paused = () => document.documentElement.classList.contains(MOTION_PAUSED_CLASS);
const setHidden = (value: boolean) => {
  hidden = value;
  document.dispatchEvent(new Event('visibilitychange'));
};

let stop: (() => void) | undefined;
afterEach(() => {
  stop?.();
  hidden = false;
});

describe('pauseMotionInBackground', () => {
  // Each row: the events in order, then whether the loops are held after each.
  it.each<[string, Array<'blur' | 'focus' | 'hide' | 'show'>, boolean[]]>([
    ['focus lost, then back', ['blur', 'focus'], [true, false]],
    ['page hidden, then shown', ['hide', 'show'], [true, false]],
    ['hidden while unfocused: showing it is not enough', ['blur', 'hide', 'show', 'focus'], [true, true, true, false]],
    ['focused while hidden: focus alone is not enough', ['hide', 'focus', 'show'], [true, true, false]],
  ])('%s', (_label, events, expected) => {
    stop = pauseMotionInBackground(window);
    expect(paused()).toBe(false);
    const seen = events.map((event) => {
      if (event === 'blur' || event === 'focus') window.dispatchEvent(new Event(event));
      else setHidden(event === 'hide');
      return paused();
    });
    expect(seen).toEqual(expected);
  });

  it('starts held when the page opens hidden, and lets go when stopped', () => {
    hidden = true;
    stop = pauseMotionInBackground(window);
    expect(paused()).toBe(true);
    stop();
    stop = undefined;
    expect(paused()).toBe(false);
    window.dispatchEvent(new Event('blur'));
    expect(paused()).toBe(false);
  });
});

// Every endless animation must be named by the rule that holds the loops, or
// it would keep the window repainting while the user plays.
describe('style sheets', () => {
  const rules = styleSheets
    .join('\n')
    .replace(/\/\*[\s\S]*?\*\//g, '')
    .matchAll(/([^{}]+)\{([^{}]*)\}/g);
  const blocks = [...rules].map(([, selector, body]) => ({
    selectors: selector
      // Commas inside :not(…) do not separate selectors.
      .split(/,(?![^(]*\))/)
      .map((part) => part.trim())
      .filter(Boolean),
    body,
  }));
  const animated = (endless: boolean) =>
    blocks
      .filter((block) => /(^|[\s;])animation(-name)?\s*:/.test(block.body))
      .filter((block) => /\binfinite\b/.test(block.body) === endless)
      .filter((block) => !/animation-play-state|animation:\s*none/.test(block.body))
      .flatMap((block) => block.selectors);
  const endless = animated(true);
  const oneShot = animated(false);
  const pauseRule = blocks.find((block) => /animation-play-state:\s*paused/.test(block.body));
  const pauseSelectors = pauseRule?.selectors ?? [];
  const leftOut = (pauseSelectors.find((selector) => selector.includes(':not(')) ?? '')
    .replace(/.*:not\(/, '')
    .replace(/\).*/, '')
    .split(/\s*,\s*/);
  const holdsAll = pauseSelectors.some((selector) => selector.startsWith(`.${MOTION_PAUSED_CLASS} :not(`));
  const held = (selector: string) =>
    selector.includes('::')
      ? pauseSelectors.includes(`.${MOTION_PAUSED_CLASS} ::${selector.split('::')[1]}`)
      : holdsAll && !leftOut.includes(selector);

  it('finds the loops of the interface', () => {
    expect(endless).toEqual(expect.arrayContaining(['.shell-glow', '.hero-orb::before', '.dash-game-scan']));
  });

  it('holds every endless animation while the window is in the background', () => {
    expect(pauseSelectors.length).toBeGreaterThan(0);
    expect(endless.filter((selector) => !held(selector))).toEqual([]);
  });

  // Each frame composites the whole view: a loop gliding at the display's
  // rate costs tens of percent of a core. Busy indicators shown only while
  // an action runs may turn smoothly.
  it('steps every decoration loop instead of gliding', () => {
    const busyIndicators = ['.lab-spinner', '.boost-ring-outer', '.boost-ring-inner'];
    const gliding = blocks
      .filter((block) => /\binfinite\b/.test(block.body) && !/steps\(/.test(block.body))
      .flatMap((block) => block.selectors)
      .filter((selector) => !busyIndicators.includes(selector));
    expect(gliding).toEqual([]);
  });

  it('never holds a one-shot entrance, which would stay half drawn', () => {
    expect(oneShot.length).toBeGreaterThan(0);
    expect(oneShot.filter(held)).toEqual([]);
  });

  // A blur filter repainted at every frame is what made the idle window cost
  // most; decorations animate only their position, turn or transparency.
  it('animates nothing but transform and opacity', () => {
    const keyframes = styleSheets.join('\n').matchAll(/@keyframes\s+([\w-]+)\s*\{((?:[^{}]*\{[^{}]*\})*)\s*\}/g);
    const animated = [...keyframes].flatMap(([, name, body]) =>
      [...body.matchAll(/([\w-]+)\s*:/g)].map(([, property]) => `${name}: ${property}`),
    );
    expect(animated.length).toBeGreaterThan(0);
    expect(animated.filter((entry) => !/: (transform|opacity)$/.test(entry))).toEqual([]);
    expect(styleSheets.join('\n')).not.toMatch(/(?<!backdrop-)filter:\s*blur/);
  });
});
