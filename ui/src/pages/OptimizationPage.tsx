export default function OptimizationPage() {
  return <section className="page page-optimization" />;
}
