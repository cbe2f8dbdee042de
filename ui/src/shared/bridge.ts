// The one way into the host. The host injects `window.__nerovaInvoke` before
// the page's scripts run; it settles once with the answer or the error text.
// The command names come from commandMap.json, which the host's tests compare
// with its registered command table; `Commands` adds each one's argument and
// answer types, so the compiler checks every call's name, arguments and answer.

import type commandMap from './commandMap.json';
import type { PlatformInfo } from './platformInfo';

export interface SystemSnapshot {
  cpu_name: string;
  cpu_usage: number;
  ram_used_gb: number;
  ram_total_gb: number;
  gpu_name: string;
  os: string;
  uptime_minutes: number;
  latency_ms: number | null;
}

export interface RunningGame {
  name: string;
  exe: string;
  pid: number;
}

export interface MonitoringState {
  snapshot: SystemSnapshot | null;
  running_game: RunningGame | null;
}

export interface ActionResult {
  ok: boolean;
  message: string;
  opened: boolean;
}

export type BoostMode = 'safe' | 'performance';

// Who started a held boost: the window, the keeper's watch, or the game's
// launch option.
export type BoostOrigin = 'manual' | 'automatic' | 'launch';

// A boost held by the host: for which game, since when (ms since the epoch),
// in which mode, and whether it is given back when the game ends. `watching`
// names the games the keeper boosts by itself when they start; an older
// host leaves it and `origin` out (no watch, a manual boost).
export type BoostStatus = (
  | { active: false }
  | {
      active: true;
      processName: string;
      since: number;
      mode: BoostMode;
      autoRestore: boolean;
      origin?: BoostOrigin;
      gameName?: string;
    }
) & { watching?: string[] };

// A game the keeper boosts by itself when its process appears.
export interface AutoBoostGame {
  name: string;
  exe: string;
  mode: BoostMode;
}

export interface PickedGame {
  name: string;
  exe: string;
  path: string;
}

export type JournalState = 'in_force' | 'undone' | 'overtaken' | 'failed' | 'interrupted' | 'final';

// One change the host made to the system, as its journal folds it. `before`
// is what an undo gives back ("" when nothing).
export interface JournalEntry {
  id: string;
  // Milliseconds since the epoch.
  time: number;
  what: string;
  before: string;
  origin: 'lab' | 'boost' | 'settings';
  state: JournalState;
  undoable: boolean;
  // Left in force by a program that did not end normally.
  leftByCrash: boolean;
  // Why it can never be undone (its value before could not be read); "" when it can.
  noUndo: string;
}

// One game session the keeper measured (times in ms since the epoch); a
// share or rate its samples cannot give is null.
export interface MeasuredSession {
  start: number;
  end: number;
  boosted: boolean;
  mode: string;
  origin: string;
  waitingShare: number | null;
  forcedSwitchesPerCpuSecond: number | null;
}

// A game's measured sessions, newest first, and the verdict in French.
export interface GameSessions {
  game: string;
  verdict: string;
  sessions: MeasuredSession[];
}

type NoArgs = Record<string, never>;

// The commands the host registers, by name.
export type Command = keyof typeof commandMap.commands;

interface CommandSpecs {
  monitoring_state: { args: { includeSnapshot: boolean; includeGame: boolean }; answer: MonitoringState };
  system_snapshot: { args: NoArgs; answer: SystemSnapshot };
  detect_running_game: { args: NoArgs; answer: RunningGame | null };
  // A French confirmation sentence.
  apply_game_profile: { args: { processName: string; safeMode: boolean; autoRestore: boolean }; answer: string };
  restore_windows_profile: { args: NoArgs; answer: string };
  // Whether a boost is held (by the keeper, whatever window started it).
  boost_state: { args: NoArgs; answer: BoostStatus };
  set_auto_restore: { args: { on: boolean }; answer: string };
  run_optimization: { args: { action: string }; answer: ActionResult };
  // The action names this system can run.
  action_support: { args: NoArgs; answer: string[] };
  open_external_url: { args: { url: string }; answer: null };
  set_start_with_windows: { args: { enabled: boolean }; answer: null };
  // Whether the login entry is there now.
  get_start_with_windows: { args: NoArgs; answer: boolean };
  // Null when the user cancels the picker.
  pick_game_exe: { args: NoArgs; answer: PickedGame | null };
  // The system the host's implementations act on, and the running desktop.
  platform_info: { args: NoArgs; answer: PlatformInfo };
  // The program restarts: the call is never answered.
  restart_app: { args: NoArgs; answer: never };
  // Newest first, at most 200.
  // `unreadable`: lines left out, torn or not a change the host could have made.
  journal_list: { args: NoArgs; answer: { entries: JournalEntry[]; unreadable: number } };
  // French sentences; a refusal is the call's error text.
  journal_undo: { args: { id: string }; answer: string };
  journal_undo_all: { args: NoArgs; answer: string };
  // Ends a boost, then undoes the Lab's changes of this run.
  restore_lab_changes: { args: NoArgs; answer: string };
  // The game of the newest session first.
  session_history: { args: NoArgs; answer: { games: GameSessions[] } };
  clear_session_history: { args: NoArgs; answer: string };
  // Every game whose automatic boost is on; `enabled` false stops them all.
  // A French sentence.
  set_auto_boost: { args: { enabled: boolean; games: AutoBoostGame[] }; answer: string };
  // What to paste in a launcher's options to boost the game it starts.
  keeper_launch_option: { args: NoArgs; answer: string };
}

// A name missing from commandMap.json cannot be called; one missing here does
// not compile.
export type Commands = Pick<CommandSpecs, Command>;
export type CommandArgs<K extends Command> = Commands[K]['args'];
export type CommandAnswer<K extends Command> = Commands[K]['answer'];

// How commandMap.json names an argument's type.
export type ArgKind<T> = T extends readonly unknown[]
  ? 'array'
  : T extends boolean
    ? 'boolean'
    : T extends string
      ? 'string'
      : T extends number
        ? 'number'
        : 'object';

// Each command's argument keys and kinds, in the host's order. The compiler
// holds it to `Commands` (no key missing, none extra, kinds matching); a test
// holds it to commandMap.json.
export const commandArgKinds = {
  monitoring_state: { includeSnapshot: 'boolean', includeGame: 'boolean' },
  system_snapshot: {},
  detect_running_game: {},
  apply_game_profile: { processName: 'string', safeMode: 'boolean', autoRestore: 'boolean' },
  restore_windows_profile: {},
  boost_state: {},
  set_auto_restore: { on: 'boolean' },
  run_optimization: { action: 'string' },
  action_support: {},
  open_external_url: { url: 'string' },
  set_start_with_windows: { enabled: 'boolean' },
  get_start_with_windows: {},
  pick_game_exe: {},
  platform_info: {},
  restart_app: {},
  journal_list: {},
  journal_undo: { id: 'string' },
  journal_undo_all: {},
  restore_lab_changes: {},
  session_history: {},
  clear_session_history: {},
  set_auto_boost: { enabled: 'boolean', games: 'array' },
  keeper_launch_option: {},
} as const satisfies { [K in Command]: { [A in keyof CommandArgs<K>]-?: ArgKind<CommandArgs<K>[A]> } };

export type Invoke = <K extends Command>(command: K, args: CommandArgs<K>) => Promise<CommandAnswer<K>>;

export const invoke: Invoke = <K extends Command>(command: K, args: CommandArgs<K>) => {
  const hostCall = window.__nerovaInvoke;
  if (!hostCall) {
    return Promise.reject('Hôte Frameforge indisponible');
  }
  return hostCall(command, args) as Promise<CommandAnswer<K>>;
};

// The error of a failed call as the page shows it: the host's text unchanged.
export function errorText(error: unknown): string {
  if (error instanceof Error) return error.message;
  return String(error);
}
