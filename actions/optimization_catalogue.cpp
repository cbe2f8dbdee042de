/*
 * Builds the fixed table that ties each action name to the way Windows carries it out. Four small
 * builders, one for each kind, fill the same record by position, so a row states only what
 * differs. The table is made on the first request and then shared; lookups hand out pointers into
 * it, which stay good because nothing here changes it afterwards.
 */
#include "actions/optimization_catalogue.h"

namespace nerova {

namespace {

// The URI takes the slot where the other builders put a program, and the arguments stay empty. The
// values are positional, so a change to the record's field order must be followed in all four
// builders.
OptimizationAction page(std::string name, std::string uri, std::string label) {
    return {std::move(name), ActionKind::SettingsPage, std::move(uri), {}, std::move(label), false, {}, {}};
}

// Arguments are kept as separate words: services.msc is an argument of mmc.exe, not part of the
// program name.
OptimizationAction tool(std::string name, std::string program, std::vector<std::string> args, std::string label) {
    return {std::move(name), ActionKind::Tool, std::move(program), std::move(args), std::move(label), false, {}, {}};
}

// Same layout as a tool, but the text slot holds a whole success sentence instead of a label, so a
// row moved from one kind to the other needs its text reworded.
OptimizationAction command(std::string name, std::string program, std::vector<std::string> args, std::string success) {
    return {
        std::move(name), ActionKind::Command, std::move(program), std::move(args), std::move(success), false, {}, {}};
}

// The whole script travels as one argument after -Command, so its blanks, pipes and quotes are not
// split into words here. -NoProfile keeps the user's profile from running first and adding output
// of its own. The success text and the suffix are worded to stand on either side of the script's
// output.
OptimizationAction script(std::string name, std::string script_text, std::string success, bool captures,
                          std::string suffix, std::string failure) {
    return {
        std::move(name),    ActionKind::Script, "powershell.exe",  {"-NoProfile", "-Command", std::move(script_text)},
        std::move(success), captures,           std::move(suffix), std::move(failure)};
}

// Counts the top-level entries of TEMP before and after deleting, and prints the difference: 12
// before and 3 left prints 9. A folder counts as one entry however much it holds. Files in use are
// passed over silently, and a folder that still holds one stays and is not counted as removed.
const char* const kTempCleanScript =
    "$before=(Get-ChildItem -LiteralPath $env:TEMP -Force -ErrorAction SilentlyContinue | Measure-Object).Count; "
    "Get-ChildItem -LiteralPath $env:TEMP -Force -ErrorAction SilentlyContinue | Remove-Item -Force -Recurse "
    "-ErrorAction SilentlyContinue; $after=(Get-ChildItem -LiteralPath $env:TEMP -Force -ErrorAction "
    "SilentlyContinue | Measure-Object).Count; Write-Output ($before-$after)";

// Prints the name and link speed of the first adapter that is up, such as "Ethernet - 1 Gbps".
// With none up it prints nothing and exits with 2, so the status alone tells the two cases apart.
const char* const kNetworkScript =
    "$a=Get-NetAdapter | Where-Object Status -eq 'Up' | Select-Object -First 1; "
    "if($a){Write-Output ($a.Name+' - '+$a.LinkSpeed)} else {exit 2}";

// Names must stay unique, since the lookup stops at the first match; targets need not be, as
// open_apps and open_background_apps share one page. The Linux table follows the order of these
// rows.
std::vector<OptimizationAction> build_table() {
    return {
        page("open_windows_update", "ms-settings:windowsupdate", "Windows Update"),
        page("open_optional_updates", "ms-settings:windowsupdate-optionalupdates", "Mises à jour facultatives"),
        page("open_apps", "ms-settings:appsfeatures", "Applications installées"),
        page("open_background_apps", "ms-settings:appsfeatures", "Applications installées"),
        page("open_startup", "ms-settings:startupapps", "Applications au démarrage"),
        page("open_gaming", "ms-settings:gaming", "Paramètres Gaming"),
        page("open_captures", "ms-settings:gaming-gamedvr", "Captures Windows"),
        page("open_gamebar", "ms-settings:gaming-gamebar", "Xbox Game Bar"),
        page("open_sound", "ms-settings:sound", "Audio"),
        page("open_display_advanced", "ms-settings:display-advanced", "Affichage avancé"),
        page("open_graphics", "ms-settings:display-advancedgraphics", "Préférences graphiques"),
        page("open_graphics_default", "ms-settings:display-advancedgraphics-default", "Planification GPU"),
        page("open_devices", "ms-settings:bluetooth", "Périphériques"),
        page("open_mouse", "ms-settings:mousetouchpad", "Souris"),
        page("open_network_advanced", "ms-settings:network-advancedsettings", "Paramètres réseau avancés"),
        page("open_adapters", "ms-settings:network-advancedsettings", "Cartes réseau"),
        page("open_network_status", "ms-settings:network-status", "État du réseau"),
        page("open_storage", "ms-settings:storagesense", "Stockage"),
        page("open_storage_sense", "ms-settings:storagepolicies", "Assistant stockage"),
        page("open_accessibility_visual", "ms-settings:easeofaccess-display", "Effets visuels"),
        page("open_focus", "ms-settings:quiethours", "Concentration"),
        page("open_notifications", "ms-settings:notifications", "Notifications"),
        page("open_power_options", "ms-settings:powersleep", "Alimentation"),

        tool("open_taskmgr", "taskmgr.exe", {}, "Gestionnaire des tâches"),
        tool("open_resmon", "resmon.exe", {}, "Moniteur de ressources"),
        tool("open_perfmon", "perfmon.exe", {}, "Moniteur de performances"),
        tool("open_msinfo", "msinfo32.exe", {}, "Informations système"),
        tool("open_dxdiag", "dxdiag.exe", {}, "Diagnostic DirectX"),
        tool("open_services", "mmc.exe", {"services.msc"}, "Services Windows"),
        tool("open_device_manager", "mmc.exe", {"devmgmt.msc"}, "Gestionnaire de périphériques"),
        tool("open_drive_optimize", "dfrgui.exe", {}, "Optimiser les lecteurs"),
        tool("disk_cleanup", "cleanmgr.exe", {}, "Nettoyage de disque"),
        tool("open_visual_fx", "SystemPropertiesPerformance.exe", {}, "Options de performances"),

        command("game_mode", "reg",
                {"add", "HKCU\\Software\\Microsoft\\GameBar", "/v", "AllowAutoGameMode", "/t", "REG_DWORD", "/d", "1",
                 "/f"},
                "Mode Jeu Windows activé ✓"),
        command("flush_dns", "ipconfig", {"/flushdns"}, "Cache DNS vidé ✓"),
        command("power_high", "powercfg", {"/setactive", "SCHEME_MIN"}, "Plan Hautes performances appliqué ✓"),
        command("power_balanced", "powercfg", {"/setactive", "SCHEME_BALANCED"}, "Plan Équilibré restauré ✓"),

        script("recycle_clean", "Clear-RecycleBin -Force -ErrorAction SilentlyContinue", "Corbeille vidée ✓", false, "",
               "Impossible de vider la corbeille."),
        script("temp_clean", kTempCleanScript, "Fichiers temporaires nettoyés — ", true, " élément(s) supprimé(s) ✓",
               "Nettoyage TEMP impossible."),
        script("network_diag", kNetworkScript, "Réseau OK — ", true, "", "Aucune carte réseau active détectée."),
    };
}

}  // namespace

const std::vector<OptimizationAction>& optimization_actions() {
    // A local static is built once, even when several threads make the first call together.
    static const std::vector<OptimizationAction> table = build_table();
    return table;
}

// Exact, case-sensitive match by linear scan; an unknown name gives null, which the caller must
// check.
const OptimizationAction* find_optimization_action(std::string_view name) {
    for (const auto& action : optimization_actions()) {
        if (action.name == name) return &action;
    }
    return nullptr;
}

}  // namespace nerova
