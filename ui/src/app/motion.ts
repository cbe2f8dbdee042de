// Decoration loops cost a repaint per frame for as long as they run; nobody
// sees them while the window is in the background (the user is playing), so
// they stop there and go on where they were when the window comes back.

export const MOTION_PAUSED_CLASS = 'motion-paused';

// Marks the root while the window has lost the focus or the page is hidden;
// returns the function that stops watching. The program opens in front of
// the user, so the loops run until the first sign of the contrary.
export function pauseMotionInBackground(win: Window = window): () => void {
  const doc = win.document;
  const root = doc.documentElement;
  let focused = true;
  const apply = () => root.classList.toggle(MOTION_PAUSED_CLASS, !focused || doc.visibilityState === 'hidden');
  const onBlur = () => {
    focused = false;
    apply();
  };
  const onFocus = () => {
    focused = true;
    apply();
  };

  win.addEventListener('blur', onBlur);
  win.addEventListener('focus', onFocus);
  doc.addEventListener('visibilitychange', apply);
  apply();

  return () => {
    win.removeEventListener('blur', onBlur);
    win.removeEventListener('focus', onFocus);
    doc.removeEventListener('visibilitychange', apply);
    root.classList.remove(MOTION_PAUSED_CLASS);
  };
}
