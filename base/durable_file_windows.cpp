#include <windows.h>

#include <string>

#include "base/durable_file.h"
#include "base/unique_handle.h"
#include "base/windows_text.h"

namespace nerova {
namespace {

std::string last_reason() { return windows_error_message(GetLastError()); }

}  // namespace

Result<void> write_file_durably(const std::filesystem::path& file, std::string_view contents) {
    std::error_code made;
    std::filesystem::create_directories(file.parent_path(), made);
    if (made) return failure(windows_error_text(made));

    std::filesystem::path partial = file;
    partial += ".partial";
    {
        UniqueHandle out(
            CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!out.valid()) return failure(last_reason());
        DWORD written = 0;
        if (!WriteFile(out.get(), contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr) ||
            written != contents.size())
            return failure(last_reason());
        if (!FlushFileBuffers(out.get())) return failure(last_reason());
    }
    // Write-through: the rename is on the disk, folder entry included, once
    // the call returns.
    if (!MoveFileExW(partial.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const std::string reason = last_reason();
        DeleteFileW(partial.c_str());
        return failure(reason);
    }
    return {};
}

Result<void> append_line_durably(const std::filesystem::path& file, std::string_view line) {
    std::error_code made;
    std::filesystem::create_directories(file.parent_path(), made);
    if (made) return failure(windows_error_text(made));
    const std::string text = std::string(line) + "\n";
    // Appending only: every write lands at the end, whoever else appends.
    UniqueHandle out(CreateFileW(file.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!out.valid()) return failure(last_reason());
    DWORD written = 0;
    if (!WriteFile(out.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
        written != text.size())
        return failure(last_reason());
    if (!FlushFileBuffers(out.get())) return failure(last_reason());
    return {};
}

}  // namespace nerova
