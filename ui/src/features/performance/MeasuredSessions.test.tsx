import { cleanup, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { GameSessions, MeasuredSession } from '../../shared/bridge';
import { readSessionHistory } from '../../shared/host/sessions';
import { createFakeHost } from '../../testing/fakeHost';
import { renderWithShell } from '../../testing/renderWithShell';
import MeasuredSessions from './MeasuredSessions';
import { sessionDuration, sessionKind } from './sessionRules';

afterEach(cleanup);
vi.setConfig({ testTimeout: 20_000 });

const minute = 60_000;
const session = (start: number, boosted: boolean, waitingShare: number | null, minutes = 30): MeasuredSession => ({
  start,
  end: start + minutes * minute,
  boosted,
  mode: boosted ? 'performance' : '',
  origin: boosted ? 'automatic' : '',
  waitingShare,
  forcedSwitchesPerCpuSecond: waitingShare === null ? null : 12,
});

const elden: GameSessions = {
  game: 'Elden Ring',
  verdict: "Effet mesuré : \u221238 % d'attente processeur (±9 %) sur 6 sessions",
  sessions: [session(6e12, true, 0.12), session(5e12, false, null), session(4e12, false, 0.3)],
};

describe('MeasuredSessions', () => {
  it('shows each game with its verdict and a bar per measured session', async () => {
    const host = createFakeHost({ session_history: () => ({ games: [elden] }) });
    renderWithShell([MeasuredSessions], host.invoke);
    const card = (await screen.findByText('Elden Ring')).closest('.sessions-game') as HTMLElement;
    expect(within(card).getByText(elden.verdict)).toBeTruthy();
    // The session without a share leaves its place empty.
    expect(card.querySelectorAll('.sessions-bar')).toHaveLength(2);
    expect(card.querySelectorAll('.sessions-bar-boosted')).toHaveLength(1);
    expect(within(card).getByText('attente 12 %')).toBeTruthy();
    expect(within(card).getByText('attente —')).toBeTruthy();
    expect(host.callsOf('session_history')).toHaveLength(1);
  });

  it('says when nothing was measured, and clears the history on request', async () => {
    let games = [elden];
    const host = createFakeHost({
      session_history: () => ({ games }),
      clear_session_history: () => {
        games = [];
        return 'Historique des sessions supprimé.';
      },
    });
    renderWithShell([MeasuredSessions], host.invoke);
    await screen.findByText('Elden Ring');
    fireEvent.click(screen.getByRole('button', { name: /Supprimer l'historique des sessions/ }));
    expect(await screen.findByText('Historique des sessions supprimé.')).toBeTruthy();
    await waitFor(() => expect(screen.queryByText('Elden Ring')).toBeNull());
    expect(screen.getByText(/Aucune session mesurée pour l’instant/)).toBeTruthy();
    expect((screen.getByRole('button', { name: /Supprimer/ }) as HTMLButtonElement).disabled).toBe(true);
  });

  it('shows the host’s refusal and stays usable', async () => {
    const host = createFakeHost({
      session_history: () => {
        throw new Error('Lecture impossible.');
      },
    });
    renderWithShell([MeasuredSessions], host.invoke);
    expect(await screen.findByText('Lecture impossible.')).toBeTruthy();
    expect(screen.getByText(/Aucune session mesurée/)).toBeTruthy();
  });
});

describe('session answers and words', () => {
  it.each([
    ['not an object', null, []],
    ['no games', { games: 'x' }, []],
    ['a game without a verdict', { games: [{ game: 'A', sessions: [] }] }, []],
    [
      'a session that does not read is left out',
      { games: [{ game: 'A', verdict: 'v', sessions: [session(1, true, 0.2), { start: 'x' }] }] },
      [{ game: 'A', verdict: 'v', sessions: [session(1, true, 0.2)] }],
    ],
  ])('%s', (_label, answer, expected) => {
    expect(readSessionHistory(answer)).toEqual(expected);
  });

  it.each([
    [session(0, true, 0.1, 65), '1 h 05', 'Boost performance · automatique'],
    [{ ...session(0, true, 0.1, 12), mode: 'safe', origin: 'launch' }, '12 min', 'Boost sûr · option de lancement'],
    [session(0, false, 0.1, 0), '< 1 min', 'Sans boost'],
  ])('%#: duration and kind', (measured, duration, kind) => {
    expect(sessionDuration(measured)).toBe(duration);
    expect(sessionKind(measured)).toBe(kind);
  });
});
