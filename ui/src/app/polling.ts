// The monitoring polling cycle: poll at once, whenever the page becomes
// visible again and every 5 s. A cycle is started for each combination of
// the two monitoring preferences; stopping it drops any answer still on its
// way. The in-flight flag is shared by all cycles, so a slow answer of an old
// cycle still blocks a new request until it lands.

import type { Invoke, MonitoringState } from '../shared/bridge';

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
