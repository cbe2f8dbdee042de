/*
 * Switches start at login by writing or removing one desktop entry file. The free functions take
 * the path, the environment values and the executable as arguments; AutostartEntry looks these up
 * on each call and passes them on. Writing goes through a temporary file that is renamed into
 * place last, so readers of the entry see the old text or the new one.
 */
#include "integration/autostart_entry.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "integration/own_executable.h"

namespace nerova {
namespace {

constexpr const char* kEntryFile = "nerova-frameforge.desktop";

// Exec quoting of the Desktop Entry format: inside double quotes, '"', '`',
// '$' and '\' take a backslash; then the value's own escaping doubles every
// backslash.
std::string exec_argument(const std::string& path) {
    std::string quoted = "\"";
    for (const char c : path) {
        if (c == '"' || c == '`' || c == '$') {
            // Two backslashes in the file become one when the value is read, and that one then
            // escapes the character in the quotes: a$b is written as "a\\$b".
            quoted += "\\\\";
            quoted += c;
        } else if (c == '\\') {
            // Both layers double it, so one backslash in the path is four in the file.
            quoted += "\\\\\\\\";
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string failure_text(const std::error_code& error) {
    return "Impossible de modifier le démarrage automatique : " + error.message() + ".";
}

}  // namespace

std::filesystem::path autostart_entry_path(const char* xdg_config_home, const char* home) {
    std::filesystem::path config;
    // An empty or relative XDG_CONFIG_HOME fails this test and is treated like an unset one.
    if (xdg_config_home != nullptr && std::filesystem::path(xdg_config_home).is_absolute()) {
        config = xdg_config_home;
    } else {
        config = std::filesystem::path(home != nullptr ? home : "") / ".config";
    }
    return config / "autostart" / kEntryFile;
}

std::string autostart_entry_text(const std::string& executable_path) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Nerova Frameforge PRO\n"
           "Comment=Booster de jeux, lancé à la connexion\n"
           "Exec=" +
           exec_argument(executable_path) +
           "\n"
           "Icon=nerova-frameforge\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

Result<void> set_autostart_entry(const std::filesystem::path& entry, bool enabled, const std::string& executable_path) {
    std::error_code error;
    if (!enabled) {
        // Removing a file that does not exist sets no error, so disabling twice succeeds.
        std::filesystem::remove(entry, error);
        if (error) return failure(failure_text(error));
        return {};
    }
    // A line break would end the Exec line early; a '%' is a field code that
    // desktops check the program's existence without expanding.
    if (executable_path.find_first_of("\r\n%") != std::string::npos)
        return failure(
            std::string("Impossible de modifier le démarrage automatique : chemin du programme non pris en charge."));

    std::filesystem::create_directories(entry.parent_path(), error);
    if (error) return failure(failure_text(error));
    // Unique per call: two calls at once never write the same temporary file.
    static std::atomic<unsigned> counter = 0;
    // It sits in the entry's own folder because a rename cannot cross file systems.
    const std::filesystem::path temporary = entry.string() + ".tmp" + std::to_string(++counter);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << autostart_entry_text(executable_path);
        // Closing flushes the buffer, so a full disk shows in the stream state before the test
        // below. Left to the destructor, that error would be lost.
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, error);
            // The stream gives no error code of its own, and `error` now holds the outcome of the
            // removal, so a general I/O error is reported.
            return failure(failure_text(std::make_error_code(std::errc::io_error)));
        }
    }
    std::filesystem::rename(temporary, entry, error);
    if (error) {
        // A separate code keeps the cleanup from overwriting the rename's error, which the message
        // needs.
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return failure(failure_text(error));
    }
    return {};
}

Result<bool> autostart_entry_present(const std::filesystem::path& entry) {
    std::error_code error;
    const auto status = std::filesystem::status(entry, error);
    // A missing entry is an answer, not a failure: its status is not a regular file, so the result
    // is false.
    if (error && error != std::errc::no_such_file_or_directory)
        return failure("Impossible de lire le démarrage automatique : " + error.message() + ".");
    return std::filesystem::is_regular_file(status);
}

Result<void> AutostartEntry::set(bool enabled) {
    const auto executable = own_executable_path();
    if (!executable.ok()) return failure(start_error_text(executable.error()));
    return set_autostart_entry(autostart_entry_path(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")), enabled,
                               executable.value());
}

Result<bool> AutostartEntry::enabled() {
    return autostart_entry_present(autostart_entry_path(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")));
}

}  // namespace nerova
