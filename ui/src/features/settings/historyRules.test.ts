import { describe, expect, it } from 'vitest';
import type { JournalEntry } from '../../shared/bridge';
import { canUndo, journalEntries, journalTime } from './historyRules';

const plan: JournalEntry = {
  id: '7',
  time: new Date(2026, 11, 17, 14, 32).getTime(),
  what: 'Plan Hautes performances',
  before: 'Plan « Économie d’énergie »',
  origin: 'lab',
  state: 'in_force',
  undoable: true,
  leftByCrash: false,
  noUndo: '',
};

describe('journalTime', () => {
  it.each([
    [new Date(2026, 11, 17, 14, 32), '17 déc. 14:32'],
    [new Date(2027, 0, 3, 9, 5), '3 janv. 09:05'],
    [new Date(2026, 6, 31, 0, 0), '31 juil. 00:00'],
  ])('%s reads "%s"', (date, text) => {
    expect(journalTime(date.getTime())).toBe(text);
  });
});

describe('journalEntries', () => {
  it.each<[string, unknown, JournalEntry[]]>([
    ['a well-formed list', { entries: [plan] }, [plan]],
    ['no answer', null, []],
    ['entries that are not a list', { entries: 'plan' }, []],
    ['an entry without an id', { entries: [{ ...plan, id: undefined }, plan] }, [plan]],
    ['an entry with an unknown state', { entries: [{ ...plan, state: 'lost' }] }, []],
    ['an entry with an unknown origin', { entries: [{ ...plan, origin: 'web' }] }, []],
    ['an entry with a time that is not a number', { entries: [{ ...plan, time: '14:32' }] }, []],
    ['an entry without its crash flag', { entries: [{ ...plan, leftByCrash: undefined }] }, []],
    ['an entry without its reason against undoing', { entries: [{ ...plan, noUndo: null }] }, []],
  ])('%s', (_name, answer, entries) => {
    expect(journalEntries(answer)).toEqual(entries);
  });
});

describe('canUndo', () => {
  it.each<[Partial<JournalEntry>, boolean]>([
    [{}, true],
    [{ undoable: false }, false],
    [{ state: 'undone' }, false],
    [{ state: 'overtaken' }, false],
    [{ state: 'failed' }, false],
    [{ state: 'interrupted' }, false],
    [{ state: 'final' }, false],
  ])('%j: %s', (change, expected) => {
    expect(canUndo({ ...plan, ...change })).toBe(expected);
  });
});
