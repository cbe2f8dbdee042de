import { act, cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Invoke } from '../../shared/bridge';
import { renderWithShell } from '../../testing/renderWithShell';
import LabPage from './LabPage';

afterEach(cleanup);
// Rendering whole pages in jsdom is slow on a busy two-core machine.
vi.setConfig({ testTimeout: 20_000 });

// Plain selectors: role queries over 40 cards are slow in jsdom.
const cardTitles = () => [...document.querySelectorAll('.lab-card-title')].map((h) => h.textContent);
const category = (name: string) =>
  [...document.querySelectorAll<HTMLElement>('.lab-category')].find((b) => b.firstElementChild?.textContent === name)!;
const card = (title: string) => screen.getByText(title, { selector: 'h3' }).closest('article') as HTMLElement;

describe('LabPage', () => {
  it('shows the catalogue with counts, filters by category and search, and keeps the search across categories', () => {
    renderWithShell([LabPage], vi.fn() as unknown as Invoke);
    expect(cardTitles()).toHaveLength(40);
    expect(screen.getByText('Appliquer (20)', { selector: 'button', exact: false })).toBeTruthy();
    expect(screen.getByText('20 SÉLECTIONNÉES')).toBeTruthy();
    expect(within(category('Réseau')).getByText('5')).toBeTruthy();

    fireEvent.input(screen.getByPlaceholderText('Rechercher une optimisation...'), { target: { value: 'dns' } });
    expect(cardTitles()).toEqual(['Vider le cache DNS', 'Réglages DNS']);

    fireEvent.click(category('GPU'));
    fireEvent.input(screen.getByPlaceholderText('Rechercher une optimisation...'), { target: { value: 'hags' } });
    expect(cardTitles()).toEqual(['Planification GPU accélérée']);
    expect(screen.getByText('GPU', { selector: 'h2' })).toBeTruthy();

    fireEvent.click(category('Tous'));
    expect(cardTitles()).toEqual(['Planification GPU accélérée']);
    expect(screen.getByText('Toutes les optimisations', { selector: 'h2' })).toBeTruthy();
  });

  it('shows the card chips and the selection state, and keeps hidden entries selected', () => {
    const { state } = renderWithShell([LabPage], vi.fn() as unknown as Invoke);
    const temp = card('Nettoyage fichiers temporaires');
    expect(within(temp).getByText('Action directe')).toBeTruthy();
    expect(within(temp).getByText('Applique maintenant')).toBeTruthy();
    const graphics = card('Préférences graphiques');
    expect(within(graphics).getByText('Ouvre Windows')).toBeTruthy();
    expect(within(graphics).getByText('Élevé').className).toContain('impact-high');

    fireEvent.click(within(graphics).getByRole('button', { name: 'Sélectionné' }));
    expect(within(graphics).getByRole('button', { name: 'Sélectionner' })).toBeTruthy();
    fireEvent.click(category('CPU'));
    expect(state().labSelection).toHaveLength(19);
    expect(state().labSelection).toContain('game_mode');
  });

  it('disables every run button while one runs, then shows the toast', async () => {
    let finish: (value: unknown) => void = () => undefined;
    const invoke = vi.fn(() => new Promise((resolve) => (finish = resolve))) as unknown as Invoke;
    renderWithShell([LabPage], invoke);
    const dns = card('Vider le cache DNS');
    fireEvent.click(within(dns).getByRole('button', { name: 'Exécuter' }));
    expect(within(dns).getByRole('button', { name: '...' })).toBeTruthy();
    expect(
      screen.getAllByText('Exécuter', { selector: 'button' }).every((b) => (b as HTMLButtonElement).disabled),
    ).toBe(true);
    expect(screen.getByText('Application :', { exact: false }).textContent).toBe('Application : Vider le cache DNS');
    await act(async () => finish({ ok: true, message: '', opened: false }));
    expect(screen.getByText('Vider le cache DNS exécuté ✓')).toBeTruthy();
    expect(screen.queryByText('Application :', { exact: false })).toBeNull();
    expect(screen.getAllByText('Exécuter', { selector: 'button' }).some((b) => (b as HTMLButtonElement).disabled)).toBe(
      false,
    );
  });

  it('shows what this system cannot run as unavailable, counts only the rest and leaves it out of a batch', async () => {
    const support = ['open_sound', 'open_taskmgr', 'flush_dns', 'temp_clean', 'recycle_clean', 'power_high'];
    const invoke = vi.fn(() => Promise.resolve({ ok: true, message: 'ok', opened: false })) as unknown as Invoke;
    const offeredSelection = ['taskmgr', 'flush_dns', 'temp_clean', 'high_perf'];
    renderWithShell([LabPage], invoke, {
      shell: { labSelection: offeredSelection },
      lab: { actionSupport: support },
    });

    const chips = [...document.querySelectorAll('.lab-hero .banner-chips .chip')].map((chip) =>
      chip.textContent?.trim(),
    );
    expect(chips).toEqual(['6 outils disponibles', '4 recommandés', '4 réversibles']);
    expect(document.querySelectorAll('.lab-card-unavailable')).toHaveLength(34);

    const dxdiag = card('Diagnostic DirectX');
    expect(within(dxdiag).getByText('Indisponible sur ce système')).toBeTruthy();
    expect((within(dxdiag).getByRole('button', { name: 'Exécuter' }) as HTMLButtonElement).disabled).toBe(true);
    expect((within(dxdiag).getByRole('button', { name: 'Sélectionner' }) as HTMLButtonElement).disabled).toBe(true);
    const dns = card('Vider le cache DNS');
    expect(within(dns).queryByText('Indisponible sur ce système')).toBeNull();
    expect((within(dns).getByRole('button', { name: 'Exécuter' }) as HTMLButtonElement).disabled).toBe(false);

    fireEvent.click(screen.getByText('Appliquer (4)', { selector: 'button', exact: false }));
    await act(async () => {});
    await vi.waitFor(() => expect(invoke).toHaveBeenCalledTimes(4));
    expect((invoke as unknown as ReturnType<typeof vi.fn>).mock.calls.map((call) => call[1])).toEqual([
      { action: 'power_high' },
      { action: 'open_taskmgr' },
      { action: 'temp_clean' },
      { action: 'flush_dns' },
    ]);
  });

  it('keeps Appliquer and Restaurer disabled until a pending restore has answered', async () => {
    let finish: (value: unknown) => void = () => undefined;
    const invoke = vi.fn(() => new Promise((resolve) => (finish = resolve))) as unknown as Invoke;
    renderWithShell([LabPage], invoke, { shell: { labSelection: ['flush_dns'] } });
    const toolbar = () =>
      [...document.querySelectorAll<HTMLButtonElement>('.lab-toolbar button')].map((b) => [b.textContent, b.disabled]);
    expect(toolbar()).toEqual([
      [' Restaurer', false],
      [' Appliquer (1)', false],
    ]);
    fireEvent.click(screen.getByText('Restaurer', { selector: 'button', exact: false }));
    expect(toolbar()).toEqual([
      [' Restaurer', true],
      [' Appliquer (1)', true],
    ]);
    // A click on a disabled button sends nothing.
    fireEvent.click(screen.getByText('Appliquer (1)', { selector: 'button', exact: false }));
    expect(invoke).toHaveBeenCalledExactlyOnceWith('restore_lab_changes', {});
    await act(async () => finish('Réglages sûrs restaurés ✓'));
    // The restore runs on until the host has said whether a boost is left.
    expect(invoke).toHaveBeenLastCalledWith('boost_state', {});
    expect(toolbar().every(([, disabled]) => disabled)).toBe(true);
    await act(async () => finish({ active: false }));
    expect(invoke).toHaveBeenCalledTimes(2);
    expect(toolbar().every(([, disabled]) => disabled === false)).toBe(true);
  });

  it('even an unavailable entry left in the selection is not sent', async () => {
    const invoke = vi.fn(() => Promise.resolve({ ok: true, message: '', opened: false })) as unknown as Invoke;
    renderWithShell([LabPage], invoke, {
      shell: { labSelection: ['dxdiag', 'flush_dns'] },
      lab: { actionSupport: ['flush_dns'] },
    });
    fireEvent.click(screen.getByText('Appliquer (2)', { selector: 'button', exact: false }));
    await vi.waitFor(() => expect(screen.getByText('1 action réussie')).toBeTruthy());
    expect(invoke).toHaveBeenCalledExactlyOnceWith('run_optimization', { action: 'flush_dns' });
  });

  it('on Linux hides the cards without a meaning there and counts only the shown ones', () => {
    const support = ['open_sound', 'temp_clean', 'shader_cache_clean', 'network_diag', 'power_high'];
    renderWithShell([LabPage], vi.fn() as unknown as Invoke, {
      shell: {
        platform: { system: 'linux', desktop: 'gnome' },
        labSelection: ['dxdiag', 'high_perf', 'temp_clean', 'graphics'],
      },
      lab: { actionSupport: support },
    });
    expect(cardTitles()).toHaveLength(31);
    for (const hidden of ['Diagnostic DirectX', 'Xbox Game Bar', 'Préférences graphiques', 'Services Windows']) {
      expect(screen.queryByText(hidden, { selector: 'h3' })).toBeNull();
    }
    expect(card('Caches de shaders Steam')).toBeTruthy();
    expect(document.querySelectorAll('.lab-card-unavailable')).toHaveLength(26);
    const chips = [...document.querySelectorAll('.lab-hero .banner-chips .chip')].map((chip) =>
      chip.textContent?.trim(),
    );
    expect(chips).toEqual(['5 outils disponibles', '3 recommandés', '3 réversibles']);
    expect(category('GPU')).toBeUndefined();
    expect(within(category('Tous')).getByText('31')).toBeTruthy();
    expect(within(category('Gaming')).getByText('2')).toBeTruthy();
    expect(screen.getByText('2 SÉLECTIONNÉES')).toBeTruthy();
    expect(document.body.textContent).not.toMatch(/windows/i);
  });
});
