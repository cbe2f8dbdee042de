import { useEffect, useRef } from 'react';
import { CircleCheck, Rocket, TriangleAlert } from 'lucide-react';
import { boostProgressPercent, boostStepText } from './boostSteps';
import { useBoostRun } from './boostRun';
import './boost.css';

// Full-window layer shown while a boost runs. It has no button and swallows
// every click and key, so nothing underneath can be started meanwhile.
export default function BoostOverlay() {
  const { state } = useBoostRun();
  const layer = useRef<HTMLDivElement>(null);
  useEffect(() => {
    if (state.boosting) layer.current?.focus();
  }, [state.boosting]);
  if (!state.boosting) {
    if (state.boostError === '') {
      if (state.boostAnswer === '') return null;
      return (
        <div className="boost-answer" role="status">
          <CircleCheck size={17} />
          <span>
            Boost appliqué : <strong>{state.boostAnswer}</strong>
          </span>
        </div>
      );
    }
    return (
      <div className="boost-error" role="alert">
        <TriangleAlert size={17} />
        <span>
          Boost impossible : <strong>{state.boostError}</strong>
        </span>
      </div>
    );
  }

  const percent = boostProgressPercent(state.boostStep);
  const swallow = (event: { preventDefault(): void; stopPropagation(): void }) => {
    event.preventDefault();
    event.stopPropagation();
  };
  return (
    <div
      ref={layer}
      className="boost-overlay"
      role="dialog"
      aria-modal="true"
      aria-label="Boost en cours"
      tabIndex={-1}
      onClick={swallow}
      onKeyDown={swallow}
    >
      <div className="boost-card">
        <div className="boost-orb" aria-hidden="true">
          <span className="boost-ring boost-ring-outer" />
          <span className="boost-ring boost-ring-inner" />
          <Rocket size={44} />
        </div>
        <span className="boost-caption">NEROVA FRAMEFORGE</span>
        <h2 className="boost-title">BOOSTING...</h2>
        <p className="boost-step" aria-live="polite">
          {boostStepText(state.boostStep)}
        </p>
        <div className="boost-bar" role="progressbar" aria-valuemin={0} aria-valuemax={100} aria-valuenow={percent}>
          <div className="boost-bar-fill" style={{ width: `${percent}%` }} />
        </div>
      </div>
    </div>
  );
}
