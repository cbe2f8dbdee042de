#pragma once
// The Linux boost in the journal: the hold, which ends with the process
// holding it, so the history shows it while it lasts and undoes it through
// the boost's own restore; and GameMode's registration of the game's
// processes, which outlives that process, so a later start gives it back.

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "boost/booster.h"
#include "journal/journal.h"

namespace nerova {

class JournaledBooster final : public Booster {
public:
    JournaledBooster(std::unique_ptr<Booster> inner, std::filesystem::path journal_file)
        : inner_(std::move(inner)), journal_(std::move(journal_file)) {}

    void describe_next_apply(const BoostTrigger& trigger) override;
    Result<std::string> apply(const std::string& process_name, bool safe_mode) override;
    Result<std::string> restore() override;
    // A boost another process held ended with it: its entries in force are
    // closed as undone, and the registrations it left are given back first.
    Result<void> recover() override;
    BoostState state() const override { return inner_->state(); }

private:
    std::unique_ptr<Booster> inner_;
    Journal journal_;
    // Writes the registration the inner boost holds now, once it differs
    // from the one journaled.
    void journal_registration();
    void close_registration();

    std::mutex mutex_;             // the two ids and next_, never held across a call of the inner boost
    std::string entry_id_;         // the boost in force, empty when none
    std::string registration_id_;  // its GameMode registration, empty when none
    BoostTrigger next_;            // said for the next apply, then forgotten
};

}  // namespace nerova
