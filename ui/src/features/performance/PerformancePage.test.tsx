import { cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { noHostCalls, startState } from '../../testing/fakeShell';
import { renderWithShell } from '../../testing/renderWithShell';
import PerformancePage from './PerformancePage';

afterEach(cleanup);
// Rendering whole pages in jsdom is slow on a busy two-core machine.
vi.setConfig({ testTimeout: 20_000 });

const figure = (caption: string) =>
  screen.getByText(caption, { selector: '.perf-figure .caption' }).parentElement as HTMLElement;
const select = () => screen.getByRole('combobox', { name: 'Jeu analysé' }) as HTMLSelectElement;

describe('PerformancePage', () => {
  it('shows Cyberpunk 2077 at first start with its gain, profile and offline latency', () => {
    renderWithShell([PerformancePage], noHostCalls());
    expect(screen.getByRole('heading', { level: 3, name: 'Cyberpunk 2077' })).toBeTruthy();
    expect(within(figure('FPS APRÈS')).getByText('+24')).toBeTruthy();
    expect(within(figure('PROFIL')).getByText('Équilibré')).toBeTruthy();
    expect(within(figure('LATENCE RÉSEAU')).getByText('—')).toBeTruthy();
    expect(within(figure('LATENCE RÉSEAU')).getByText('Hors ligne')).toBeTruthy();
    expect(within(figure('RAM JEU')).getByText('10.8 Go')).toBeTruthy();
    expect(select().value).toBe('Cyberpunk 2077');
    expect(select().options).toHaveLength(24);
  });

  it('has twelve quick buttons ending with Forza Horizon 5 and a 24-game library', () => {
    renderWithShell([PerformancePage], noHostCalls());
    const quick = [...document.querySelectorAll('.perf-quick-button')].map((b) => b.textContent);
    expect(quick).toHaveLength(12);
    expect(quick[0]).toBe('Cyberpunk 2077');
    expect(quick.at(-1)).toBe('Forza Horizon 5');
    expect(document.querySelectorAll('.perf-game')).toHaveLength(24);
  });

  it.each([
    ['quick button', 'Fortnite', '+44', 'Ultra FPS'],
    ['library', 'Elden Ring', '+0', 'Équilibré'],
    ['drop-down', 'Red Dead Redemption 2', '+17', 'Équilibré'],
  ])('choosing %s %s shows %s and %s', (means, name, gain, profile) => {
    const { performance } = renderWithShell([PerformancePage], noHostCalls());
    if (means === 'drop-down') fireEvent.change(select(), { target: { value: name } });
    else {
      const selector = means === 'library' ? '.perf-game' : '.perf-quick-button';
      const button = [...document.querySelectorAll<HTMLElement>(selector)].find((b) => b.textContent?.includes(name));
      fireEvent.click(button!);
    }
    expect(performance().performanceGame).toBe(name);
    expect(within(figure('FPS APRÈS')).getByText(gain)).toBeTruthy();
    expect(within(figure('PROFIL')).getByText(profile)).toBeTruthy();
    expect(select().value).toBe(name);
  });

  it('shows the first row for an unknown stored game, with no choice in the list', () => {
    renderWithShell([PerformancePage], noHostCalls(), { performance: { performanceGame: 'Halo Infinite' } });
    expect(screen.getByRole('heading', { level: 3, name: 'Cyberpunk 2077' })).toBeTruthy();
    expect(select().value).toBe('');
    expect(screen.queryAllByRole('button', { pressed: true })).toHaveLength(0);
  });

  it('shows a live latency with its grade', () => {
    renderWithShell([PerformancePage], noHostCalls(), {
      shell: { snapshot: { ...startState().snapshot, latency_ms: 45 } },
    });
    expect(within(figure('LATENCE RÉSEAU')).getByText('45 ms')).toBeTruthy();
    expect(within(figure('LATENCE RÉSEAU')).getByText('Correct')).toBeTruthy();
  });

  it('shows no latency grade when monitoring was off from the start', () => {
    renderWithShell([PerformancePage], noHostCalls(), { shell: { hwMonitor: false } });
    const shown = [...figure('LATENCE RÉSEAU').querySelectorAll('*')].map((node) => node.textContent);
    expect(shown).not.toContain('Hors ligne');
    expect(shown.filter((value) => value === '—')).toHaveLength(2);
  });

  it('fills the area under the after curve with the chosen game’s accent', () => {
    renderWithShell([PerformancePage], noHostCalls(), { performance: { performanceGame: 'VALORANT' } });
    const stops = document.querySelectorAll('#perf-fill stop');
    expect(stops[0].getAttribute('stop-color')).toBe('#ff4655');
    expect(stops[0].getAttribute('stop-opacity')).toBe('0.25');
    expect(stops[1].getAttribute('stop-opacity')).toBe('0');
  });
});
