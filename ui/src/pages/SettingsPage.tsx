export default function SettingsPage() {
  return <section className="page page-settings" />;
}
