#pragma once
// The start-at-login switch with its changes journaled: the entry's
// presence before, then the outcome. Setting what is already there changes
// nothing and writes nothing.

#include <memory>

#include "integration/login_entry.h"
#include "journal/journal.h"

namespace nerova {

class JournaledLoginEntry final : public LoginEntry {
public:
    JournaledLoginEntry(std::unique_ptr<LoginEntry> inner, Journal& journal)
        : inner_(std::move(inner)), journal_(journal) {}

    Result<void> set(bool enabled) override;
    Result<bool> enabled() override { return inner_->enabled(); }

    // The entry itself, for the undo (which must not journal itself).
    LoginEntry& inner() { return *inner_; }

private:
    std::unique_ptr<LoginEntry> inner_;
    Journal& journal_;
};

}  // namespace nerova
