#pragma once
// Puts a folder of fake programs first on PATH for one test, then puts the
// old PATH back.

#include <cstdlib>
#include <string>

namespace nerova::testing_support {

class PathPrefix {
public:
    explicit PathPrefix(const std::string& folder) {
        const char* old = std::getenv("PATH");
        had_old_ = old != nullptr;
        if (had_old_) old_ = old;
        std::string path = folder + (had_old_ ? ":" + old_ : "");
        ::setenv("PATH", path.c_str(), 1);
    }
    PathPrefix(const PathPrefix&) = delete;
    PathPrefix& operator=(const PathPrefix&) = delete;
    ~PathPrefix() {
        if (had_old_) {
            ::setenv("PATH", old_.c_str(), 1);
        } else {
            ::unsetenv("PATH");
        }
    }

private:
    std::string old_;
    bool had_old_ = false;
};

}  // namespace nerova::testing_support
