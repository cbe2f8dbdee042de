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
      .split(',')
      .map((part) => part.trim())
      .filter(Boolean),
    body,
  }));
  const held = new Set(
    blocks
      .filter((block) => /animation-play-state:\s*paused/.test(block.body))
      .flatMap((block) => block.selectors)
      .filter((selector) => selector.startsWith(`.${MOTION_PAUSED_CLASS} `))
      .map((selector) => selector.slice(MOTION_PAUSED_CLASS.length + 2)),
  );
  const endless = blocks
    .filter((block) => /animation[^:;]*:[^;]*\binfinite\b/.test(block.body))
    .flatMap((block) => block.selectors)
    // The reduced-motion switch turns every animation off; it starts none.
    .filter((selector) => !selector.startsWith('*'));

  it('finds the loops of the interface', () => {
    expect(endless).toEqual(expect.arrayContaining(['.shell-glow', '.hero-orb::before', '.dash-game-scan']));
  });

  it('holds every endless animation while the window is in the background', () => {
    expect(endless.filter((selector) => !held.has(selector))).toEqual([]);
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
