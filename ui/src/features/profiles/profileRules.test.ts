import { describe, expect, it } from 'vitest';
import { defaultProfiles } from './defaultProfiles';
import { activeProfile, buildProfile, profileIconAt } from './profileRules';

const draft = { name: '', desc: '', fps: 200, safe: false, restore: true };

describe('buildProfile', () => {
  it.each(['', '   ', '\t \n'])('creates nothing from the blank name %j', (name) => {
    expect(buildProfile({ ...draft, name, desc: 'x' }, 1)).toBeNull();
  });

  it.each([
    ['  Ranked  ', '', 'Ranked', 'Profil personnalisé Nerova'],
    ['Ranked', '   ', 'Ranked', 'Profil personnalisé Nerova'],
    [' Warzone ', ' FPS max + Discord ', 'Warzone', 'FPS max + Discord'],
  ])('name %j and description %j give %j / %j', (name, desc, wantName, wantDesc) => {
    expect(buildProfile({ ...draft, name, desc }, 1700000000123)).toEqual({
      id: 'profile-1700000000123',
      name: wantName,
      desc: wantDesc,
      type: 'PERSONNALISÉ',
      fps: 200,
      safe: false,
      restore: true,
    });
  });
});

describe('activeProfile', () => {
  it.each([
    ['quality', 'Qualité'],
    ['ultra', 'Ultra FPS'],
    ['deleted-by-hand', 'Ultra FPS'],
  ])('id %s shows %s', (id, name) => {
    expect(activeProfile(defaultProfiles, id)?.name).toBe(name);
  });

  it('is none for an empty list', () => {
    expect(activeProfile([], 'ultra')).toBeUndefined();
  });
});

describe('card icons', () => {
  it.each([
    [0, 'Rocket'],
    [1, 'Gauge'],
    [2, 'Sparkles'],
    [3, 'Activity'],
    [4, 'Rocket'],
    [9, 'Gauge'],
  ])('card %i gets %s', (index, icon) => {
    expect(profileIconAt(index)).toBe(icon);
  });
});
