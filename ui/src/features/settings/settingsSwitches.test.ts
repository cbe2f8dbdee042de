import { describe, expect, it, vi } from 'vitest';
import type { Invoke } from '../../shared/bridge';
import { fakeShell, noHostCalls, startState } from '../../testing/fakeShell';
import { activeSwitchCount, togglePlainSwitch, toggleStartWithWindows } from './settingsSwitches';

describe('activeSwitchCount', () => {
  it.each([
    [{}, 5],
    [{ startWithWindows: true }, 6],
    [{ safeMode: false, hwMonitor: false }, 3],
    [{ safeMode: false, autoRestore: false, autoDetect: false, hwMonitor: false, autoBoostEnabled: false }, 0],
  ])('with %j counts %i', (overrides, count) => {
    expect(activeSwitchCount(startState(overrides))).toBe(count);
  });
});

describe('plain switches', () => {
  it.each(['safeMode', 'autoRestore', 'autoDetect', 'hwMonitor', 'autoBoostEnabled'] as const)(
    '%s flips without a host call',
    (key) => {
      const api = fakeShell(noHostCalls());
      togglePlainSwitch(api, key);
      expect(api.state[key]).toBe(false);
      togglePlainSwitch(api, key);
      expect(api.state[key]).toBe(true);
      expect(api.invoke).not.toHaveBeenCalled();
    },
  );
});

describe('automatic restore during a boost', () => {
  it.each([true, false])('from %s tells the host the new value', (start) => {
    const invoke = vi.fn(async () => 'ok') as unknown as Invoke;
    const api = fakeShell(invoke, { autoRestore: start, boostActive: true });
    togglePlainSwitch(api, 'autoRestore');
    expect(api.state.autoRestore).toBe(!start);
    expect(invoke).toHaveBeenCalledWith('set_auto_restore', { on: !start });
  });
});

describe('toggleStartWithWindows', () => {
  it.each([false, true])('from %s asks for the opposite and moves on success', async (start) => {
    const invoke = vi.fn(async () => null) as unknown as Invoke;
    const api = fakeShell(invoke, { startWithWindows: start });
    await toggleStartWithWindows(api);
    expect(invoke).toHaveBeenCalledWith('set_start_with_windows', { enabled: !start });
    expect(api.state.startWithWindows).toBe(!start);
  });

  it('stays put and logs when the host refuses', async () => {
    const log = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    try {
      const api = fakeShell((() => Promise.reject('Accès refusé.')) as Invoke);
      await toggleStartWithWindows(api);
      expect(api.state.startWithWindows).toBe(false);
      expect(api.history).toHaveLength(1);
      expect(log).toHaveBeenCalledWith('Start with Windows:', 'Accès refusé.');
    } finally {
      log.mockRestore();
    }
  });
});
