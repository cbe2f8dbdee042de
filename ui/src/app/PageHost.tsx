// The current page: the dashboard, part of the first screen, or a later
// page whose frame holds its place while its chunk arrives.

import { Suspense } from 'react';
import DashboardPage from '../features/dashboard/DashboardPage';
import { boostActiveGame } from '../features/boost/boost';
import { useBoostRun } from '../features/boost/boostRun';
import { useShell } from '../shared/shellState';
import type { LaterPages } from './pageTables';

// The dashboard starts the boost; the app hands it the boost feature's
// operation, so that neither feature knows the other.
function Dashboard() {
  const boost = useBoostRun();
  return <DashboardPage startBoost={(api) => boostActiveGame(api, boost)} />;
}

export default function PageHost({ pages }: { pages: LaterPages }) {
  const { page } = useShell().state;
  const Page = page === 'dashboard' ? null : pages[page];
  return (
    <div className="page-host" key={page}>
      {Page ? (
        <Suspense fallback={<section className="page page-loading" aria-busy="true" />}>
          <Page />
        </Suspense>
      ) : (
        <Dashboard />
      )}
    </div>
  );
}
