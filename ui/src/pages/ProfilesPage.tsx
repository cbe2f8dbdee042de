export default function ProfilesPage() {
  return <section className="page page-profiles" />;
}
