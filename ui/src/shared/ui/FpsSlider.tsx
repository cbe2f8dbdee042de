// The one slider of the FPS target, wherever the target is set: one label,
// the range, and the value beside it.

import { FPS_MAX, FPS_MIN } from '../fpsTarget';
import './fpsSlider.css';

export const FPS_TARGET_LABEL = 'FPS cible';

export interface FpsSliderProps {
  value: number;
  onChange: (value: number) => void;
  // A line under the label.
  hint?: string;
}

export default function FpsSlider({ value, onChange, hint }: FpsSliderProps) {
  return (
    <div className="fps-slider">
      <strong className="fps-slider-label">{FPS_TARGET_LABEL}</strong>
      {hint !== undefined && <span className="fps-slider-hint">{hint}</span>}
      <div className="fps-slider-row">
        <input
          type="range"
          min={FPS_MIN}
          max={FPS_MAX}
          step={1}
          value={value}
          aria-label={FPS_TARGET_LABEL}
          onChange={(event) => onChange(Number(event.target.value))}
        />
        <output>{value}</output>
      </div>
    </div>
  );
}
