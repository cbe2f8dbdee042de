// The built-in catalogue of the lab. Order matters: it is the
// order of the cards and of a batch run. `action` is the name sent to
// `run_optimization`.

export type Impact = 'Faible' | 'Moyen' | 'Élevé';

export type LabIconName =
  | 'Gamepad'
  | 'MonitorCog'
  | 'Monitor'
  | 'Power'
  | 'Gauge'
  | 'Cpu'
  | 'ScanLine'
  | 'TimerReset'
  | 'Layers'
  | 'BellOff'
  | 'Target'
  | 'Sparkles'
  | 'Activity'
  | 'HardDrive'
  | 'Trash2'
  | 'Database'
  | 'Wifi'
  | 'CloudCog'
  | 'Network'
  | 'MousePointer2'
  | 'Settings'
  | 'Gamepad2'
  | 'Wrench'
  | 'ChartColumn'
  | 'RefreshCw';

export interface LabEntry {
  id: string;
  title: string;
  desc: string;
  category: string;
  impact: Impact;
  recommended: boolean;
  icon: LabIconName;
  action: string;
  reversible: boolean;
}

type Row = [string, string, string, string, Impact, boolean, LabIconName, string, boolean];

// A table, one entry per line.
// prettier-ignore
const rows: Row[] = [
  ['game_mode', 'Mode Jeu Windows', 'Active les priorités de jeu Windows.', 'Gaming', 'Moyen', true, 'Gamepad', 'game_mode', true],
  ['graphics', 'Préférences graphiques', 'Ouvre le panneau Windows pour choisir le GPU haute performance par jeu.', 'GPU', 'Élevé', true, 'MonitorCog', 'open_graphics', true],
  ['hags', 'Planification GPU accélérée', 'Ouvre le réglage HAGS si disponible sur le PC.', 'GPU', 'Moyen', true, 'Monitor', 'open_graphics_default', true],
  ['high_perf', 'Plan Hautes performances', 'Passe temporairement sur un plan orienté performance.', 'CPU', 'Élevé', true, 'Power', 'power_high', true],
  ['balanced', 'Plan Équilibré', "Restaure le plan d'alimentation Windows équilibré.", 'CPU', 'Faible', false, 'Gauge', 'power_balanced', true],
  ['processor_power', 'Réglages processeur', "Ouvre les options avancées d'alimentation du processeur.", 'CPU', 'Moyen', false, 'Cpu', 'open_power_options', true],
  ['taskmgr', 'Processus gourmands', 'Ouvre le Gestionnaire des tâches pour repérer les processus lourds.', 'Processus', 'Moyen', true, 'ScanLine', 'open_taskmgr', true],
  ['startup', 'Applications au démarrage', 'Ouvre la liste officielle des applications qui démarrent avec Windows.', 'Windows', 'Moyen', true, 'TimerReset', 'open_startup', true],
  ['background_apps', 'Applications en arrière-plan', "Ouvre les autorisations d'applications d'arrière-plan.", 'Windows', 'Moyen', true, 'Layers', 'open_background_apps', true],
  ['notifications', 'Notifications Windows', 'Ouvre les réglages pour limiter les notifications pendant une session.', 'Windows', 'Faible', true, 'BellOff', 'open_notifications', true],
  ['focus', 'Assistant concentration', 'Ouvre les réglages Focus pour réduire les interruptions.', 'Windows', 'Faible', true, 'Target', 'open_focus', true],
  ['visual_fx', 'Effets visuels Windows', 'Ouvre les options de performances visuelles de Windows.', 'Windows', 'Moyen', false, 'Sparkles', 'open_visual_fx', true],
  ['animations', 'Animations Windows', "Ouvre les paramètres d'effets d'animation.", 'Windows', 'Faible', false, 'Activity', 'open_accessibility_visual', true],
  ['storage_sense', 'Assistant stockage', 'Ouvre Storage Sense pour automatiser le nettoyage local.', 'Stockage', 'Moyen', true, 'HardDrive', 'open_storage_sense', true],
  ['temp_clean', 'Nettoyage fichiers temporaires', 'Supprime les fichiers temporaires utilisateur accessibles.', 'Stockage', 'Moyen', true, 'Trash2', 'temp_clean', false],
  ['recycle', 'Vider la corbeille', 'Vide la corbeille Windows.', 'Stockage', 'Moyen', false, 'Trash2', 'recycle_clean', false],
  ['disk_cleanup', 'Nettoyage disque Windows', "Lance l'outil officiel de nettoyage disque.", 'Stockage', 'Moyen', false, 'HardDrive', 'disk_cleanup', false],
  ['disk_optimize', 'Optimiser les lecteurs', "Ouvre l'outil Windows d'optimisation des SSD/HDD.", 'Stockage', 'Faible', false, 'Database', 'open_drive_optimize', true],
  ['storage_settings', 'Analyse stockage', 'Ouvre la vue stockage pour identifier les plus gros postes.', 'Stockage', 'Faible', true, 'Database', 'open_storage', true],
  ['flush_dns', 'Vider le cache DNS', 'Nettoie le cache DNS local sans toucher à la configuration réseau.', 'Réseau', 'Faible', true, 'Wifi', 'flush_dns', true],
  ['network_diag', 'Diagnostic réseau', 'Analyse rapidement les cartes réseau actives.', 'Réseau', 'Faible', true, 'CloudCog', 'network_diag', true],
  ['network_status', 'État du réseau', 'Ouvre le tableau de bord réseau Windows.', 'Réseau', 'Faible', false, 'Network', 'open_network_status', true],
  ['adapter_settings', 'Cartes réseau', 'Ouvre les propriétés des adaptateurs réseau.', 'Réseau', 'Moyen', false, 'Network', 'open_adapters', true],
  ['dns_settings', 'Réglages DNS', 'Ouvre la configuration DNS de Windows.', 'Réseau', 'Moyen', false, 'Wifi', 'open_network_advanced', true],
  ['mouse', 'Réglages souris', 'Ouvre les paramètres de souris et pointeur.', 'Périphériques', 'Faible', false, 'MousePointer2', 'open_mouse', true],
  ['usb', 'Périphériques USB', 'Ouvre les paramètres Bluetooth et périphériques.', 'Périphériques', 'Faible', false, 'Settings', 'open_devices', true],
  ['display', 'Affichage avancé', "Ouvre fréquence d'écran, HDR et options d'affichage.", 'Périphériques', 'Moyen', true, 'Monitor', 'open_display_advanced', true],
  ['sound', 'Audio Windows', 'Ouvre les paramètres audio et périphériques de sortie.', 'Périphériques', 'Faible', false, 'Activity', 'open_sound', true],
  ['gamebar', 'Xbox Game Bar', 'Ouvre les réglages Game Bar pour capture et overlay.', 'Gaming', 'Moyen', true, 'Gamepad2', 'open_gamebar', true],
  ['captures', 'Captures Windows', "Ouvre les réglages d'enregistrement et capture en arrière-plan.", 'Gaming', 'Moyen', true, 'Monitor', 'open_captures', true],
  ['gaming_settings', 'Paramètres Gaming', 'Ouvre le centre Gaming Windows.', 'Gaming', 'Faible', false, 'Gamepad', 'open_gaming', true],
  ['apps_installed', 'Applications installées', 'Ouvre la liste des applications pour repérer les logiciels inutiles.', 'Processus', 'Moyen', false, 'Layers', 'open_apps', true],
  ['services', 'Services Windows', 'Ouvre la console officielle des services, sans désactivation automatique.', 'Processus', 'Élevé', false, 'Wrench', 'open_services', true],
  ['resource_monitor', 'Moniteur de ressources', "Ouvre l'outil Windows CPU/RAM/Disque/Réseau.", 'Processus', 'Faible', true, 'Activity', 'open_resmon', true],
  ['performance_monitor', 'Moniteur de performances', 'Ouvre PerfMon pour analyser les compteurs système.', 'Processus', 'Faible', false, 'ChartColumn', 'open_perfmon', true],
  ['system_info', 'Informations système', 'Ouvre la vue détaillée du matériel et de Windows.', 'Diagnostic', 'Faible', false, 'Cpu', 'open_msinfo', true],
  ['dxdiag', 'Diagnostic DirectX', 'Lance DxDiag pour GPU, audio et pilotes DirectX.', 'Diagnostic', 'Faible', true, 'MonitorCog', 'open_dxdiag', true],
  ['device_manager', 'Gestionnaire de périphériques', 'Ouvre la liste complète des périphériques et pilotes.', 'Diagnostic', 'Faible', false, 'Settings', 'open_device_manager', true],
  ['windows_update', 'Windows Update', 'Ouvre Windows Update pour vérifier les mises à jour système.', 'Diagnostic', 'Moyen', true, 'RefreshCw', 'open_windows_update', true],
  ['optional_updates', 'Mises à jour facultatives', 'Ouvre les mises à jour de pilotes facultatives.', 'Diagnostic', 'Moyen', false, 'RefreshCw', 'open_optional_updates', true],
];

export const labCatalogue: LabEntry[] = rows.map(
  ([id, title, desc, category, impact, recommended, icon, action, reversible]) => ({
    id,
    title,
    desc,
    category,
    impact,
    recommended,
    icon,
    action,
    reversible,
  }),
);

// The filter buttons, in display order; "Tous" shows every entry.
export const labCategoryNames: string[] = [
  'Tous',
  'Gaming',
  'CPU',
  'GPU',
  'Réseau',
  'Windows',
  'Stockage',
  'Processus',
  'Périphériques',
  'Diagnostic',
];

// Selected at every start of the interface, in catalogue order.
export const recommendedLabIds: string[] = labCatalogue.filter((entry) => entry.recommended).map((entry) => entry.id);
