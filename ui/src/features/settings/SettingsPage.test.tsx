import { act, cleanup, fireEvent, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Invoke } from '../../shared/bridge';
import { noHostCalls } from '../../testing/fakeShell';
import { renderWithShell } from '../../testing/renderWithShell';
import SettingsPage from './SettingsPage';

afterEach(cleanup);

const toggle = (name: string) => screen.getByRole('switch', { name }) as HTMLButtonElement;
const row = (name: string) => screen.getByText(name, { selector: 'strong' }).closest('.settings-row') as HTMLElement;

describe('SettingsPage', () => {
  it('starts with five switches on and reads 5/6 actifs', () => {
    renderWithShell([SettingsPage], noHostCalls());
    const states = screen.getAllByRole('switch').map((s) => s.getAttribute('aria-checked'));
    expect(states).toEqual(['true', 'true', 'true', 'true', 'true', 'false']);
    expect(screen.getByText('5/6 actifs')).toBeTruthy();
  });

  it.each([
    ['Mode sûr', 'safeMode'],
    ['Restauration automatique', 'autoRestore'],
    ['Détection automatique des jeux', 'autoDetect'],
    ['Monitoring matériel', 'hwMonitor'],
    ['Boost automatique des jeux', 'autoBoostEnabled'],
  ] as const)('a click on the row or on the switch of %s flips it once', (name, key) => {
    const { state } = renderWithShell([SettingsPage], noHostCalls());
    fireEvent.click(screen.getByText(name, { selector: 'strong' }));
    expect(state()[key]).toBe(false);
    fireEvent.click(toggle(name));
    expect(state()[key]).toBe(true);
    fireEvent.click(row(name));
    expect(state()[key]).toBe(false);
    expect(screen.getByText('4/6 actifs')).toBeTruthy();
  });

  it('shows the footer after the safe-mode and monitoring switches', () => {
    renderWithShell([SettingsPage], noHostCalls(), { shell: { safeMode: false, hwMonitor: false } });
    expect(screen.getByText('Désactivée')).toBeTruthy();
    expect(screen.getByText('Désactivé')).toBeTruthy();
  });

  // Removing a registration that is already gone is a success for the host:
  // the switch must go off on that answer, or it could never be cleared.
  it.each<[string, boolean, () => Promise<unknown>, string]>([
    ['turned on', false, () => Promise.resolve(null), 'true'],
    ['turned off (entry already gone)', true, () => Promise.resolve(null), 'false'],
    ['refused', false, () => Promise.reject('Accès refusé.'), 'false'],
    ['refused while on', true, () => Promise.reject('Accès refusé.'), 'true'],
  ])('start with Windows %s by the host', async (_name, start, answer, checked) => {
    const log = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    // The history section lists its journal when the page opens.
    const invoke = vi.fn((command: string) =>
      command === 'journal_list' ? Promise.resolve({ entries: [] }) : answer(),
    ) as unknown as Invoke;
    try {
      const { state } = renderWithShell([SettingsPage], invoke, { shell: { startWithWindows: start } });
      await act(async () => fireEvent.click(row('Démarrer avec Windows')));
      const calls = (invoke as unknown as ReturnType<typeof vi.fn>).mock.calls;
      expect(calls.filter(([command]) => command !== 'journal_list')).toEqual([
        ['set_start_with_windows', { enabled: !start }],
      ]);
      expect(toggle('Démarrer avec Windows').getAttribute('aria-checked')).toBe(checked);
      expect(state().startWithWindows).toBe(checked === 'true');
    } finally {
      log.mockRestore();
    }
  });
});
