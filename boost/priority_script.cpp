/*
 * Builds the PowerShell text that sets the priority class of a running game and tells beforehand
 * whether a name leaves anything to match. Each name loses its .exe first, is then compared with
 * the names already kept and checked for content, and is quoted only when written into the script.
 * Nothing is run here: the outcome comes back through the exit codes the script carries.
 */
#include "boost/priority_script.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "monitoring/known_games.h"

namespace nerova {

namespace {

bool ends_with_exe(std::string_view name) {
    constexpr std::string_view suffix = ".exe";
    // Without this guard the subtraction below would wrap for a short name and substr would throw.
    if (name.size() < suffix.size()) return false;
    const std::string_view tail = name.substr(name.size() - suffix.size());
    return std::equal(tail.begin(), tail.end(), suffix.begin(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
}

}  // namespace

std::string_view strip_exe_suffix(std::string_view process_name) {
    while (ends_with_exe(process_name)) process_name.remove_suffix(4);
    return process_name;
}

// Works on bytes: "l'eau" becomes "l''eau", and a typographic quote advances by its three bytes,
// so no UTF-8 sequence is split.
std::string escape_single_quoted(std::string_view text) {
    // U+0027, then U+2018..U+201B in UTF-8.
    static constexpr std::array<std::string_view, 5> quotes = {"'", "\xE2\x80\x98", "\xE2\x80\x99", "\xE2\x80\x9A",
                                                               "\xE2\x80\x9B"};
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        bool doubled = false;
        for (const std::string_view quote : quotes) {
            if (text.substr(at).starts_with(quote)) {
                out.append(quote).append(quote);
                at += quote.size();
                doubled = true;
                break;
            }
        }
        if (!doubled) out.push_back(text[at++]);
    }
    return out;
}

// "[*].exe" strips to "[*]" and gives false; "a*" gives true, because the letter remains.
bool changes_a_priority(std::string_view process_name) {
    const std::string_view name = strip_exe_suffix(process_name);
    return name.find_first_not_of("*?[]") != std::string_view::npos;
}

std::string build_priority_script(std::string_view process_name, std::string_view priority_class) {
    std::vector<std::string_view> names;
    for (const std::string_view exe : game_exe_names(process_name)) {
        const std::string_view name = strip_exe_suffix(exe);
        // Names differing only by case or by .exe would repeat the same comparison in the filter.
        const bool seen = std::any_of(names.begin(), names.end(),
                                      [name](std::string_view kept) { return same_exe_name(name, kept); });
        if (!seen && changes_a_priority(name)) names.push_back(name);
    }
    // -ieq: the whole name, any case, and no wildcard ever widens it.
    std::string script = "$p=Get-Process | Where-Object {";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) script += " -or ";
        script += "$_.ProcessName -ieq '";
        script += escape_single_quoted(names[i]);
        script += "'";
    }
    // A refusal throws, and a driver may also undo the change behind our back:
    // only a class read back as set counts as changed.
    const std::string wanted = "'" + std::string(priority_class) + "'";
    script += "} | Select-Object -First 1; if(-not $p){exit " + std::to_string(kPriorityNoGameExit) +
              "}; try{$p.PriorityClass=";
    // Refresh drops the values the process object has cached, so the comparison reads the class
    // from the system and not the one just assigned.
    script += wanted + "; $p.Refresh()}catch{exit 1}; if($p.PriorityClass -ne " + wanted + "){exit 1}";
    return script;
}

}  // namespace nerova
