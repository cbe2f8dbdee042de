import { Cpu, MemoryStick, Monitor, Network, type LucideIcon } from 'lucide-react';

export type MetricId = 'cpu' | 'ram' | 'gpu' | 'latency';

export interface MetricDecoration {
  id: MetricId;
  label: string;
  icon: LucideIcon;
  colour: string;
  bars: readonly number[];
}

// Fixed decoration of the four metric cards: the bars never follow the figures.
// A table, one card per line.
// prettier-ignore
export const metricDecorations: readonly MetricDecoration[] = [
  { id: 'cpu', label: 'CPU', icon: Cpu, colour: '#c24cff', bars: [18, 22, 20, 29, 25, 37, 34, 48, 39, 58, 52, 74] },
  { id: 'ram', label: 'RAM', icon: MemoryStick, colour: '#38cfff', bars: [12, 17, 14, 23, 19, 26, 22, 33, 29, 44, 37, 57] },
  { id: 'gpu', label: 'GPU', icon: Monitor, colour: '#9474ff', bars: [15, 20, 17, 28, 24, 31, 26, 38, 34, 48, 41, 62] },
  { id: 'latency', label: 'LATENCE', icon: Network, colour: '#32e7b3', bars: [9, 15, 12, 18, 14, 22, 17, 26, 21, 31, 25, 43] },
];
