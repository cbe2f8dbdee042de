import { describe, expect, it } from 'vitest';
import { boostProgressPercent, boostStepText } from './boostSteps';

describe('boost steps', () => {
  it.each([
    [0, 'Analyse du système', 20],
    [1, 'Libération des ressources', 40],
    [2, 'Préparation CPU / énergie', 60],
    [3, 'Optimisation du processus jeu', 80],
    [4, 'Finalisation et protections', 100],
  ])('step %i reads "%s" at %i %%', (step, text, percent) => {
    expect(boostStepText(step)).toBe(text);
    expect(boostProgressPercent(step)).toBe(percent);
  });
});
