#include "monitoring/known_games.h"

#include <array>

#include "base/unicode_text.h"

namespace nerova {
namespace {

constexpr std::array<KnownGame, 34> kKnownGames{{
    {"Fortnite", "FortniteClient-Win64-Shipping.exe"},
    {"VALORANT", "VALORANT-Win64-Shipping.exe"},
    {"Roblox", "RobloxPlayerBeta.exe"},
    {"Minecraft", "MinecraftLauncher.exe"},
    {"Cyberpunk 2077", "Cyberpunk2077.exe"},
    {"Grand Theft Auto V", "GTA5.exe"},
    {"FiveM", "FiveM.exe"},
    {"Apex Legends", "r5apex.exe"},
    {"Counter-Strike 2", "cs2.exe"},
    {"Call of Duty Warzone", "cod.exe"},
    {"Red Dead Redemption 2", "RDR2.exe"},
    {"Forza Horizon 5", "ForzaHorizon5.exe"},
    {"Rocket League", "RocketLeague.exe"},
    {"Overwatch 2", "Overwatch.exe"},
    {"Rainbow Six Siege", "RainbowSix.exe"},
    {"League of Legends", "League of Legends.exe"},
    {"Marvel Rivals", "MarvelRivals.exe"},
    {"PUBG", "TslGame.exe"},
    {"The Finals", "Discovery.exe"},
    {"Elden Ring", "eldenring.exe"},
    {"Hogwarts Legacy", "HogwartsLegacy.exe"},
    {"Starfield", "Starfield.exe"},
    {"Battlefield 2042", "bf2042.exe"},
    {"Destiny 2", "destiny2.exe"},
    {"Genshin Impact", "GenshinImpact.exe"},
    {"Rust", "RustClient.exe"},
    {"ARK Survival Ascended", "ArkAscended.exe"},
    {"Dead by Daylight", "DeadByDaylight-Win64-Shipping.exe"},
    {"Escape from Tarkov", "EscapeFromTarkov.exe"},
    {"Palworld", "Palworld-Win64-Shipping.exe"},
    {"Dota 2", "dota2.exe"},
    {"Path of Exile 2", "PathOfExile.exe"},
    {"Roblox", "Windows10Universal.exe"},
    {"Rainbow Six Siege", "RainbowSix_Vulkan.exe"},
}};

constexpr char fold_ascii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

Json to_json(const RunningGame& game) {
    Json json = Json::object();
    json["name"] = game.name;
    json["exe"] = game.exe;
    json["pid"] = game.pid;
    return json;
}

std::span<const KnownGame> known_games() { return kKnownGames; }

bool same_exe_name(std::string_view process_name, std::string_view table_name) {
    if (process_name.size() != table_name.size()) return false;
    for (std::size_t i = 0; i < process_name.size(); ++i) {
        if (fold_ascii(process_name[i]) != fold_ascii(table_name[i])) return false;
    }
    return true;
}

std::optional<RunningGame> find_running_game(const std::vector<ProcessInfo>& processes) {
    for (const ProcessInfo& process : processes) {
        const std::string name = lossy_text(process.exe_name);
        for (const KnownGame& game : kKnownGames) {
            if (same_exe_name(name, game.exe)) {
                return RunningGame{std::string(game.name), std::string(game.exe), process.pid};
            }
        }
    }
    return std::nullopt;
}

std::optional<RunningGame> find_running_game(const MetricsReader& reader) {
    return find_running_game(reader.processes());
}

}  // namespace nerova
