// The strip at a page's foot: three figures, each an icon, a caption and
// its value.

import type { LucideIcon } from 'lucide-react';
import './strip.css';

export interface StripFigure {
  icon: LucideIcon;
  caption: string;
  value: string;
}

export default function FooterStrip({ className, figures }: { className: string; figures: readonly StripFigure[] }) {
  return (
    <div className={`card footer-strip ${className}`}>
      {figures.map(({ icon: Icon, caption, value }) => (
        <div key={caption}>
          <Icon size={16} />
          <span className="caption">{caption}</span>
          <strong>{value}</strong>
        </div>
      ))}
    </div>
  );
}
