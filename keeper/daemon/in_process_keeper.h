#pragma once
// The keeper's logic in the calling process, for tests and the development
// tool: the same requests and answers as the keeper program, over a booster
// it owns, with no channel and no wait for the game's end.

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "boost/boost_control.h"
#include "boost/booster.h"
#include "keeper/common/keeper_protocol.h"
#include "keeper/daemon/boost_keeper.h"

namespace nerova {

class InProcessKeeper final : public BoostControl {
public:
    explicit InProcessKeeper(std::unique_ptr<Booster> booster) : booster_(std::move(booster)), keeper_(*booster_) {}

    Result<std::string> apply(const std::string& process_name, bool safe_mode,
                              std::optional<bool> auto_restore) override;
    Result<std::string> restore() override;
    Result<BoostStatus> status() override;
    Result<std::string> set_auto_restore(bool on) override;
    // Watched by nobody: there is no keeper program here to watch.
    Result<std::string> set_auto_boost(const AutoBoostList& list) override;
    Result<std::string> launch_option() override;
    Result<void> recover() override;

private:
    // The answer line to `request`, one request at a time as in the keeper.
    std::string exchange(const KeeperRequest& request);

    std::unique_ptr<Booster> booster_;
    std::mutex mutex_;  // keeper_
    BoostKeeper keeper_;
};

}  // namespace nerova
