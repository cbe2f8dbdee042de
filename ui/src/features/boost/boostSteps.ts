// The five steps the boost overlay shows, one every BOOST_STEP_MS.

export const boostStepTexts = [
  'Analyse du système',
  'Libération des ressources',
  'Préparation CPU / énergie',
  'Optimisation du processus jeu',
  'Finalisation et protections',
] as const;

export function boostStepText(step: number): string {
  return boostStepTexts[Math.min(Math.max(step, 0), boostStepTexts.length - 1)];
}

export function boostProgressPercent(step: number): number {
  return (Math.min(Math.max(step, 0), boostStepTexts.length - 1) + 1) * 20;
}
