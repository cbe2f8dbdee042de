import { describe, expect, it } from 'vitest';
import {
  catalogueOn,
  categoryLabel,
  entryTexts,
  labCatalogue,
  labCategoryNames,
  labEntryFrom,
  type LabTableRow,
} from './labCatalogue';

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
  windows: { kind: 'command' },
  linux: { form: 'command' },
};

describe('labEntryFrom', () => {
  it('keeps every field of a row the cards can show', () => {
    const shown: Partial<LabTableRow> = { ...row };
    delete shown.windows;
    delete shown.linux;
    expect(labEntryFrom(row)).toEqual({ ...shown, systems: ['windows', 'linux'] });
  });

  it.each<[string, Partial<LabTableRow>, string[]]>([
    ['both systems', {}, ['windows', 'linux']],
    ['Windows only', { linux: 'none' }, ['windows']],
    ['Linux only', { windows: 'none' }, ['linux']],
  ])('shows a row on the systems with a meaning for it: %s', (_label, change, systems) => {
    expect(labEntryFrom({ ...row, ...change }).systems).toEqual(systems);
  });

  it('refuses a row no system has a meaning for', () => {
    expect(() => labEntryFrom({ ...row, windows: 'none', linux: 'none' })).toThrow(
      'actionTable.json: flush: no system has a meaning for it',
    );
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

describe('the cards on each system', () => {
  const linuxRow: LabTableRow = { ...row, linuxTitle: 'Titre Linux', linuxDesc: 'Texte Linux.' };

  it.each<[string, LabTableRow, 'windows' | 'linux', { title: string; desc: string }]>([
    ['Windows keeps its texts', linuxRow, 'windows', { title: row.title, desc: row.desc }],
    ['Linux takes its own texts', linuxRow, 'linux', { title: 'Titre Linux', desc: 'Texte Linux.' }],
    ['Linux without its own texts', row, 'linux', { title: row.title, desc: row.desc }],
    ['Linux with its own title only', { ...row, linuxTitle: 'T' }, 'linux', { title: 'T', desc: row.desc }],
  ])('%s', (_label, tableRow, system, expected) => {
    expect(entryTexts(labEntryFrom(tableRow), system)).toEqual(expected);
  });

  it.each(catalogueOn('linux').map((entry) => [entry.id, entry] as const))(
    '%s names no Windows on Linux',
    (_id, entry) => {
      const { title, desc } = entryTexts(entry, 'linux');
      expect(`${title} ${desc} ${categoryLabel(entry.category, 'linux')}`).not.toMatch(/windows/i);
    },
  );

  it('keeps the 40 Windows cards and hides from Linux what has no meaning there', () => {
    const windowsIds = catalogueOn('windows').map((entry) => entry.id);
    const linuxIds = catalogueOn('linux').map((entry) => entry.id);
    expect(windowsIds).toHaveLength(40);
    expect(labCatalogue.map((entry) => entry.id).filter((id) => !windowsIds.includes(id))).toEqual(['shader_cache']);
    expect(labCatalogue.map((entry) => entry.id).filter((id) => !linuxIds.includes(id))).toEqual([
      'graphics',
      'hags',
      'gamebar',
      'captures',
      'gaming_settings',
      'services',
      'performance_monitor',
      'dxdiag',
      'device_manager',
      'optional_updates',
    ]);
    expect(linuxIds).toHaveLength(31);
  });

  it('names the system category for each system', () => {
    expect(labCategoryNames.map((name) => categoryLabel(name, 'windows'))).toEqual(labCategoryNames);
    expect(labCategoryNames.map((name) => categoryLabel(name, 'linux'))).toContain('Système');
    expect(labCategoryNames.map((name) => categoryLabel(name, 'linux'))).not.toContain('Windows');
  });
});
