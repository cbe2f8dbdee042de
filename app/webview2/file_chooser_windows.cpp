/*
 * Shows the system's file-open dialog and returns the picked path as UTF-8. choose_game_file
 * creates and configures the dialog, then blocks in Show while a flag turns away nested requests;
 * chosen_path reads the result afterwards. A cancel, a failed creation and an unreadable result
 * all come back as no value.
 */
#include <objbase.h>
#include <shobjidl.h>

#include <wrl/client.h>

#include "app/webview2/file_chooser.h"
#include "base/shell_tool_starter.h"
#include "base/windows_text.h"

namespace nerova {
namespace {

using Microsoft::WRL::ComPtr;

// Spelled out: mingw's uuid library is not linked into every program.
constexpr CLSID kFileOpenDialogClass = {0xdc1c5a9c, 0xe88a, 0x4dde, {0xa5, 0xa1, 0x60, 0xf8, 0x2a, 0x20, 0xae, 0xf7}};
constexpr IID kFileOpenDialogInterface = {0xd57c7288, 0xd4ad, 0x4768, {0xbe, 0x02, 0x9d, 0x96, 0x95, 0x32, 0xd9, 0x60}};

// The window thread only, so a plain flag is enough.
bool dialog_open = false;

std::optional<std::string> chosen_path(IFileOpenDialog* dialog) {
    ComPtr<IShellItem> item;
    if (FAILED(dialog->GetResult(&item)) || !item) return std::nullopt;
    PWSTR path = nullptr;
    // SIGDN_FILESYSPATH fails for an item that has no file system path. On success the buffer is
    // ours, hence the CoTaskMemFree after conversion.
    if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &path)) || path == nullptr) return std::nullopt;
    std::string chosen = to_utf8(path);
    CoTaskMemFree(path);
    return chosen;
}

}  // namespace

std::optional<std::string> choose_game_file(HWND owner) {
    // Show pumps messages while it is modal, so this thread can enter here again before the first
    // call has returned.
    if (dialog_open) return std::nullopt;
    ComPtr<IFileOpenDialog> dialog;
    if (FAILED(CoCreateInstance(kFileOpenDialogClass, nullptr, CLSCTX_INPROC_SERVER, kFileOpenDialogInterface,
                                reinterpret_cast<void**>(dialog.GetAddressOf()))) ||
        !dialog) {
        return std::nullopt;
    }
    dialog->SetTitle(L"Ajouter un jeu");
    const COMDLG_FILTERSPEC filter{L"Applications (*.exe)", L"*.exe"};
    dialog->SetFileTypes(1, &filter);
    FILEOPENDIALOGOPTIONS options = 0;
    // The dialog's default options are read first so that the flags are added to them instead of
    // replacing them.
    dialog->GetOptions(&options);
    dialog->SetOptions(options | FOS_FORCEFILESYSTEM | FOS_FILEMUSTEXIST | FOS_PATHMUSTEXIST | FOS_NOCHANGEDIR);
    dialog_open = true;
    // Cancelled or failed alike: nothing chosen.
    const HRESULT shown = dialog->Show(owner);
    dialog_open = false;
    if (FAILED(shown)) return std::nullopt;
    return chosen_path(dialog.Get());
}

std::optional<std::string> choose_game_file() { return choose_game_file(tool_owner()); }

}  // namespace nerova
