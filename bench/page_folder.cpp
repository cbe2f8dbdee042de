// Reads a folder of Brotli files into a table shaped like the embedded one.

#include "bench/page_folder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace nerova {

namespace {

constexpr std::string_view kSuffix = ".br";

bool served(const std::filesystem::directory_entry& entry) {
    const std::string name = entry.path().filename().string();
    // The size test is strict: a file named just ".br" is passed over, since cutting the suffix
    // would leave it no name.
    return entry.is_regular_file() && name.size() > kSuffix.size() && name.ends_with(kSuffix);
}

}  // namespace

Result<PageFolder> PageFolder::load(const std::filesystem::path& folder) {
    std::error_code failed;
    // Paths are gathered before any file is read, so that the vectors below can be reserved to
    // their final size.
    std::vector<std::filesystem::path> found;
    // With `failed` passed in, listing errors end the loop instead of throwing, and the test after
    // it turns them into a failure.
    for (std::filesystem::recursive_directory_iterator it(folder, failed), end; !failed && it != end;
         it.increment(failed)) {
        if (served(*it)) found.push_back(it->path());
    }
    if (failed) return failure("cannot list " + folder.string() + ": " + failed.message());

    PageFolder page;
    // The entries in files_ refer to these strings. A reallocation would move them, and a short
    // string keeps its characters inside the object, so earlier entries would dangle.
    page.paths_.reserve(found.size());
    page.bytes_.reserve(found.size());
    page.files_.reserve(found.size());
    for (const std::filesystem::path& file : found) {
        std::ifstream in(file, std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // A file that could not be opened has its fail bit set without the end-of-file bit, and is
        // refused here.
        if (!in.good() && !in.eof()) return failure("cannot read " + file.string());
        // For assets/app.js.br under the folder this gives "/assets/app.js.br", with forward
        // slashes on both systems, and the next line cuts it to "/assets/app.js".
        std::string key = "/" + file.lexically_relative(folder).generic_string();
        key.resize(key.size() - kSuffix.size());
        page.paths_.push_back(std::move(key));
        page.bytes_.push_back(std::move(bytes));
        page.files_.push_back(EmbeddedFile{page.paths_.back(),
                                           reinterpret_cast<const unsigned char*>(page.bytes_.back().data()),
                                           page.bytes_.back().size(), 0});
    }
    const bool has_index = std::any_of(page.paths_.begin(), page.paths_.end(),
                                       [](const std::string& path) { return path == "/index.html"; });
    if (!has_index) return failure(folder.string() + " holds no index.html.br");
    return page;
}

}  // namespace nerova
