import { useShell } from '../state/shellState';

export default function GamesPage() {
  const { state } = useShell();
  return (
    <section className="page page-games">
      <p>{state.games.length} JEUX</p>
    </section>
  );
}
