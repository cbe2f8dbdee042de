/*
 * Turns a process name and a priority class into a one-line PowerShell script. The name first
 * loses its .exe endings, then has its quotes doubled, so that it stays inside the single-quoted
 * string it is compared with.
 */
#include "actions/priority_script.h"

#include <array>

namespace nerova {

std::string_view strip_exe_suffix(std::string_view process_name) {
    constexpr std::string_view suffix = ".exe";
    while (process_name.ends_with(suffix)) process_name.remove_suffix(suffix.size());
    return process_name;
}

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
            // Typographic quotes are three bytes long, so the whole sequence is matched, doubled
            // and skipped: l'eau becomes l''eau.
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

bool changes_a_priority(std::string_view process_name) {
    // The suffix goes first, so "*.exe" is judged as "*" and gives false, as does a name left
    // empty.
    const std::string_view name = strip_exe_suffix(process_name);
    return name.find_first_not_of("*?[]") != std::string_view::npos;
}

std::string build_priority_script(std::string_view process_name, std::string_view priority_class) {
    // -ieq: the whole name, any case, and no wildcard ever widens it.
    std::string script = "$p=Get-Process | Where-Object {$_.ProcessName -ieq '";
    script += escape_single_quoted(strip_exe_suffix(process_name));
    // With no matching process $p is null and the script changes nothing.
    script += "'} | Select-Object -First 1; if($p){$p.PriorityClass='";
    script += priority_class;
    script += "'}";
    return script;
}

}  // namespace nerova
