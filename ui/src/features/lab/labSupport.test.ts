import { describe, expect, it } from 'vitest';
import { catalogueOn, recommendedLabIds } from './labCatalogue';
import { heroCounts, isOffered, offeredSelection } from './labSupport';

// The Windows Lab: every card of the Windows edition, none of the Linux-only ones.
const windowsCatalogue = catalogueOn('windows');

const linuxGnome = ['open_sound', 'open_taskmgr', 'flush_dns', 'temp_clean', 'recycle_clean', 'power_high'];

describe('action support', () => {
  it('offers every entry while the support is unknown: 40, 20 and 37 as on Windows', () => {
    expect(heroCounts(windowsCatalogue, null)).toEqual({ tools: 40, recommended: 20, reversible: 37 });
    expect(windowsCatalogue.every((entry) => isOffered(entry, null))).toBe(true);
  });

  it('counts only what the system offers', () => {
    // sound, taskmgr, flush_dns, temp_clean (direct), recycle (direct), high_perf
    expect(heroCounts(windowsCatalogue, linuxGnome)).toEqual({ tools: 6, recommended: 4, reversible: 4 });
    expect(heroCounts(windowsCatalogue, [])).toEqual({ tools: 0, recommended: 0, reversible: 0 });
  });

  it('judges an entry by its action name, not its id', () => {
    const storage = windowsCatalogue.find((entry) => entry.id === 'storage_settings')!;
    expect(isOffered(storage, ['storage_settings'])).toBe(false);
    expect(isOffered(storage, ['open_storage'])).toBe(true);
  });

  it('drops unavailable entries from a selection and keeps its order and unknown ids', () => {
    const selection = ['taskmgr', 'game_mode', 'flush_dns', 'custom'];
    expect(offeredSelection(windowsCatalogue, selection, linuxGnome)).toEqual(['taskmgr', 'flush_dns', 'custom']);
    expect(offeredSelection(windowsCatalogue, recommendedLabIds, null)).toEqual(recommendedLabIds);
  });
});
