// Records exchanged with the host and kept by the interface.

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

export interface PickedGame {
  name: string;
  exe: string;
  path: string;
}

export interface GameEntry {
  id: string;
  name: string;
  exe: string;
  accent: string;
  profile: string;
  installed: boolean;
  image?: string;
}

export interface ProfileEntry {
  id: string;
  name: string;
  desc: string;
  type: string;
  fps: number;
  safe: boolean;
  restore: boolean;
}

export type PageId = 'dashboard' | 'optimization' | 'games' | 'profiles' | 'analytics' | 'settings';
