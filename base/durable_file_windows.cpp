#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "base/durable_file.h"
#include "base/unique_handle.h"
#include "base/windows_text.h"

namespace nerova {
namespace {

std::string last_reason() { return windows_error_message(GetLastError()); }

// One byte far past any journal's end stands for the whole file: locking
// it keeps appends (shared) and the rewrite (exclusive) apart without
// keeping anyone from writing the file itself.
bool lock_file(HANDLE file, bool exclusive) {
    OVERLAPPED place{};
    place.Offset = 0xFFFFFFFEu;
    place.OffsetHigh = 0x7FFFFFFFu;
    return LockFileEx(file, exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0, 0, 1, 0, &place) != 0;
}

bool same_file(HANDLE held, const std::filesystem::path& file) {
    UniqueHandle named(CreateFileW(file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    BY_HANDLE_FILE_INFORMATION a{};
    BY_HANDLE_FILE_INFORMATION b{};
    return named.valid() && GetFileInformationByHandle(held, &a) && GetFileInformationByHandle(named.get(), &b) &&
           a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
}

std::vector<std::string> read_capped_lines(HANDLE file) {
    LineCollector lines;
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) lines.feed(std::string_view(buffer, got));
    return lines.finish();
}

// The file the path names, locked; a file renamed away while we waited for
// the lock is left for the one in its place.
Result<UniqueHandle> open_locked(const std::filesystem::path& file, DWORD access, DWORD disposition, bool exclusive) {
    for (;;) {
        UniqueHandle out(CreateFileW(file.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!out.valid()) return failure(last_reason());
        if (!lock_file(out.get(), exclusive)) return failure(last_reason());
        if (same_file(out.get(), file)) return out;
    }
}

}  // namespace

Result<void> write_file_durably(const std::filesystem::path& file, std::string_view contents) {
    std::error_code made;
    std::filesystem::create_directories(file.parent_path(), made);
    if (made) return failure(windows_error_text(made));

    // A name of our own, made by us (CREATE_NEW): nothing planted there
    // beforehand is written through.
    std::filesystem::path partial = file;
    partial += ".partial-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount64());
    {
        UniqueHandle out(
            CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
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

Result<void> rewrite_lines_durably(const std::filesystem::path& file, const LinesRewrite& rewrite) {
    if (!std::filesystem::exists(file)) return {};
    Result<UniqueHandle> opened = open_locked(file, GENERIC_READ, OPEN_EXISTING, true);
    if (!opened.ok()) return failure(opened.error());
    const std::vector<std::string> lines = read_capped_lines(opened.value().get());
    const std::optional<std::string> contents = rewrite(lines);
    if (!contents) return {};
    // Wine refuses to replace a file still open here, share flags or not:
    // the lock goes just before the replacement.
    UniqueHandle released = std::move(opened).value();
    released.reset();
    return write_file_durably(file, *contents);
}

Result<void> append_line_durably(const std::filesystem::path& file, std::string_view line) {
    std::error_code made;
    std::filesystem::create_directories(file.parent_path(), made);
    if (made) return failure(windows_error_text(made));
    const std::string text = std::string(line) + "\n";
    // Appending only: every write lands at the end, whoever else appends.
    const Result<UniqueHandle> opened = open_locked(file, FILE_APPEND_DATA | FILE_READ_DATA, OPEN_ALWAYS, false);
    if (!opened.ok()) return failure(opened.error());
    const UniqueHandle& out = opened.value();
    DWORD written = 0;
    if (!WriteFile(out.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
        written != text.size())
        return failure(last_reason());
    if (!FlushFileBuffers(out.get())) return failure(last_reason());
    return {};
}

std::vector<std::string> read_lines(const std::filesystem::path& file) {
    UniqueHandle in(CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!in.valid() || GetFileType(in.get()) != FILE_TYPE_DISK) return {};
    return read_capped_lines(in.get());
}

}  // namespace nerova
