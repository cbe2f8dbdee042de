import { CircleCheck, ShieldCheck, Sparkles, Wrench } from 'lucide-react';
import { usePlatformText } from '../../shared/host/platform';
import Banner from '../../shared/ui/Banner';
import { Chip } from '../../shared/ui/Chips';
import type { HeroCounts } from './labSupport';

// The fixed health ring: 91 out of 100.
const RING_RADIUS = 42;
const RING_LENGTH = 2 * Math.PI * RING_RADIUS;

// The lab's heading, with what this system offers counted.
export default function LabHero({ counts }: { counts: HeroCounts }) {
  const text = usePlatformText();
  return (
    <Banner
      className="lab-hero"
      caption={
        <>
          <Wrench size={13} /> OPTIMIZATION LAB
        </>
      }
      title={
        <>
          Optimise ton PC <em>proprement.</em>
        </>
      }
      line={text('labIntro')}
      chips={
        <>
          <Chip>
            <CircleCheck size={13} /> <b>{counts.tools}</b> outils disponibles
          </Chip>
          <Chip>
            <Sparkles size={13} /> {counts.recommended} recommandés
          </Chip>
          <Chip>
            <ShieldCheck size={13} /> {counts.reversible} réversibles
          </Chip>
        </>
      }
      side={<LabHealth />}
    />
  );
}

// The fixed health ring beside the heading.
function LabHealth() {
  return (
    <div className="lab-health">
      <svg className="lab-ring" viewBox="0 0 100 100" aria-hidden="true">
        <circle className="lab-ring-track" cx="50" cy="50" r={RING_RADIUS} />
        <circle
          className="lab-ring-value"
          cx="50"
          cy="50"
          r={RING_RADIUS}
          strokeDasharray={`${RING_LENGTH * 0.91} ${RING_LENGTH}`}
        />
      </svg>
      <div className="lab-ring-figure">
        <strong>91</strong>
        <span>/100</span>
      </div>
      <span className="caption">ÉTAT DU SYSTÈME</span>
      <span className="lab-health-grade">Très bon</span>
    </div>
  );
}
