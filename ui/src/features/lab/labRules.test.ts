import { describe, expect, it } from 'vitest';
import { catalogueOn, entryTexts, labCategoryNames, recommendedLabIds } from './labCatalogue';
import {
  batchMessage,
  categoryCounts,
  impactClass,
  opensWindows,
  selectedInCatalogueOrder,
  shownLabEntries,
  singleRunErrorMessage,
  singleRunMessage,
  toggledSelection,
} from './labRules';

// The Windows Lab: every card of the Windows edition, none of the Linux-only ones.
const windowsCatalogue = catalogueOn('windows');

describe('catalogue', () => {
  it('holds 40 unique entries, 20 recommended, 37 reversible, each in a known category', () => {
    const ids = new Set(windowsCatalogue.map((e) => e.id));
    expect(ids.size).toBe(40);
    expect(recommendedLabIds).toHaveLength(20);
    expect(windowsCatalogue.filter((e) => e.reversible)).toHaveLength(37);
    for (const entry of windowsCatalogue) {
      expect(labCategoryNames.slice(1)).toContain(entry.category);
    }
    expect(recommendedLabIds.slice(0, 4)).toEqual(['game_mode', 'graphics', 'hags', 'high_perf']);
    expect(recommendedLabIds.at(-1)).toBe('windows_update');
  });

  it('counts the entries of each category from the catalogue', () => {
    const counts = Object.fromEntries(categoryCounts(windowsCatalogue, labCategoryNames).map((c) => [c.name, c.count]));
    expect(counts).toEqual({
      Tous: 40,
      Gaming: 4,
      CPU: 3,
      GPU: 2,
      Réseau: 5,
      Windows: 6,
      Stockage: 6,
      Processus: 5,
      Périphériques: 4,
      Diagnostic: 5,
    });
  });
});

describe('shownLabEntries', () => {
  it.each([
    ['Tous', 'dns', ['Vider le cache DNS', 'Réglages DNS']],
    ['Tous', 'DNS', ['Vider le cache DNS', 'Réglages DNS']],
    ['Tous', 'flush_dns', []],
    [
      'Tous',
      'RÉSEAU',
      ['Vider le cache DNS', 'Diagnostic réseau', 'État du réseau', 'Cartes réseau', 'Moniteur de ressources'],
    ],
    ['GPU', 'hags', ['Planification GPU accélérée']],
    ['GPU', '', ['Préférences graphiques', 'Planification GPU accélérée']],
    ['CPU', 'dns', []],
    ['Gaming', 'xbox', ['Xbox Game Bar']],
    // found through the description only
    ['Stockage', 'utilisateur', ['Nettoyage fichiers temporaires']],
  ])('category %s with query "%s"', (category, query, titles) => {
    expect(shownLabEntries(windowsCatalogue, category, query).map((e) => e.title)).toEqual(titles);
  });

  it('matches across the space joining title and description', () => {
    expect(shownLabEntries(windowsCatalogue, 'Tous', 'corbeille vide').map((e) => e.id)).toEqual(['recycle']);
  });
});

describe('selection', () => {
  it.each([
    [['a', 'b'], 'b', ['a']],
    [['a'], 'c', ['a', 'c']],
    [[], 'a', ['a']],
  ])('toggling in %j the id %s gives %j', (start, id, expected) => {
    expect(toggledSelection(start, id)).toEqual(expected);
  });

  it('runs in catalogue order whatever the order of selection', () => {
    const order = selectedInCatalogueOrder(windowsCatalogue, ['windows_update', 'unknown', 'flush_dns', 'game_mode']);
    expect(order.map((e) => e.id)).toEqual(['game_mode', 'flush_dns', 'windows_update']);
  });
});

describe('toast texts', () => {
  it.each([
    [{ succeeded: 0, opened: 0, failed: 0 }, '0 action réussie'],
    [{ succeeded: 1, opened: 0, failed: 1 }, '1 action réussie · 1 erreur'],
    [{ succeeded: 20, opened: 20, failed: 0 }, '20 actions réussies · 20 réglages Windows ouverts'],
    [{ succeeded: 2, opened: 1, failed: 3 }, '2 actions réussies · 1 réglage Windows ouvert · 3 erreurs'],
    [{ succeeded: 0, opened: 0, failed: 2 }, '0 action réussie · 2 erreurs'],
  ])('batch %j reads "%s"', (counters, text) => {
    expect(batchMessage(counters)).toBe(text);
  });

  it.each([
    [{ succeeded: 3, opened: 1, failed: 0 }, '3 actions réussies · 1 réglage du système ouvert'],
    [{ succeeded: 2, opened: 2, failed: 1 }, '2 actions réussies · 2 réglages du système ouverts · 1 erreur'],
  ])('on Linux, %j reads "%s"', (counters, text) => {
    expect(batchMessage(counters, 'du système')).toBe(text);
  });

  it.each([
    [{ ok: true, message: 'Cache DNS vidé ✓', opened: false }, 'Cache DNS vidé ✓'],
    [{ ok: true, message: '', opened: true }, 'Vider le cache DNS exécuté ✓'],
    [{ ok: true, opened: false }, 'Vider le cache DNS exécuté ✓'],
    [null, 'Vider le cache DNS exécuté ✓'],
  ])('single run answer %j reads "%s"', (answer, text) => {
    expect(singleRunMessage('Vider le cache DNS', answer)).toBe(text);
  });

  it('prefixes a failure with the title', () => {
    expect(singleRunErrorMessage('Mode Jeu Windows', 'Action inconnue: x')).toBe(
      'Erreur — Mode Jeu Windows: Action inconnue: x',
    );
  });
});

describe('card chips and badges', () => {
  it.each([
    ['open_graphics', true],
    ['flush_dns', false],
    ['game_mode', false],
  ])('action %s opens Windows: %s', (action, expected) => {
    expect(opensWindows(action)).toBe(expected);
  });

  it('gives the high-impact entries the amber badge', () => {
    const high = windowsCatalogue.filter((e) => impactClass(e.impact) === 'impact-high').map((e) => e.title);
    expect(high).toEqual(['Préférences graphiques', 'Plan Hautes performances', 'Services Windows']);
    expect(impactClass('Moyen')).toBe('impact-medium');
    expect(impactClass('Faible')).toBe('impact-low');
  });
});

describe('the Linux Lab', () => {
  const linuxCatalogue = catalogueOn('linux');

  it('counts only the cards it shows and lists no empty category', () => {
    const counts = Object.fromEntries(categoryCounts(linuxCatalogue, labCategoryNames).map((c) => [c.name, c.count]));
    expect(counts).toEqual({
      Tous: 31,
      Gaming: 2,
      CPU: 3,
      Réseau: 5,
      Windows: 6,
      Stockage: 6,
      Processus: 3,
      Périphériques: 4,
      Diagnostic: 2,
    });
  });

  it.each([
    ['Tous', 'windows', []],
    ['Tous', 'moniteur système', ['Processus gourmands', 'Moniteur de ressources']],
    ['Gaming', '', ['État de GameMode', 'Caches de shaders Steam']],
    ['Stockage', 'plus d’un jour', ['Nettoyage fichiers temporaires']],
  ])('searches the Linux texts: category %s with query "%s"', (category, query, titles) => {
    expect(shownLabEntries(linuxCatalogue, category, query, 'linux').map((e) => entryTexts(e, 'linux').title)).toEqual(
      titles,
    );
  });
});
