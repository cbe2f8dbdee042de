#pragma once
// What the Windows program tells the user, in French, when its window or web
// view cannot be made: the program has no console for the reason to go to.

#include <string>

namespace nerova {

enum class StartFailureKind {
    // WebView2Loader.dll is not beside the program (the exe was run from
    // inside the zip, so Explorer extracted it alone).
    LoaderMissing,
    // Anything else; the reason is shown as it was reported.
    Other,
};

// The message box's text; `reason` is the technical detail.
std::string start_failure_text(StartFailureKind kind, const std::string& reason);

}  // namespace nerova
