// The one slider of the FPS target, wherever the target is set: its label,
// the range, and the value beside it. The tuning panel titles it "Cible FPS"
// over its hint, the new profile's dialog "FPS cible" as a setting.

import { FPS_MAX, FPS_MIN } from '../fpsTarget';
import './fpsSlider.css';

export const FPS_TARGET_LABEL = 'FPS cible';
export const FPS_TARGET_TITLE = 'Cible FPS';

export interface FpsSliderProps {
  value: number;
  onChange: (value: number) => void;
  // The tuning panel's title; the setting's label otherwise.
  label?: string;
  // A line under the label.
  hint?: string;
}

export default function FpsSlider({ value, onChange, label = FPS_TARGET_LABEL, hint }: FpsSliderProps) {
  return (
    <div className="fps-slider">
      <strong className="fps-slider-label">{label}</strong>
      {hint !== undefined && <span className="fps-slider-hint">{hint}</span>}
      <div className="fps-slider-row">
        <input
          type="range"
          min={FPS_MIN}
          max={FPS_MAX}
          step={1}
          value={value}
          aria-label={label}
          onChange={(event) => onChange(Number(event.target.value))}
        />
        <output>{value}</output>
      </div>
    </div>
  );
}
