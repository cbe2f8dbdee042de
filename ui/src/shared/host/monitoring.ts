// The machine's figures and the running game, as the host measures them:
// `monitoring_state` is asked here only, at once, whenever the page becomes
// visible again and every 5 s. A cycle is started for each combination of
// the two monitoring preferences; stopping it drops any answer still on its
// way. The in-flight flag is shared by all cycles, so a slow answer of an old
// cycle still blocks a new request until it lands.

import { useEffect, useRef } from 'react';
import type { Invoke, MonitoringState } from '../bridge';
import { nextRunningGame } from '../runningGame';
import { useShell, type ShellState } from '../shellState';
import { nextSnapshot } from '../snapshot';

export const pollIntervalMs = 5000;

export interface PollingPreferences {
  hwMonitor: boolean;
  autoDetect: boolean;
}

export interface PollingCycleOptions {
  invoke: Invoke;
  preferences: () => PollingPreferences;
  onAnswer: (answer: MonitoringState) => void;
  inFlight: { current: boolean };
  doc?: Document;
}

export function startPollingCycle(options: PollingCycleOptions): () => void {
  const { invoke, preferences, onAnswer, inFlight } = options;
  const doc = options.doc ?? document;
  let stopped = false;

  const poll = async (): Promise<void> => {
    if (stopped || inFlight.current || doc.visibilityState === 'hidden') return;
    const { hwMonitor, autoDetect } = preferences();
    if (!hwMonitor && !autoDetect) return;
    inFlight.current = true;
    try {
      const answer = await invoke('monitoring_state', {
        includeSnapshot: hwMonitor,
        includeGame: autoDetect,
      });
      if (!stopped) onAnswer(answer);
    } catch (error) {
      console.error('Monitoring:', error);
    } finally {
      inFlight.current = false;
    }
  };

  const onVisibility = () => {
    if (doc.visibilityState === 'visible') void poll();
  };

  doc.addEventListener('visibilitychange', onVisibility);
  const timer = setInterval(() => void poll(), pollIntervalMs);
  void poll();

  return () => {
    stopped = true;
    clearInterval(timer);
    doc.removeEventListener('visibilitychange', onVisibility);
  };
}

// An answer taken into the shared state; figures that moved too little keep
// the shown objects, so nothing redraws for them.
export function applyMonitoringAnswer(answer: MonitoringState) {
  return (current: ShellState): Partial<ShellState> => ({
    snapshot: answer?.snapshot ? nextSnapshot(current.snapshot, answer.snapshot) : current.snapshot,
    snapshotMeasured: current.snapshotMeasured || Boolean(answer?.snapshot),
    runningGame: nextRunningGame(current.runningGame, answer?.running_game),
  });
}

// Mounted once by the frame: a new cycle whenever one of the two
// preferences changes; each poll reads them fresh.
export function useMonitoringPoll(): void {
  const { invoke, update, getState, state } = useShell();
  const { hwMonitor, autoDetect } = state;
  const inFlight = useRef(false);
  useEffect(
    () =>
      startPollingCycle({
        invoke,
        preferences: getState,
        onAnswer: (answer) => update(applyMonitoringAnswer(answer)),
        inFlight,
      }),
    [invoke, update, getState, hwMonitor, autoDetect],
  );
}
