// The square that carries a card's icon.

import type { LucideIcon } from 'lucide-react';
import './iconTile.css';

export default function IconTile({ icon: Icon }: { icon: LucideIcon }) {
  return (
    <span className="icon-tile">
      <Icon size={20} />
    </span>
  );
}
