// Top of the interface; replaced by the error guard and the shell.
export default function App() {
  return <main id="app-root">Nerova Frameforge PRO</main>;
}
