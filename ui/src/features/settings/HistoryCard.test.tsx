import { act, cleanup, fireEvent, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { BoostStatus, JournalEntry } from '../../shared/bridge';
import type { ShellState } from '../../shared/shellState';
import { createFakeHost, journalHandlers, type HostHandlers } from '../../testing/fakeHost';
import { renderWithShell } from '../../testing/renderWithShell';
import HistoryCard from './HistoryCard';

afterEach(cleanup);

const at = (hour: number, minute: number) => new Date(2026, 11, 17, hour, minute).getTime();

function journal(): JournalEntry[] {
  const entry = (id: string, minute: number, change: Partial<JournalEntry>): JournalEntry => ({
    id,
    time: at(14, minute),
    what: `Changement ${id}`,
    before: `Valeur avant ${id}`,
    origin: 'lab',
    state: 'in_force',
    undoable: true,
    leftByCrash: false,
    noUndo: '',
    ...change,
  });
  return [
    entry('6', 40, {}),
    entry('5', 38, { origin: 'settings' }),
    entry('4', 36, { state: 'undone' }),
    entry('3', 34, { state: 'overtaken' }),
    entry('2', 32, { state: 'failed', before: '' }),
    entry('1', 30, { state: 'interrupted', origin: 'boost', leftByCrash: true }),
    entry('0', 28, { state: 'final', undoable: false }),
  ];
}

const row = (id: string) => document.querySelector(`.history-row[data-id="${id}"]`) as HTMLElement;
const chip = (id: string) => row(id).querySelector('.history-chip')?.textContent;
const undoButtons = () => [...document.querySelectorAll<HTMLButtonElement>('.history-undo')];
const undoAllButton = () => screen.getByText('Tout annuler', { selector: 'button', exact: false }) as HTMLButtonElement;
const message = () => document.querySelector('.history-message');

async function renderJournal(entries = journal(), extra: HostHandlers = {}, shell: Partial<ShellState> = {}) {
  const host = createFakeHost({ ...journalHandlers(entries), ...extra });
  const view = renderWithShell([HistoryCard], host.invoke, { shell });
  await act(async () => {});
  return { host, entries, ...view };
}

describe('HistoryCard', () => {
  it.each([
    ['6', 'En vigueur', true],
    ['5', 'En vigueur', true],
    ['4', 'Annulée', false],
    ['3', 'Remplacée', false],
    ['2', 'Échouée', false],
    ['1', 'Interrompue', false],
    ['0', 'Définitive', false],
  ])('entry %s shows "%s", with Annuler: %s', async (id, label, undoable) => {
    await renderJournal();
    expect(chip(id)).toBe(label);
    expect(row(id).querySelector('.history-undo') !== null).toBe(undoable);
    expect(row(id).querySelector('strong')?.textContent).toBe(`Changement ${id}`);
  });

  it('lists newest first with the time, what undo gives back and the crash note', async () => {
    await renderJournal();
    const ids = [...document.querySelectorAll('.history-row')].map((r) => r.getAttribute('data-id'));
    expect(ids).toEqual(['6', '5', '4', '3', '2', '1', '0']);
    expect(row('6').querySelector('.history-time')?.textContent).toBe('17 déc. 14:40');
    expect(row('6').querySelector('.history-before')?.textContent).toBe('Annuler rétablit : Valeur avant 6');
    expect(row('2').querySelector('.history-before')).toBeNull();
    const crashNotes = [...document.querySelectorAll('.history-crash')].map((n) => n.closest('li')?.dataset.id);
    expect(crashNotes).toEqual(['1']);
    expect(screen.getByText('laissée par une session interrompue')).toBeTruthy();
  });

  it.each([
    [0, null],
    [1, '1 ligne du journal est illisible : elle est ignorée.'],
    [3, '3 lignes du journal sont illisibles : elles sont ignorées.'],
  ])('with %i unreadable lines says %s', async (unreadable, text) => {
    const host = createFakeHost(journalHandlers(journal(), unreadable));
    renderWithShell([HistoryCard], host.invoke);
    await act(async () => {});
    expect(document.querySelector('.history-unreadable')?.textContent ?? null).toBe(text);
    expect(document.querySelectorAll('.history-row')).toHaveLength(7);
  });

  it('says why a change whose value before could not be read cannot be undone', async () => {
    const reason = 'Impossible de lire le plan d’alimentation actif.';
    await renderJournal([
      { ...journal()[0], before: '', undoable: false, noUndo: reason },
      { ...journal()[1], id: '5' },
    ]);
    expect(row('6').querySelector('.history-no-undo')?.textContent).toBe(`Annulation impossible : ${reason}`);
    expect(row('6').querySelector('.history-undo')).toBeNull();
    expect(row('5').querySelector('.history-no-undo')).toBeNull();
  });

  it('says so when the journal is empty, and offers nothing to undo', async () => {
    await renderJournal([]);
    expect(screen.getByText('Aucune modification pour l’instant.')).toBeTruthy();
    expect(undoAllButton().disabled).toBe(true);
  });

  it('Annuler undoes that entry and lists the journal again', async () => {
    const { host } = await renderJournal();
    expect(host.callsOf('journal_list')).toHaveLength(1);
    await act(async () => fireEvent.click(row('5').querySelector('.history-undo') as HTMLButtonElement));
    expect(host.callsOf('journal_undo').map((call) => call.args)).toEqual([{ id: '5' }]);
    expect(host.callsOf('journal_list')).toHaveLength(2);
    expect(chip('5')).toBe('Annulée');
    expect(chip('6')).toBe('En vigueur');
    expect(row('5').querySelector('.history-undo')).toBeNull();
    expect(message()?.textContent).toBe('Modification annulée ✓');
    expect(message()?.classList.contains('history-message-failed')).toBe(false);
  });

  it('Tout annuler undoes everything still in force', async () => {
    const { host } = await renderJournal();
    await act(async () => fireEvent.click(undoAllButton()));
    expect(host.callsOf('journal_undo_all')).toHaveLength(1);
    expect(host.callsOf('journal_list')).toHaveLength(2);
    expect(['6', '5'].map(chip)).toEqual(['Annulée', 'Annulée']);
    expect(undoButtons()).toEqual([]);
    expect(message()?.textContent).toBe('2 modifications annulées ✓');
    expect(undoAllButton().disabled).toBe(true);
  });

  it.each<[string, BoostStatus, boolean]>([
    ['the host holds no boost any more', { active: false }, false],
    [
      'the host still holds a boost',
      { active: true, processName: 'cs2.exe', since: 1, mode: 'performance', autoRestore: true },
      true,
    ],
  ])('after an undo while the orb is on, %s', async (_name, status, boosted) => {
    const entries = journal();
    entries[1] = { ...entries[1], origin: 'boost' };
    const { host, state } = await renderJournal(entries, { boost_state: () => status }, { boostActive: true });
    await act(async () => fireEvent.click(row('5').querySelector('.history-undo') as HTMLButtonElement));
    await vi.waitFor(() => expect(host.callsOf('boost_state')).toHaveLength(1));
    expect(state().boostActive).toBe(boosted);
  });

  it('asks nothing of the boost when the orb is off', async () => {
    const { host } = await renderJournal();
    await act(async () => fireEvent.click(undoAllButton()));
    expect(host.callsOf('journal_undo_all')).toHaveLength(1);
    expect(host.callsOf('boost_state')).toEqual([]);
  });

  it.each<[string, string]>([
    ['Cette modification est déjà annulée.', 'Annulée'],
    ['Une modification plus récente l’a remplacée.', 'Remplacée'],
  ])('a refusal "%s" shows in the section and the list follows the host', async (refusal, label) => {
    const entries = journal();
    const { host } = await renderJournal(entries, {
      journal_undo: () => {
        // Another window changed it meanwhile.
        entries[0].state = label === 'Annulée' ? 'undone' : 'overtaken';
        throw refusal;
      },
    });
    await act(async () => fireEvent.click(row('6').querySelector('.history-undo') as HTMLButtonElement));
    expect(message()?.textContent).toBe(refusal);
    expect(message()?.classList.contains('history-message-failed')).toBe(true);
    expect(host.callsOf('journal_list')).toHaveLength(2);
    expect(chip('6')).toBe(label);
  });

  it('shows why the journal could not be read', async () => {
    await renderJournal([], {
      journal_list: () => {
        throw 'Journal illisible : accès refusé.';
      },
    });
    expect(message()?.textContent).toBe('Journal illisible : accès refusé.');
    expect(document.querySelector('.history-list')).toBeNull();
    expect(screen.queryByText('Aucune modification pour l’instant.')).toBeNull();
  });

  it('keeps every button disabled while a call is pending', async () => {
    const entries = journal();
    const handlers = journalHandlers(entries);
    // The undo stays outstanding until the test settles it.
    const host = createFakeHost({ journal_list: handlers.journal_list });
    renderWithShell([HistoryCard], host.invoke);
    await act(async () => {});
    const everyButton = () => [undoAllButton(), ...undoButtons()].map((button) => button.disabled);
    expect(everyButton()).toEqual([false, false, false]);

    fireEvent.click(row('6').querySelector('.history-undo') as HTMLButtonElement);
    expect(everyButton()).toEqual([true, true, true]);
    // A click on a disabled button sends nothing.
    fireEvent.click(undoAllButton());
    fireEvent.click(row('5').querySelector('.history-undo') as HTMLButtonElement);
    expect(host.calls.map((call) => call.command)).toEqual(['journal_list', 'journal_undo']);

    const [pending] = host.callsOf('journal_undo');
    await act(async () => pending.resolve(handlers.journal_undo!({ id: '6' })));
    await vi.waitFor(() => expect(everyButton()).toEqual([false, false]));
    expect(chip('6')).toBe('Annulée');
  });
});
