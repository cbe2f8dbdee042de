// What this system offers is asked once at start and handed to the lab;
// until then (or when the host cannot say) every action is offered.

import { useEffect } from 'react';
import { useLabState } from '../features/lab/labState';
import { supportedState } from '../features/lab/labSupport';
import { askActionSupport } from '../shared/host/actions';
import { useShell } from '../shared/shellState';

export function useActionSupport(): void {
  const { invoke, update, getState } = useShell();
  const updateLab = useLabState().update;
  useEffect(() => {
    let current = true;
    void askActionSupport({ invoke }).then((support) => {
      if (!current || support === null) return;
      const taken = supportedState(getState().labSelection, support);
      updateLab({ actionSupport: taken.actionSupport });
      update({ labSelection: taken.labSelection });
    });
    return () => {
      current = false;
    };
  }, [invoke, update, getState, updateLab]);
}
