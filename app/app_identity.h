#pragma once
// The program's fixed identity beside the product's name and version
// (product_identity.h, generated from product.json).

#include "product_identity.h"

namespace nerova::identity {

inline constexpr const char* kApplicationId = "software.nerova.frameforge";
inline constexpr const char* kExecutableBaseName = "nerova_frameforge";
inline constexpr int kInnerWidth = 1280;
inline constexpr int kInnerHeight = 820;
inline constexpr int kMinInnerWidth = 1050;
inline constexpr int kMinInnerHeight = 700;
inline constexpr int kFatalExitStatus = 101;
// Folder name of the web view's storage under the user's data folder.
inline constexpr const char* kDataFolderName = product::kPackageName;
// The same on Windows, named as Windows programs name theirs.
inline constexpr const char* kWindowsDataFolderName = "NerovaFrameforge";

}  // namespace nerova::identity
