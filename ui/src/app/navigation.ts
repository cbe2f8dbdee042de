import { ChartColumn, Gamepad2, House, Settings, SlidersHorizontal, Wrench, type LucideIcon } from 'lucide-react';
import type { PageId } from '../shared/shellState';

export type { PageId } from '../shared/shellState';

export interface NavigationItem {
  id: PageId;
  label: string;
  icon: LucideIcon;
  title: string;
}

// Sidebar order; `title` is the top bar heading while the page is shown.
export const navigationItems: readonly NavigationItem[] = [
  { id: 'dashboard', label: 'Dashboard', icon: House, title: 'Centre de performance' },
  { id: 'lab', label: 'Optimisation', icon: Wrench, title: 'Optimization Lab' },
  { id: 'library', label: 'Jeux', icon: Gamepad2, title: 'Bibliothèque de jeux' },
  { id: 'profiles', label: 'Profils', icon: SlidersHorizontal, title: 'Profils d’optimisation' },
  { id: 'performance', label: 'Performances', icon: ChartColumn, title: 'Analyse des performances' },
  { id: 'settings', label: 'Paramètres', icon: Settings, title: 'Paramètres' },
];
