#pragma once
// A page served from a folder instead of the program's embedded table, for
// benchmarks that try many variants of one page without a build each: every
// FILE.br under the folder (Brotli, as the table holds it) is served at
// /FILE.

#include <filesystem>
#include <string>
#include <vector>

#include "assets/asset_table.h"
#include "base/result.h"

namespace nerova {

class PageFolder {
public:
    // The folder's files, read once; an error when it holds no index.html.br
    // or a file cannot be read.
    static Result<PageFolder> load(const std::filesystem::path& folder);

    PageFolder(PageFolder&&) = default;
    PageFolder& operator=(PageFolder&&) = default;
    PageFolder(const PageFolder&) = delete;
    PageFolder& operator=(const PageFolder&) = delete;

    // Valid as long as this folder lives.
    AssetTable table() const { return AssetTable{files_}; }

private:
    PageFolder() = default;
    // Filled once, to their reserved size, and never grown: `files_` points
    // into them, and moving a vector keeps its elements where they are.
    std::vector<std::string> paths_;
    std::vector<std::string> bytes_;
    std::vector<EmbeddedFile> files_;
};

}  // namespace nerova
