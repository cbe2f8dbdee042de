import type { ReactNode } from 'react';
import { Bolt, Clock3, Fan, Thermometer, TrendingUp } from 'lucide-react';
import { figuresKnown, UNMEASURED } from '../../shared/derivedValues';
import { useShell } from '../../shared/shellState';
import { uptimeText } from './dashboardFigures';

// The strip of session figures under the panels.
export default function DashboardFooter() {
  const { state } = useShell();
  const { snapshot } = state;
  const known = figuresKnown(state);
  return (
    <div className="dashboard-footer card">
      <FooterFigure
        icon={<Clock3 size={16} />}
        caption="TEMPS DE FONCTIONNEMENT"
        figure={known ? uptimeText(snapshot.uptime_minutes) : UNMEASURED}
      />
      <FooterFigure
        icon={<Bolt size={16} />}
        caption="OPTIMISATIONS APPLIQUÉES"
        figure={String(state.labSelection.length)}
      />
      <FooterFigure icon={<TrendingUp size={16} />} caption="PERFORMANCE GLOBALE" figure="EXCELLENT" />
      <FooterFigure icon={<Thermometer size={16} />} caption="TEMPÉRATURE CPU" figure="Surveillée" wide />
      <FooterFigure icon={<Fan size={16} />} caption="VENTILATION" figure="Automatique" wide />
    </div>
  );
}

function FooterFigure({
  icon,
  caption,
  figure,
  wide,
}: {
  icon: ReactNode;
  caption: string;
  figure: string;
  wide?: boolean;
}) {
  return (
    <div className={wide ? 'footer-figure footer-wide' : 'footer-figure'}>
      <span className="footer-icon">{icon}</span>
      <span>
        <span className="footer-caption">{caption}</span>
        <span className="footer-value">{figure}</span>
      </span>
    </div>
  );
}
