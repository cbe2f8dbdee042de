// The decorations' loops: paused behind another window, at rest once nobody
// looks at a change, and moving again when a page opens or the orb turns on
// or off.

import { useEffect, useRef } from 'react';
import { useShell } from '../shared/shellState';
import { pauseMotionInBackground } from './motion';
import { restMotionWhenIdle, type MotionRest } from './motionRest';

export function useShellMotion(): void {
  const { page, boostActive } = useShell().state;
  useEffect(() => pauseMotionInBackground(), []);
  const motion = useRef<MotionRest | null>(null);
  useEffect(() => {
    const rest = restMotionWhenIdle();
    motion.current = rest;
    return rest.stop;
  }, []);
  useEffect(() => motion.current?.wake(), [page, boostActive]);
}
