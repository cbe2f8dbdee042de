import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { MOTION_REST_CLASS, motionSettleMs, restMotionWhenIdle, type MotionRest } from './motionRest';

const themeSheet = Object.values(
  import.meta.glob<string>('../shared/theme.css', { query: '?raw', import: 'default', eager: true }),
)[0];
const styleSheets = Object.values(
  import.meta.glob<string>('../**/*.css', { query: '?raw', import: 'default', eager: true }),
);

const resting = () => document.documentElement.classList.contains(MOTION_REST_CLASS);

let rest: MotionRest | undefined;
beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  rest?.stop();
  rest = undefined;
  document.body.innerHTML = '';
  vi.useRealTimers();
});

type Step =
  | { wait: number }
  | { event: 'pointermove' | 'pointerdown' | 'keydown' | 'wheel' | 'focus' | 'blur' }
  | { wake: true }
  | { busy: boolean };

function play(step: Step) {
  if ('wait' in step) vi.advanceTimersByTime(step.wait);
  else if ('event' in step) window.dispatchEvent(new Event(step.event));
  else if ('wake' in step) rest?.wake();
  else document.body.innerHTML = step.busy ? '<div class="boost-overlay"></div>' : '';
  return resting();
}

const almost = motionSettleMs - 1;

describe('restMotionWhenIdle', () => {
  // Each row: the steps in order, then whether the loops rest after each.
  it.each<[string, Step[], boolean[]]>([
    ['rests once the window has stayed untouched', [{ wait: almost }, { wait: 1 }], [false, true]],
    [
      'a pointer move puts the rest off by a whole settle time',
      [{ wait: almost }, { event: 'pointermove' }, { wait: almost }, { wait: 1 }],
      [false, false, false, true],
    ],
    [
      'a key or a click sets resting loops going, until quiet again',
      [{ wait: motionSettleMs }, { event: 'keydown' }, { wait: motionSettleMs }, { event: 'pointerdown' }],
      [true, false, true, false],
    ],
    [
      'the window coming back to the front sets them going',
      [{ wait: motionSettleMs }, { event: 'focus' }, { wait: almost }, { wait: 1 }],
      [true, false, false, true],
    ],
    [
      'a page opening sets them going',
      [{ wait: motionSettleMs }, { wake: true }, { wait: almost }, { wait: 1 }],
      [true, false, false, true],
    ],
    [
      'never rests while a busy indicator is shown',
      [
        { busy: true },
        { wait: motionSettleMs },
        { wait: 3 * motionSettleMs },
        { busy: false },
        { wait: motionSettleMs },
      ],
      [false, false, false, false, true],
    ],
    [
      // WebKitGTK sends a move when the pointer leaves for the window in front.
      'behind another window they rest at once, whatever moves, until the window is back',
      [
        { wait: 1 },
        { event: 'blur' },
        { event: 'pointermove' },
        { event: 'keydown' },
        { event: 'focus' },
        { wait: almost },
        { event: 'pointermove' },
        { wait: almost },
        { wait: 1 },
      ],
      [false, true, true, true, false, false, false, false, true],
    ],
    ['a wheel turn counts as a touch', [{ wait: almost }, { event: 'wheel' }, { wait: 1 }], [false, false, false]],
  ])('%s', (_label, steps, expected) => {
    rest = restMotionWhenIdle(window);
    expect(steps.map(play)).toEqual(expected);
  });

  it('lets go of the loops and of the events when stopped', () => {
    rest = restMotionWhenIdle(window);
    vi.advanceTimersByTime(motionSettleMs);
    expect(resting()).toBe(true);
    rest.stop();
    expect(resting()).toBe(false);
    window.dispatchEvent(new Event('pointermove'));
    vi.advanceTimersByTime(2 * motionSettleMs);
    expect(resting()).toBe(false);
    expect(vi.getTimerCount()).toBe(0);
  });
});

// The rule that takes resting loops off must name every endless animation
// except the busy indicators, or one would repaint a window nobody touches.
describe('style sheets at rest', () => {
  const uncommented = (text: string) => text.replace(/\/\*[\s\S]*?\*\//g, '');
  const blocks = [...uncommented(styleSheets.join('\n')).matchAll(/([^{}]+)\{([^{}]*)\}/g)].map(
    ([, selector, body]) => ({
      selectors: selector
        .split(/,(?![^(]*\))/)
        .map((part) => part.trim())
        .filter(Boolean),
      body,
    }),
  );
  const restRule = blocks.find((block) => block.selectors.some((s) => s.startsWith(`.${MOTION_REST_CLASS} `)));
  const leftOut = (restRule?.selectors.find((s) => s.includes(':not(')) ?? '')
    .replace(/.*:not\(/, '')
    .replace(/\).*/, '')
    .split(/\s*,\s*/);
  const busyIndicators = ['.lab-spinner', '.boost-ring'];

  it('lives in the theme and removes the animation and its layer', () => {
    expect(uncommented(themeSheet)).toContain(`.${MOTION_REST_CLASS} :not(`);
    expect(restRule?.body).toMatch(/animation:\s*none\s*!important/);
    expect(restRule?.body).toMatch(/will-change:\s*auto\s*!important/);
    expect(restRule?.selectors).toContain(`.${MOTION_REST_CLASS} ::before`);
  });

  it('spares only one-shot entrances and busy indicators', () => {
    expect([...leftOut].sort()).toEqual(['.boost-overlay', '.page', ...busyIndicators].sort());
  });

  it('reaches every endless loop drawn on a pseudo-element', () => {
    const endless = blocks.filter((block) => /\binfinite\b/.test(block.body)).flatMap((block) => block.selectors);
    expect(endless.length).toBeGreaterThan(0);
    const pseudo = endless.filter((selector) => selector.includes('::'));
    expect(pseudo.filter((selector) => !selector.endsWith('::before'))).toEqual([]);
  });
});
