import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { RunningGame } from '../shared/bridge';
import { createFakeHost, createMemoryStorage } from '../testing/fakeHost';
import { eagerPages } from '../testing/eagerPages';
import BoostOverlay from '../features/boost/BoostOverlay';
import InterfaceShell from './InterfaceShell';

afterEach(cleanup);

describe('boost overlay', () => {
  it('follows the steps, holds every click, and closes when the profile is applied', async () => {
    vi.useFakeTimers();
    try {
      const running: RunningGame = { name: 'Fortnite', exe: 'FortniteClient-Win64-Shipping.exe', pid: 9 };
      const host = createFakeHost({
        monitoring_state: () => ({ snapshot: null, running_game: running }),
        apply_game_profile: () => 'Profil sûr appliqué.',
      });
      render(
        <InterfaceShell
          pages={eagerPages}
          invoke={host.invoke}
          storage={createMemoryStorage()}
          overlays={[BoostOverlay]}
        />,
      );
      await act(async () => {});
      expect(document.querySelector('.boost-overlay')).toBeNull();

      const boost = screen.getByRole('button', { name: /BOOSTER FORTNITE/ });
      const outside = vi.fn();
      document.body.addEventListener('click', outside);
      await act(async () => {
        fireEvent.click(boost);
      });
      const overlay = screen.getByRole('dialog');
      expect(within(overlay).getByText('BOOSTING...')).toBeTruthy();
      expect(within(overlay).getByText('NEROVA FRAMEFORGE')).toBeTruthy();
      expect(within(overlay).queryByRole('button')).toBeNull();
      outside.mockClear();
      fireEvent.click(overlay);
      expect(outside).not.toHaveBeenCalled();
      document.body.removeEventListener('click', outside);

      const seen: [string | null, string | null][] = [];
      for (let step = 0; step < 5; step += 1) {
        seen.push([
          overlay.querySelector('.boost-step')?.textContent ?? null,
          (overlay.querySelector('.boost-bar-fill') as HTMLElement).style.width,
        ]);
        await act(async () => {
          await vi.advanceTimersByTimeAsync(700);
        });
      }
      expect(seen).toEqual([
        ['Analyse du système', '20%'],
        ['Libération des ressources', '40%'],
        ['Préparation CPU / énergie', '60%'],
        ['Optimisation du processus jeu', '80%'],
        ['Finalisation et protections', '100%'],
      ]);
      expect(host.callsOf('apply_game_profile').map((call) => call.args)).toEqual([
        { processName: 'FortniteClient-Win64-Shipping.exe', safeMode: true, autoRestore: true },
      ]);
      expect(document.querySelector('.boost-overlay')).toBeNull();
      expect(screen.getByText('BOOST ACTIF')).toBeTruthy();
    } finally {
      vi.useRealTimers();
    }
  });

  it("shows why a boost failed, with the host's text", async () => {
    vi.useFakeTimers();
    vi.spyOn(console, 'error').mockImplementation(() => {});
    try {
      const running: RunningGame = { name: 'Counter-Strike 2', exe: 'cs2.exe', pid: 9 };
      const missing = 'Aucun service de performance trouvé : installez power-profiles-daemon ou gamemode.';
      const host = createFakeHost({
        monitoring_state: () => ({ snapshot: null, running_game: running }),
        apply_game_profile: () => {
          throw missing;
        },
      });
      render(
        <InterfaceShell
          pages={eagerPages}
          invoke={host.invoke}
          storage={createMemoryStorage()}
          overlays={[BoostOverlay]}
        />,
      );
      await act(async () => {});
      await act(async () => {
        fireEvent.click(screen.getByRole('button', { name: /BOOSTER COUNTER-STRIKE 2/ }));
      });
      await act(async () => {
        await vi.advanceTimersByTimeAsync(5 * 700);
      });
      expect(document.querySelector('.boost-overlay')).toBeNull();
      expect(screen.getByRole('alert').textContent).toBe(`Boost impossible : ${missing}`);
      expect(screen.queryByText('BOOST ACTIF')).toBeNull();
    } finally {
      vi.useRealTimers();
      vi.restoreAllMocks();
    }
  });
});
