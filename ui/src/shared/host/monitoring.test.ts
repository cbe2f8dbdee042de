import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Invoke, MonitoringState } from '../bridge';
import { startPollingCycle, type PollingPreferences } from './monitoring';

// A document whose visibility the test decides.
class FakeDocument extends EventTarget {
  visibilityState: DocumentVisibilityState = 'visible';
  setVisibility(state: DocumentVisibilityState) {
    this.visibilityState = state;
    this.dispatchEvent(new Event('visibilitychange'));
  }
}

interface PendingCall {
  command: string;
  args: Record<string, unknown> | undefined;
  resolve: (value: unknown) => void;
  reject: (error: unknown) => void;
}

// Every call stays outstanding until the test settles it.
function fakeHost() {
  const calls: PendingCall[] = [];
  const invoke = ((command: string, args?: Record<string, unknown>) =>
    new Promise<unknown>((resolve, reject) => {
      calls.push({ command, args, resolve, reject });
    })) as Invoke;
  return { calls, invoke };
}

const answer = (cpu: number): MonitoringState => ({
  snapshot: {
    cpu_name: 'CPU',
    cpu_usage: cpu,
    ram_used_gb: 4,
    ram_total_gb: 8,
    gpu_name: 'GPU',
    os: 'Linux',
    uptime_minutes: 1,
    latency_ms: 1,
  },
  running_game: null,
});

let doc: FakeDocument;
let inFlight: { current: boolean };
let stops: (() => void)[];

function start(host: ReturnType<typeof fakeHost>, prefs: PollingPreferences, onAnswer = vi.fn()) {
  const stop = startPollingCycle({
    invoke: host.invoke,
    preferences: () => prefs,
    onAnswer,
    inFlight,
    doc: doc as unknown as Document,
  });
  stops.push(stop);
  return { stop, onAnswer };
}

beforeEach(() => {
  vi.useFakeTimers();
  doc = new FakeDocument();
  inFlight = { current: false };
  stops = [];
});

afterEach(() => {
  stops.forEach((stop) => stop());
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('polling cycle', () => {
  it.each([
    [true, true],
    [true, false],
    [false, true],
  ])('hwMonitor %s, autoDetect %s: asks at once and every 5000 ms', async (hwMonitor, autoDetect) => {
    const host = fakeHost();
    start(host, { hwMonitor, autoDetect });
    expect(host.calls).toHaveLength(1);
    expect(host.calls[0]).toMatchObject({
      command: 'monitoring_state',
      args: { includeSnapshot: hwMonitor, includeGame: autoDetect },
    });
    host.calls[0].resolve(answer(1));
    await vi.advanceTimersByTimeAsync(4999);
    expect(host.calls).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(host.calls).toHaveLength(2);
  });

  it('sends nothing with both monitoring preferences off', async () => {
    const host = fakeHost();
    start(host, { hwMonitor: false, autoDetect: false });
    doc.setVisibility('hidden');
    doc.setVisibility('visible');
    await vi.advanceTimersByTimeAsync(30000);
    expect(host.calls).toHaveLength(0);
  });

  it('sends nothing while hidden and asks at once when visible again', async () => {
    const host = fakeHost();
    doc.visibilityState = 'hidden';
    start(host, { hwMonitor: true, autoDetect: true });
    await vi.advanceTimersByTimeAsync(20000);
    expect(host.calls).toHaveLength(0);
    doc.setVisibility('visible');
    expect(host.calls).toHaveLength(1);
  });

  it('never has two requests outstanding', async () => {
    const host = fakeHost();
    const { onAnswer } = start(host, { hwMonitor: true, autoDetect: true });
    doc.setVisibility('hidden');
    doc.setVisibility('visible');
    await vi.advanceTimersByTimeAsync(15000);
    expect(host.calls).toHaveLength(1);
    host.calls[0].resolve(answer(42));
    await vi.advanceTimersByTimeAsync(0);
    expect(onAnswer).toHaveBeenCalledExactlyOnceWith(answer(42));
    expect(inFlight.current).toBe(false);
    await vi.advanceTimersByTimeAsync(5000);
    expect(host.calls).toHaveLength(2);
  });

  it('drops the answer of a stopped cycle, which still blocks the new one until it lands', async () => {
    const host = fakeHost();
    const first = start(host, { hwMonitor: true, autoDetect: true });
    first.stop();
    const second = start(host, { hwMonitor: false, autoDetect: true });
    expect(host.calls).toHaveLength(1);
    host.calls[0].resolve(answer(99));
    await vi.advanceTimersByTimeAsync(0);
    expect(first.onAnswer).not.toHaveBeenCalled();
    expect(second.onAnswer).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(5000);
    expect(host.calls).toHaveLength(2);
    expect(host.calls[1].args).toEqual({ includeSnapshot: false, includeGame: true });
    host.calls[1].resolve(answer(3));
    await vi.advanceTimersByTimeAsync(0);
    expect(second.onAnswer).toHaveBeenCalledExactlyOnceWith(answer(3));
  });

  it('a stopped cycle neither ticks nor listens', async () => {
    const host = fakeHost();
    const { stop } = start(host, { hwMonitor: true, autoDetect: true });
    host.calls[0].resolve(answer(1));
    await vi.advanceTimersByTimeAsync(0);
    stop();
    doc.setVisibility('hidden');
    doc.setVisibility('visible');
    await vi.advanceTimersByTimeAsync(20000);
    expect(host.calls).toHaveLength(1);
  });

  it('logs a failure with "Monitoring:" and asks again at the next tick', async () => {
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    const host = fakeHost();
    const { onAnswer } = start(host, { hwMonitor: true, autoDetect: false });
    host.calls[0].reject('moteur indisponible');
    await vi.advanceTimersByTimeAsync(0);
    expect(log).toHaveBeenCalledWith('Monitoring:', 'moteur indisponible');
    expect(onAnswer).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(5000);
    expect(host.calls).toHaveLength(2);
  });
});
