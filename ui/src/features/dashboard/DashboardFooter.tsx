import { memo } from 'react';
import { Bolt, Clock3, Fan, Thermometer, TrendingUp, type LucideIcon } from 'lucide-react';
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
        icon={Clock3}
        caption="TEMPS DE FONCTIONNEMENT"
        figure={known ? uptimeText(snapshot.uptime_minutes) : UNMEASURED}
      />
      <FooterFigure icon={Bolt} caption="OPTIMISATIONS APPLIQUÉES" figure={String(state.labSelection.length)} />
      <FooterFigure icon={TrendingUp} caption="PERFORMANCE GLOBALE" figure="EXCELLENT" />
      <FooterFigure icon={Thermometer} caption="TEMPÉRATURE CPU" figure="Surveillée" wide />
      <FooterFigure icon={Fan} caption="VENTILATION" figure="Automatique" wide />
    </div>
  );
}

// Strings and an icon's component only: a figure whose text stays the same
// is not drawn again on a poll.
const FooterFigure = memo(function FooterFigure({
  icon: Icon,
  caption,
  figure,
  wide,
}: {
  icon: LucideIcon;
  caption: string;
  figure: string;
  wide?: boolean;
}) {
  return (
    <div className={wide ? 'footer-figure footer-wide' : 'footer-figure'}>
      <span className="footer-icon">
        <Icon size={16} />
      </span>
      <span>
        <span className="footer-caption">{caption}</span>
        <span className="footer-value">{figure}</span>
      </span>
    </div>
  );
});
