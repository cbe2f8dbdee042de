/*
 * Gives a bare program name its full path below the system folder; a name with a separator or
 * colon comes back untouched.
 */
#include "base/system_program_path.h"

#include <algorithm>
#include <cctype>

namespace nerova {
namespace {

std::string lower_ascii(std::string_view text) {
    std::string lowered(text);
    // std::tolower is undefined for negative values, hence the unsigned char.
    std::ranges::transform(lowered, lowered.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

bool names_a_folder(std::string_view program) { return program.find_first_of("\\/:") != std::string_view::npos; }

}  // namespace

std::string system_program_path(std::string_view program, std::string_view system_folder) {
    if (program.empty() || system_folder.empty() || names_a_folder(program)) return std::string(program);

    std::string folder(system_folder);
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();

    const std::string lowered = lower_ascii(program);
    if (lowered == "powershell" || lowered == "powershell.exe") {
        return folder + "\\WindowsPowerShell\\v1.0\\powershell.exe";
    }
    // With the folder "C:\Windows\System32\", "reg" gives "C:\Windows\System32\reg.exe". A dot
    // anywhere counts as an extension.
    const bool has_extension = program.find('.') != std::string_view::npos;
    return folder + "\\" + std::string(program) + (has_extension ? "" : ".exe");
}

}  // namespace nerova
