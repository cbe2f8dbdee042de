// The line under the welcome card naming the games the keeper boosts by
// itself when they start; nothing while it watches none.

import { Radar } from 'lucide-react';
import { useShell } from '../../shared/shellState';
import './autoBoostArmed.css';

export default function AutoBoostArmed() {
  const watching = useShell().state.autoBoostWatching;
  if (watching.length === 0) return null;
  return (
    <div className="auto-boost-armed" role="status">
      <span className="live-dot" aria-hidden="true" />
      <Radar size={14} aria-hidden="true" />
      <span className="auto-boost-armed-text">Boost automatique armé : {watching.join(', ')}</span>
    </div>
  );
}
