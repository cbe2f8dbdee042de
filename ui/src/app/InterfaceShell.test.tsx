import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useEffect } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import product from '../../../product.json';
import type { MonitoringState, SystemSnapshot } from '../shared/bridge';
import { useLabState, type LabState } from '../features/lab/labState';
import { gameCatalogue } from '../features/library/gameCatalogue';
import { usePerformanceState, type PerformanceState } from '../features/performance/performanceState';
import { defaultProfiles } from '../features/profiles/defaultProfiles';
import { createFakeHost, createMemoryStorage, type HostHandlers } from '../testing/fakeHost';
import { eagerPages } from '../testing/eagerPages';
import InterfaceErrorBoundary from './InterfaceErrorBoundary';
import InterfaceShell from './InterfaceShell';
import { useShell, type ShellApi } from '../shared/shellState';
import type { Store } from '../shared/store';
import { communityInviteUrl } from './Sidebar';
import { pageReloader } from './TopBar';

// The other pages are drawn by their own tests; here each is a bare section.
vi.mock('../features/lab/LabPage', () => ({ default: () => <section className="page page-optimization" /> }));
vi.mock('../features/library/LibraryPage', () => ({ default: () => <section className="page page-games" /> }));
vi.mock('../features/profiles/ProfilesPage', () => ({ default: () => <section className="page page-profiles" /> }));
vi.mock('../features/performance/PerformancePage', () => ({
  default: () => <section className="page page-analytics" />,
}));
vi.mock('../features/settings/SettingsPage', () => ({ default: () => <section className="page page-settings" /> }));

const liveSnapshot: SystemSnapshot = {
  cpu_name: 'AMD Ryzen 7 7800X3D',
  cpu_usage: 23.4,
  ram_used_gb: 10.26,
  ram_total_gb: 31.9,
  gpu_name: 'NVIDIA GeForce RTX 4070',
  os: 'Debian GNU/Linux 12',
  uptime_minutes: 75,
  latency_ms: 18,
};
const cs2 = { name: 'Counter-Strike 2', exe: 'cs2.exe', pid: 4242 };

// Hands the shell's api and the stores the shell fills to the test, as an
// overlay would receive them.
let shell: ShellApi;
let lab: Store<LabState>;
let performance: Store<PerformanceState>;
function ShellProbe() {
  const api = useShell();
  const labStore = useLabState();
  const performanceStore = usePerformanceState();
  useEffect(() => {
    shell = api;
    lab = labStore;
    performance = performanceStore;
  });
  return null;
}

function renderShell(stored: Record<string, string> = {}, handlers: HostHandlers = {}) {
  const host = createFakeHost(handlers);
  const storage = createMemoryStorage(stored);
  render(<InterfaceShell pages={eagerPages} invoke={host.invoke} storage={storage} overlays={[ShellProbe]} />);
  return { host, storage };
}

async function flush(ms = 0) {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });
}

const text = (selector: string) => document.querySelector(selector)?.textContent ?? null;

beforeEach(() => {
  vi.useFakeTimers();
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('first start', () => {
  it('shows the dashboard with the start values before the first answer', async () => {
    const { host } = renderShell();
    await flush();
    expect(host.callsOf('monitoring_state')).toHaveLength(1);
    expect(text('.topbar-title')).toBe('Centre de performance');
    expect(text('.metric-cpu .metric-value')).toBe('12%');
    expect(text('.metric-cpu .metric-line')).toBe('Détection...');
    expect(text('.metric-ram .metric-value')).toBe('49%');
    expect(text('.metric-ram .metric-line')).toBe('7.8 / 16.0 Go');
    expect(text('.metric-gpu .metric-line')).toBe('Détection...');
    expect(text('.metric-latency .metric-value')).toBe('Hors ligne');
    expect(text('.metric-latency .metric-line')).toBe('Aucune réponse réseau');
    expect(text('.score-value')).toBe('91');
    expect(text('.dashboard-footer .footer-value')).toBe('00:00:00');
    const boost = screen.getByRole('button', { name: /AUCUN JEU ACTIF/ }) as HTMLButtonElement;
    expect(boost.disabled).toBe(true);
  });

  it('stores all eight keys with their start values', async () => {
    const { storage } = renderShell();
    await flush();
    expect(Object.fromEntries(storage.values)).toEqual({
      nerova_games: JSON.stringify(gameCatalogue),
      nerova_profiles: JSON.stringify(defaultProfiles),
      nerova_perf_game: 'Cyberpunk 2077',
      nerova_auto_restore: '1',
      nerova_auto_detect: '1',
      nerova_hw_monitor: '1',
      nerova_start_windows: '0',
      nerova_auto_boost: '1',
    });
  });

  // What cannot be read is kept under the backup key before the built-in
  // list overwrites it.
  it.each([
    ['nerova_games', 'null', gameCatalogue.length],
    ['nerova_games', 'pas du json', gameCatalogue.length],
    ['nerova_games', '{"id":"x"}', gameCatalogue.length],
    ['nerova_profiles', '[{"nom":"Ranked"}]', defaultProfiles.length],
  ])('stored %s %s falls back to the built-in list and is kept aside', async (key, stored, builtInLength) => {
    const { storage } = renderShell({ [key]: stored });
    await flush();
    expect(JSON.parse(storage.values.get(key) ?? '')).toHaveLength(builtInLength);
    expect(storage.values.get(`${key}.backup`)).toBe(stored);
  });

  it.each([
    ['nerova_games', gameCatalogue],
    ['nerova_profiles', defaultProfiles],
  ] as const)('an empty stored %s shows and stores the built-in list again', async (key, builtIn) => {
    const { storage } = renderShell({ [key]: '[]' });
    await flush();
    const state = shell.getState();
    expect(key === 'nerova_games' ? state.games : state.profiles).toEqual(builtIn);
    expect(storage.values.get(key)).toBe(JSON.stringify(builtIn));
    expect(storage.values.has(`${key}.backup`)).toBe(false);
  });

  // Whatever was stored, the switch ends where the system's entry is; a
  // host that cannot say leaves the stored value.
  it.each<[string, boolean | Error, boolean]>([
    ['0', true, true],
    ['1', false, false],
    ['1', new Error('Impossible de lire le démarrage automatique : Not a directory.'), true],
  ])('stored start-at-login %s, the system answers %s: the switch reads %s', async (stored, answer, expected) => {
    const warnings = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const { storage } = renderShell(
      { nerova_start_windows: stored },
      {
        get_start_with_windows: () => {
          if (answer instanceof Error) throw answer;
          return answer;
        },
      },
    );
    await flush();
    expect(shell.getState().startWithWindows).toBe(expected);
    expect(storage.values.get('nerova_start_windows')).toBe(expected ? '1' : '0');
    expect(warnings).toHaveBeenCalledTimes(answer instanceof Error ? 1 : 0);
    warnings.mockRestore();
  });

  it('keeps stored preferences and a stored list', async () => {
    const custom = { ...gameCatalogue[8], id: 'custom-1', name: 'Mon jeu', exe: 'monjeu.exe', installed: true };
    const { storage } = renderShell({
      nerova_games: JSON.stringify([custom]),
      nerova_perf_game: 'Valorant',
      nerova_auto_restore: '0',
      nerova_auto_detect: 'oui',
      nerova_start_windows: 'true',
    });
    await flush();
    const state = shell.getState();
    expect(state.games).toEqual([custom]);
    const { performanceGame } = performance.getState();
    expect([performanceGame, state.autoRestore, state.autoDetect, state.startWithWindows]).toEqual([
      'Valorant',
      false,
      true,
      false,
    ]);
    expect(storage.values.get('nerova_auto_detect')).toBe('1');
    expect(storage.values.get('nerova_start_windows')).toBe('0');
  });

  it('stores the analysed game when the performance page changes it', async () => {
    const { storage } = renderShell();
    await flush();
    expect(storage.values.get('nerova_perf_game')).toBe('Cyberpunk 2077');
    act(() => performance.update({ performanceGame: 'VALORANT' }));
    await flush();
    expect(storage.values.get('nerova_perf_game')).toBe('VALORANT');
  });
});

describe('polling through the shell', () => {
  it('shows live figures and the detected game', async () => {
    const answer: MonitoringState = { snapshot: liveSnapshot, running_game: cs2 };
    renderShell({}, { monitoring_state: () => answer });
    await flush();
    expect(text('.metric-cpu .metric-value')).toBe('23%');
    expect(text('.metric-ram .metric-line')).toBe('10.3 / 31.9 Go');
    expect(text('.metric-latency .metric-value')).toBe('18 ms');
    expect(text('.metric-latency .metric-line')).toBe('Excellent');
    expect(text('.dashboard-footer .footer-value')).toBe('01:15:00');
    expect(text('.dash-game-name')).toBe('Counter-Strike 2');
    expect(text('.dash-game-exe')).toBe('cs2.exe · PID 4242');
    expect(text('.status-game')).toBe('Jeu : Counter-Strike 2');
    expect(screen.getByRole('button', { name: /BOOSTER COUNTER-STRIKE 2/ })).toBeTruthy();
  });

  it('keeps the shown snapshot object through a poll that moved too little', async () => {
    let answer: MonitoringState = { snapshot: liveSnapshot, running_game: cs2 };
    renderShell({}, { monitoring_state: () => answer });
    await flush();
    const shown = shell.getState().snapshot;
    const shownGame = shell.getState().runningGame;
    answer = {
      snapshot: { ...liveSnapshot, cpu_usage: 23.9, ram_used_gb: 10.3, uptime_minutes: 90 },
      running_game: { ...cs2 },
    };
    await flush(5000);
    expect(shell.getState().snapshot).toBe(shown);
    expect(shell.getState().runningGame).toBe(shownGame);
    expect(text('.dashboard-footer .footer-value')).toBe('01:15:00');
    answer = { snapshot: { ...liveSnapshot, latency_ms: null }, running_game: null };
    await flush(5000);
    expect(text('.metric-latency .metric-value')).toBe('Hors ligne');
    expect(text('.dash-game-name')).toBe('Aucun jeu actif');
  });

  it('asks again with the new preferences when one changes, and stores it', async () => {
    const { host, storage } = renderShell(
      {},
      { monitoring_state: () => ({ snapshot: liveSnapshot, running_game: null }) },
    );
    await flush();
    act(() => shell.update({ hwMonitor: false }));
    await flush();
    const polls = host.callsOf('monitoring_state');
    expect(polls.map((call) => call.args)).toEqual([
      { includeSnapshot: true, includeGame: true },
      { includeSnapshot: false, includeGame: true },
    ]);
    expect(storage.values.get('nerova_hw_monitor')).toBe('0');
    expect(text('.metric-gpu .metric-value')).toBe('OFF');
    expect(text('.metric-cpu .metric-value')).toBe('23%');
  });

  it('never shows the start values as measured with monitoring off from the start', async () => {
    const { host } = renderShell(
      { nerova_hw_monitor: '0' },
      { monitoring_state: () => ({ snapshot: null, running_game: null }) },
    );
    await flush(5000);
    expect(host.callsOf('monitoring_state').map((call) => call.args.includeSnapshot)).toEqual([false, false]);
    expect(text('.metric-cpu .metric-value')).toBe('—');
    expect(text('.metric-ram .metric-line')).toBe('—');
    expect(text('.metric-latency .metric-value')).toBe('—');
    expect(text('.score-value')).toBe('—');
    expect(text('.status-cpu')).toBe('— CPU');
    expect(text('.status-ram')).toBe('— RAM');
    act(() => shell.update({ hwMonitor: true }));
    await flush();
    expect(text('.metric-cpu .metric-value')).toBe('12%');
  });

  it('sends no request with both monitoring preferences stored off', async () => {
    const { host } = renderShell({ nerova_hw_monitor: '0', nerova_auto_detect: '0' });
    await flush(20000);
    // The system, its login entry, what it offers and whether a boost is
    // held are asked once at start, and the games to boost by themselves
    // handed over; nothing is polled.
    expect(host.calls.map((call) => call.command)).toEqual([
      'platform_info',
      'get_start_with_windows',
      'action_support',
      'boost_state',
      'set_auto_boost',
    ]);
  });

  it('takes in what the system offers: unavailable entries leave the selection', async () => {
    renderShell({}, { action_support: () => ['flush_dns', 'open_taskmgr', 'open_sound'] });
    await flush();
    expect(lab.getState().actionSupport).toEqual(['flush_dns', 'open_taskmgr', 'open_sound']);
    expect(shell.getState().labSelection).toEqual(['taskmgr', 'flush_dns']);
  });

  it('offers everything when the host cannot say', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    renderShell(
      {},
      {
        action_support: () => {
          throw 'Commande inconnue';
        },
      },
    );
    await flush();
    expect(lab.getState().actionSupport).toBeNull();
    expect(shell.getState().labSelection).toHaveLength(20);
  });

  it('the boost button boosts the detected game as the library writes it', async () => {
    const { host } = renderShell(
      {},
      {
        monitoring_state: () => ({ snapshot: null, running_game: { ...cs2, exe: 'CS2.EXE' } }),
        apply_game_profile: () => 'Profil sûr appliqué.',
      },
    );
    await flush();
    fireEvent.click(screen.getByRole('button', { name: /BOOSTER COUNTER-STRIKE 2/ }));
    await flush(3500);
    expect(host.callsOf('apply_game_profile').map((call) => call.args)).toEqual([
      { processName: 'cs2.exe', safeMode: true, autoRestore: true },
    ]);
    expect(text('.orb-caption')).toBe('BOOST ACTIF');
  });
});

describe('the end of a boost through the shell', () => {
  type Status = ReturnType<NonNullable<HostHandlers['boost_state']>>;
  const held = (autoRestore: boolean): Status => ({
    active: true,
    processName: 'cs2.exe',
    since: 1,
    mode: 'performance',
    autoRestore,
  });

  // The host answers `before` until the game ends, `after` from then on.
  async function boostedGameEnds(stored: Record<string, string>, before: Status, after: Status) {
    let running: typeof cs2 | null = cs2;
    const result = renderShell(stored, {
      monitoring_state: () => ({ snapshot: null, running_game: running }),
      boost_state: () => (running ? before : after),
      restore_windows_profile: () => 'Réglages restaurés.',
    });
    await flush();
    act(() => shell.update({ boostActive: true }));
    expect(text('.orb-caption')).toBe('BOOST ACTIF');
    running = null;
    await flush(5000);
    await flush(5000);
    return result;
  }

  it('leaves BOOST ACTIF once the host gave the boost back, without restoring itself', async () => {
    const { host } = await boostedGameEnds({}, held(true), { active: false });
    expect(host.callsOf('restore_windows_profile')).toHaveLength(0);
    expect(host.callsOf('boost_state').length).toBeGreaterThanOrEqual(2);
    expect(text('.orb-caption')).toBe('SYSTÈME STABLE');
    expect(text('.orb-sub')).toBe('100% PRÊT');
  });

  it('stays on while the host keeps the boost (automatic restore off)', async () => {
    const { host } = await boostedGameEnds({ nerova_auto_restore: '0' }, held(false), held(false));
    expect(host.callsOf('restore_windows_profile')).toHaveLength(0);
    expect(text('.orb-caption')).toBe('BOOST ACTIF');
  });

  it('shows a boost the host already holds at start', async () => {
    renderShell({}, { boost_state: () => held(true) });
    await flush();
    expect(text('.orb-caption')).toBe('BOOST ACTIF');
  });
});

describe('navigation and top bar', () => {
  it.each([
    ['Optimisation', 'lab', 'page-optimization', 'Optimization Lab'],
    ['Jeux', 'library', 'page-games', 'Bibliothèque de jeux'],
    ['Profils', 'profiles', 'page-profiles', 'Profils d’optimisation'],
    ['Performances', 'performance', 'page-analytics', 'Analyse des performances'],
    ['Paramètres', 'settings', 'page-settings', 'Paramètres'],
    ['Dashboard', 'dashboard', 'page-dashboard', 'Centre de performance'],
  ])('the %s button shows page %s', async (label, id, pageClass, title) => {
    renderShell();
    await flush();
    if (id === 'dashboard') fireEvent.click(screen.getByRole('button', { name: 'Jeux' }));
    fireEvent.click(screen.getByRole('button', { name: label }));
    expect(shell.getState().page).toBe(id);
    expect(text('.topbar-title')).toBe(title);
    expect(document.querySelectorAll('section.page')).toHaveLength(1);
    expect(document.querySelector(`section.${pageClass}`)).not.toBeNull();
    expect(screen.getByRole('button', { name: label }).getAttribute('aria-current')).toBe('page');
  });

  it.each([
    ['Configurer', 'profiles'],
    ['Voir tous', 'library'],
  ])('the dashboard button %s shows %s', async (label, id) => {
    renderShell();
    await flush();
    fireEvent.click(screen.getByRole('button', { name: new RegExp(label) }));
    expect(shell.getState().page).toBe(id);
  });

  it('reloads the page when the restart fails', async () => {
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    const reload = vi.spyOn(pageReloader, 'reload').mockImplementation(() => {});
    const { host } = renderShell(
      {},
      {
        restart_app: () => {
          throw 'échec';
        },
      },
    );
    await flush();
    fireEvent.click(screen.getByRole('button', { name: 'Redémarrer Frameforge' }));
    await flush();
    expect(host.callsOf('restart_app')[0].args).toEqual({});
    expect(log).toHaveBeenCalledWith('Restart failed', 'échec');
    expect(reload).toHaveBeenCalledOnce();
  });

  it('shows the version of product.json in the sidebar footer', async () => {
    renderShell();
    await flush();
    expect(product.version).toMatch(/^\d+\.\d+\.\d+$/);
    expect(text('.sidebar-footer')).toBe(`v${product.version} · moteur local`);
  });

  it('opens the community link and logs a failure', async () => {
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    const { host } = renderShell(
      {},
      {
        open_external_url: () => {
          throw 'Lien refusé';
        },
      },
    );
    await flush();
    fireEvent.click(screen.getByRole('button', { name: /DISCORD NEROVA/ }));
    await flush();
    expect(host.callsOf('open_external_url')[0].args).toEqual({ url: communityInviteUrl });
    expect(log).toHaveBeenCalledWith('Discord open failed', 'Lien refusé');
  });
});

describe('InterfaceErrorBoundary', () => {
  function Broken({ error }: { error: unknown }): null {
    throw error;
  }

  it.each<[unknown, string]>([
    [new Error('panne de rendu'), 'panne de rendu'],
    ['texte jeté', 'texte jeté'],
  ])('shows the error screen for %s', (error, shown) => {
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    render(
      <InterfaceErrorBoundary>
        <Broken error={error} />
      </InterfaceErrorBoundary>,
    );
    expect(screen.getByRole('heading', { name: 'Erreur d’interface' })).toBeTruthy();
    expect(text('.crash-error')).toBe(shown);
    expect(log).toHaveBeenCalledWith('Nerova Frameforge crash', error, expect.any(String));
  });
});

describe('the system the host serves', () => {
  const windowsHero =
    'Nerova Frameforge prépare Windows pour ton jeu, applique ton profil puis restaure les réglages automatiquement.';
  const linuxHero =
    'Nerova Frameforge prépare le système pour ton jeu, applique ton profil puis restaure les réglages automatiquement.';
  it.each<[string, HostHandlers, string, string]>([
    ['Linux', { platform_info: () => ({ system: 'linux', desktop: 'gnome' }) }, 'linux', linuxHero],
    ['Windows', { platform_info: () => ({ system: 'windows', desktop: 'other' }) }, 'windows', windowsHero],
    [
      'a host that cannot say',
      {
        platform_info: () => {
          throw 'indisponible';
        },
      },
      'windows',
      windowsHero,
    ],
  ])('%s: the pages word their texts for it', async (_label, handlers, system, hero) => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const { host } = renderShell({}, handlers);
    await flush();
    expect(host.callsOf('platform_info')).toHaveLength(1);
    expect(shell.state.platform.system).toBe(system);
    expect(text('.hero-line')).toBe(hero);
  });

  it('shows the Windows texts until the host answers', async () => {
    const { host } = renderShell();
    await flush();
    expect(text('.hero-line')).toBe(windowsHero);
    await act(async () => host.callsOf('platform_info')[0].resolve({ system: 'linux', desktop: 'kde' }));
    expect(text('.hero-line')).toBe(linuxHero);
    expect(shell.state.platform).toEqual({ system: 'linux', desktop: 'kde' });
  });
});
