#include "base/windows_command_line.h"

namespace nerova {

std::string quote_windows_argument(std::string_view argument) {
    const bool enclose = argument.empty() || argument.find_first_of(" \t") != std::string_view::npos;
    std::string out;
    out.reserve(argument.size() + 2);
    if (enclose) {
        out.push_back('"');
    }
    std::size_t pending_backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++pending_backslashes;
            continue;
        }
        if (c == '"') {
            // Backslashes before a quote are escapes: double them, then escape the quote.
            out.append(pending_backslashes * 2 + 1, '\\');
        } else {
            out.append(pending_backslashes, '\\');
        }
        pending_backslashes = 0;
        out.push_back(c);
    }
    // A closing quote follows: trailing backslashes must not escape it.
    out.append(enclose ? pending_backslashes * 2 : pending_backslashes, '\\');
    if (enclose) {
        out.push_back('"');
    }
    return out;
}

std::string windows_command_line(std::string_view program, const std::vector<std::string>& arguments) {
    // The program name is parsed without escapes: only blanks need the quotes.
    std::string line;
    const bool enclose = program.empty() || program.find_first_of(" \t") != std::string_view::npos;
    if (enclose) {
        line.push_back('"');
    }
    line.append(program);
    if (enclose) {
        line.push_back('"');
    }
    for (const auto& argument : arguments) {
        line.push_back(' ');
        line += quote_windows_argument(argument);
    }
    return line;
}

}  // namespace nerova
