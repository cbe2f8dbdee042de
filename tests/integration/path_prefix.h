#pragma once
// Sets PATH for one test (whole, or a folder of fake programs put first),
// then puts the old PATH back.

#include <cstdlib>
#include <string>

namespace nerova::testing_support {

class ScopedPath {
public:
    explicit ScopedPath(const std::string& path) {
        const char* old = std::getenv("PATH");
        had_old_ = old != nullptr;
        if (had_old_) old_ = old;
        ::setenv("PATH", path.c_str(), 1);
    }
    ScopedPath(const ScopedPath&) = delete;
    ScopedPath& operator=(const ScopedPath&) = delete;
    ~ScopedPath() {
        if (had_old_) {
            ::setenv("PATH", old_.c_str(), 1);
        } else {
            ::unsetenv("PATH");
        }
    }

    static std::string with_first(const std::string& folder) {
        const char* old = std::getenv("PATH");
        return old != nullptr ? folder + ":" + old : folder;
    }

private:
    std::string old_;
    bool had_old_ = false;
};

class PathPrefix : public ScopedPath {
public:
    explicit PathPrefix(const std::string& folder) : ScopedPath(with_first(folder)) {}
};

}  // namespace nerova::testing_support
