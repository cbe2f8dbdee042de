import { describe, expect, it } from 'vitest';
import { labEntryFrom, type LabTableRow } from './labCatalogue';

const row: LabTableRow = {
  id: 'flush',
  action: 'flush_dns',
  title: 'Vider le cache DNS',
  desc: 'Nettoie le cache DNS local.',
  category: 'Réseau',
  impact: 'Faible',
  recommended: true,
  icon: 'Wifi',
  reversible: true,
};

describe('labEntryFrom', () => {
  it('keeps every field of a row the cards can show', () => {
    expect(labEntryFrom(row)).toEqual(row);
  });

  it.each([
    [{ impact: 'Fort' }, 'actionTable.json: flush: unknown impact "Fort"'],
    [{ impact: 'eleve' }, 'actionTable.json: flush: unknown impact "eleve"'],
    [{ icon: 'Rocket' }, 'actionTable.json: flush: unknown icon "Rocket"'],
    [{ icon: 'wifi' }, 'actionTable.json: flush: unknown icon "wifi"'],
  ])('refuses %o', (change, message) => {
    expect(() => labEntryFrom({ ...row, ...change })).toThrow(message);
  });
});
