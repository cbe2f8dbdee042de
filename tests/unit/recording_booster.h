#pragma once
// A booster for the keeper's tests that records what it is asked.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "boost/booster.h"

namespace nerova::testing_support {

// Records what the keeper asks of it; an apply of "refused.exe" fails.
class RecordingBooster final : public Booster {
public:
    Result<std::string> apply(const std::string& process_name, bool safe_mode) override {
        calls.push_back("apply " + process_name + (safe_mode ? " safe" : ""));
        if (process_name == "refused.exe") return failure(std::string("Refusé."));
        held_ = process_name;
        return std::string("Appliqué.");
    }
    Result<std::string> restore() override {
        calls.push_back("restore");
        held_.clear();
        return std::string("Réglages restaurés.");
    }
    Result<void> recover() override { return {}; }
    BoostState state() const override {
        if (held_.empty()) return {};
        return {true, held_, found};
    }

    std::vector<std::string> calls;
    // The game's processes an apply says it found, if it looked.
    std::optional<std::vector<std::uint32_t>> found;

private:
    std::string held_;
};

}  // namespace nerova::testing_support
