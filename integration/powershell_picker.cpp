/*
 * Shows the file dialog in a PowerShell process and reads the chosen path from its standard
 * output. The script prints only after OK, so empty output means the dialog was cancelled.
 */
#include "integration/powershell_picker.h"

#include <utility>

#include "base/unicode_text.h"

namespace nerova {

// The output encoding is set before the path is written; otherwise accented letters would arrive
// in the console's code page.
const std::string_view kGamePickerScript =
    "\n"
    "Add-Type -AssemblyName System.Windows.Forms\n"
    "$dlg = New-Object System.Windows.Forms.OpenFileDialog\n"
    "$dlg.Title = 'Ajouter un jeu'\n"
    "$dlg.Filter = 'Applications (*.exe)|*.exe'\n"
    "$dlg.Multiselect = $false\n"
    "if ($dlg.ShowDialog() -eq [System.Windows.Forms.DialogResult]::OK) {\n"
    "  [Console]::OutputEncoding = [System.Text.Encoding]::UTF8\n"
    "  Write-Output $dlg.FileName\n"
    "}\n";

// The user's profile is skipped because anything it printed would be read as part of the path.
Result<std::optional<PickedGame>> PowerShellPicker::pick() {
    // No deadline: the user is choosing.
    const auto result = runner_.capture_hidden(
        "powershell", {"-NoProfile", "-STA", "-Command", std::string(kGamePickerScript)}, std::nullopt);
    if (!result.ok()) return failure(start_error_text(result.error()));
    // The exit code says nothing useful here: a printed path is the choice.
    std::string chosen = trim_unicode_whitespace(lossy_text(result.value().stdout_bytes));
    if (chosen.empty()) return std::optional<PickedGame>();
    return std::optional<PickedGame>(picked_game_from_path(std::move(chosen)));
}

}  // namespace nerova
