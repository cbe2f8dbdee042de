export default function AnalyticsPage() {
  return <section className="page page-analytics" />;
}
