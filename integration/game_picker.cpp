/*
 * Derives a game's file name and display name from the text of a path, without looking at the
 * disk. The path is split into components, its root is set apart and the last component becomes
 * `exe`; the same text without its extension becomes `name`. A path with no file name still yields
 * a game, with fixed fallback texts.
 */
#include "integration/game_picker.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace nerova {

namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

bool is_drive(std::string_view component) {
    return component.size() == 2 && component[1] == ':' &&
           ((component[0] >= 'A' && component[0] <= 'Z') || (component[0] >= 'a' && component[0] <= 'z'));
}

std::vector<std::string_view> path_components(std::string_view path) {
    std::vector<std::string_view> components;
    std::size_t at = 0;
    while (at < path.size()) {
        const auto end = static_cast<std::size_t>(
            std::find_if(path.begin() + static_cast<std::ptrdiff_t>(at), path.end(), is_separator) - path.begin());
        // Repeated or trailing separators leave empty pieces, which are dropped: C:\Games\\a.exe
        // gives "C:", "Games" and "a.exe".
        if (end > at) components.push_back(path.substr(at, end - at));
        at = end + 1;
    }
    return components;
}

// "Racer.Deluxe.exe" -> "Racer.Deluxe"; ".hidden" stays whole.
std::string_view file_stem(std::string_view file_name) {
    const auto dot = file_name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return file_name;
    return file_name.substr(0, dot);
}

}  // namespace

std::optional<std::string_view> windows_file_name(std::string_view path) {
    std::vector<std::string_view> components = path_components(path);
    // \\server\share is a root like C:, not two folders.
    std::size_t root_components = 0;
    // \\server\share\a.exe has three components, two of them root, so a.exe is the file;
    // \\server\share alone has none.
    if (path.size() >= 2 && is_separator(path[0]) && is_separator(path[1]))
        root_components = 2;
    else if (!components.empty() && components.front().size() >= 2 && is_drive(components.front().substr(0, 2))) {
        // "C:game.exe" is relative to the drive: the file name follows "C:".
        if (components.front().size() > 2)
            components.front().remove_prefix(2);
        else
            root_components = 1;
    }
    // "." components say nothing about the file.
    std::erase(components, std::string_view("."));
    // Counted after the "." components are gone, so "C:\." is only a drive and gives nothing.
    if (components.size() <= root_components) return std::nullopt;
    const std::string_view last = components.back();
    if (last == "..") return std::nullopt;
    return last;
}

PickedGame picked_game_from_path(std::string path) {
    PickedGame game;
    if (const auto file_name = windows_file_name(path)) {
        game.exe = std::string(*file_name);
        game.name = std::string(file_stem(*file_name));
        // Only the display name changes: my_cool-game.exe reads as "my cool game", while `exe`
        // keeps its spelling.
        std::replace_if(
            game.name.begin(), game.name.end(), [](char c) { return c == '_' || c == '-'; }, ' ');
    } else {
        game.exe = "game.exe";
        game.name = "Jeu";
    }
    // The move must come last, since the file name above is a view into `path`.
    game.path = std::move(path);
    return game;
}

Json picked_game_json(const PickedGame& game) {
    Json json = Json::object();
    json["name"] = game.name;
    json["exe"] = game.exe;
    json["path"] = game.path;
    return json;
}

}  // namespace nerova
