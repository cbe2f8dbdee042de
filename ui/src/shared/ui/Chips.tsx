// Chips, a row of them, and the badge that says something is safe.

import type { ReactNode } from 'react';
import './chips.css';

export function Chip({ children }: { children: ReactNode }) {
  return <span className="chip">{children}</span>;
}

export function ChipRow({ className, children }: { className?: string; children: ReactNode }) {
  return <div className={className ? `chip-row ${className}` : 'chip-row'}>{children}</div>;
}

export function SafeBadge({ children }: { children: ReactNode }) {
  return <span className="badge-safe">{children}</span>;
}
