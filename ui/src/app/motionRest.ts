// Decoration loops move while someone is looking at a change: a few seconds
// after the window opens, a page opens or the user touches something, and
// for as long as a busy indicator is shown. Then they rest on their first
// frame with no animation and no layer left, so a window nobody touches
// draws nothing until the next figure changes.

export const MOTION_REST_CLASS = 'motion-rest';

// Long enough to see a loop go round once or twice.
export const motionSettleMs = 4000;

// Shown only while something runs: the loops go on while one is on screen.
export const busySelector = '.boost-overlay, .lab-spinner';

const wakeEvents = ['pointerdown', 'pointermove', 'keydown', 'wheel', 'focus'] as const;

export interface MotionRest {
  // Sets the loops going again for the settle time (a page opened).
  wake: () => void;
  stop: () => void;
}

export function restMotionWhenIdle(win: Window = window, settleMs = motionSettleMs): MotionRest {
  const root = win.document.documentElement;
  let lastActivity = Date.now();
  let timer: ReturnType<typeof setTimeout> | undefined;

  const settle = () => {
    timer = undefined;
    const quiet = Date.now() - lastActivity;
    if (quiet < settleMs) return schedule(settleMs - quiet);
    if (win.document.querySelector(busySelector)) return schedule(settleMs);
    root.classList.add(MOTION_REST_CLASS);
  };
  const schedule = (delay: number) => {
    timer = setTimeout(settle, delay);
  };
  // Nobody watches the loops of a window behind another: they rest at once
  // rather than being held with their layers, and stay so until it is back,
  // although WebKitGTK turns the pointer leaving the view into a move. The
  // window opens in front of the user.
  let focused = true;
  const onBlur = () => {
    focused = false;
    if (timer !== undefined) clearTimeout(timer);
    timer = undefined;
    root.classList.add(MOTION_REST_CLASS);
  };
  const onEvent = (event: Event) => {
    if (event.type === 'focus') focused = true;
    if (focused) wake();
  };
  // Called for every pointer move: only a timestamp unless the loops rest.
  const wake = () => {
    lastActivity = Date.now();
    if (timer !== undefined) return;
    root.classList.remove(MOTION_REST_CLASS);
    schedule(settleMs);
  };

  for (const name of wakeEvents) win.addEventListener(name, onEvent, { passive: true, capture: true });
  win.addEventListener('blur', onBlur);
  schedule(settleMs);

  return {
    wake,
    stop: () => {
      for (const name of wakeEvents) win.removeEventListener(name, onEvent, { capture: true });
      win.removeEventListener('blur', onBlur);
      if (timer !== undefined) clearTimeout(timer);
      timer = undefined;
      root.classList.remove(MOTION_REST_CLASS);
    },
  };
}
