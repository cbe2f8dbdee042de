import { cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { noHostCalls } from '../../testing/fakeShell';
import { renderWithShell } from '../../testing/renderWithShell';
import NewProfileDialog from './NewProfileDialog';
import ProfilesPage from './ProfilesPage';

afterEach(cleanup);
// Rendering whole pages in jsdom is slow on a busy two-core machine.
vi.setConfig({ testTimeout: 20_000 });

const card = (name: string) => screen.getByText(name, { selector: 'h3' }).closest('article') as HTMLElement;
const slider = () => screen.getByRole('slider', { name: 'Cible FPS' }) as HTMLInputElement;

describe('ProfilesPage', () => {
  it('starts on Ultra FPS at 240 and switches to Qualité with its values', () => {
    const { state } = renderWithShell([ProfilesPage], noHostCalls());
    expect(screen.getAllByRole('article')).toHaveLength(4);
    expect(within(card('Ultra FPS')).getByRole('button', { name: 'Profil actif' })).toBeTruthy();
    expect(screen.getByRole('heading', { level: 2, name: 'Profil Ultra FPS' })).toBeTruthy();
    expect(slider().value).toBe('240');
    expect(screen.getByText('240 FPS', { selector: '.chip' })).toBeTruthy();

    fireEvent.click(within(card('Qualité')).getByRole('button', { name: 'Utiliser' }));
    expect(slider().value).toBe('120');
    expect(within(card('Qualité')).getByRole('button', { name: 'Profil actif' })).toBeTruthy();
    expect(within(card('Ultra FPS')).getByRole('button', { name: 'Utiliser' })).toBeTruthy();
    expect(state().fpsTarget).toBe(120);
  });

  it('shares the safe-mode switch with the footer and moves the slider', () => {
    const { state } = renderWithShell([ProfilesPage], noHostCalls());
    fireEvent.click(screen.getByRole('switch', { name: 'Mode sûr' }));
    expect(state().safeMode).toBe(false);
    expect(screen.getByText('Désactivé')).toBeTruthy();
    fireEvent.input(slider(), { target: { value: '300' } });
    expect(state().fpsTarget).toBe(300);
    // cards keep their stored values
    expect(within(card('Ultra FPS')).getByText('✓ 277 FPS cible')).toBeTruthy();
  });

  it('falls back to the first profile when the active id names none', () => {
    renderWithShell([ProfilesPage], noHostCalls(), { profiles: { activeProfileId: 'gone' } });
    expect(screen.getByRole('heading', { level: 2, name: 'Profil Ultra FPS' })).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'Profil actif' })).toBeNull();
  });
});

describe('ProfilesPage with no profile', () => {
  it('draws no card and still offers to create one', () => {
    renderWithShell([ProfilesPage], noHostCalls(), { shell: { profiles: [] } });
    expect(screen.queryAllByRole('article')).toHaveLength(0);
    expect(screen.getByRole('button', { name: /Nouveau profil/ })).toBeTruthy();
  });
});

describe('NewProfileDialog', () => {
  it('opens focused, keeps typed fields on close, creates a trimmed fifth profile with the Rocket icon again', () => {
    const { profiles } = renderWithShell([ProfilesPage, NewProfileDialog], noHostCalls());
    fireEvent.click(screen.getByRole('button', { name: 'Nouveau profil' }));
    const name = screen.getByPlaceholderText('Ex: Warzone Ranked');
    expect(document.activeElement).toBe(name);

    fireEvent.input(name, { target: { value: '  Ranked  ' } });
    fireEvent.mouseDown(screen.getByRole('dialog').parentElement!);
    expect(screen.queryByRole('dialog')).toBeNull();

    fireEvent.click(screen.getByRole('button', { name: 'Nouveau profil' }));
    expect((screen.getByPlaceholderText('Ex: Warzone Ranked') as HTMLInputElement).value).toBe('  Ranked  ');
    fireEvent.mouseDown(screen.getByPlaceholderText('Ex: FPS max + Discord'));
    expect(screen.getByRole('dialog')).toBeTruthy();

    fireEvent.click(screen.getByRole('button', { name: 'Créer le profil' }));
    expect(screen.queryByRole('dialog')).toBeNull();
    const cards = screen.getAllByRole('article');
    expect(cards).toHaveLength(5);
    const created = cards[4];
    expect(within(created).getByText('Ranked')).toBeTruthy();
    expect(within(created).getByText('PERSONNALISÉ')).toBeTruthy();
    expect(within(created).getByText('Profil personnalisé Nerova')).toBeTruthy();
    expect(within(created).getByRole('button', { name: 'Profil actif' })).toBeTruthy();
    expect(created.querySelector('.lucide-rocket')).not.toBeNull();
    expect(profiles()).toMatchObject({ draftName: '', draftDesc: '' });
  });

  it('moves the same FPS target as the page, each under its own label', () => {
    const { state } = renderWithShell([ProfilesPage, NewProfileDialog], noHostCalls(), {
      profiles: { dialogOpen: true },
    });
    const page = slider();
    const dialog = within(screen.getByRole('dialog')).getByRole('slider', { name: 'FPS cible' }) as HTMLInputElement;
    expect(within(screen.getByRole('dialog')).getByText('FPS cible')).toBeTruthy();
    fireEvent.input(dialog, { target: { value: '144' } });
    expect(state().fpsTarget).toBe(144);
    expect(page.value).toBe('144');
    expect(within(screen.getByRole('dialog')).getByText('144', { selector: 'output' })).toBeTruthy();
    fireEvent.input(page, { target: { value: '75' } });
    expect(dialog.value).toBe('75');
  });

  it('stays open on a blank name and closes with Annuler and ×', () => {
    renderWithShell([NewProfileDialog], noHostCalls(), { profiles: { dialogOpen: true, draftName: '   ' } });
    fireEvent.click(screen.getByRole('button', { name: 'Créer le profil' }));
    expect(screen.getByRole('dialog')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Annuler' }));
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('closes with ×', () => {
    renderWithShell([NewProfileDialog], noHostCalls(), { profiles: { dialogOpen: true } });
    fireEvent.click(screen.getByRole('button', { name: 'Fermer' }));
    expect(screen.queryByRole('dialog')).toBeNull();
  });
});
