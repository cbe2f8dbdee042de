// A page's opening card. The page's own class (`className`) sets what
// differs from one page to another.

import type { ReactNode } from 'react';
import { ChipRow } from './Chips';
import './banner.css';

export interface BannerProps {
  className: string;
  caption: ReactNode;
  title: ReactNode;
  line: ReactNode;
  // Chip elements, in order.
  chips: ReactNode;
  // What sits at the right: a decorative icon, a figure, a button.
  side: ReactNode;
}

export default function Banner({ className, caption, title, line, chips, side }: BannerProps) {
  return (
    <div className={`card banner ${className}`}>
      <div className="banner-text">
        <span className="caption caption-accent banner-caption">{caption}</span>
        <h2 className="banner-title">{title}</h2>
        <p className="banner-line">{line}</p>
        <ChipRow className="banner-chips">{chips}</ChipRow>
      </div>
      {side}
    </div>
  );
}
