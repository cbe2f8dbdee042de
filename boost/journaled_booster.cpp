/*
 * Wraps another booster and journals its power hold and its GameMode registration as separate
 * entries. An apply begins the hold's entry before calling the inner booster and finishes it with
 * the outcome; restore closes both entries, and recover closes those that other sessions left
 * open. A journal failure does not change the boost's own answer.
 */
#include "boost/journaled_booster.h"

#include <utility>

namespace nerova {
namespace {

Change held_profile(BoostMark mark) {
    Change change;
    change.kind = ChangeKind::PowerProfile;
    change.origin = ChangeOrigin::Boost;
    change.boost = std::move(mark);
    return change;
}

bool boost_hold(const JournalEntry& entry) {
    return entry.change.origin == ChangeOrigin::Boost && entry.change.kind == ChangeKind::PowerProfile;
}

bool open_entry(const JournalEntry& entry) {
    return entry.state == EntryState::InForce || entry.state == EntryState::Interrupted ||
           entry.state == EntryState::Overtaken;
}

}  // namespace

void JournaledBooster::describe_next_apply(const BoostTrigger& trigger) {
    std::lock_guard lock(mutex_);
    next_ = trigger;
}

Result<std::string> JournaledBooster::apply(const std::string& process_name, bool safe_mode) {
    bool first = false;
    BoostTrigger trigger;
    {
        std::lock_guard lock(mutex_);
        // With an entry already open, a second apply begins no other.
        first = entry_id_.empty();
        // Taken even when no entry begins, so that an old trigger cannot mark a later apply.
        trigger = std::exchange(next_, BoostTrigger{});
    }
    // The hold ends with this process whatever happens: a journal that
    // cannot be written only loses its line.
    std::string id;
    if (first) {
        if (const Result<std::string> begun = journal_.begin(held_profile(boost_mark(trigger, process_name)));
            begun.ok())
            id = begun.value();
    }
    Result<std::string> applied = inner_->apply(process_name, safe_mode);
    // An apply gives back what an earlier one registered before it registers.
    close_registration();
    // Must follow the close: journaled before it, the new registration's id would be the one
    // closed.
    if (applied.ok()) journal_registration();
    if (!id.empty()) {
        (void)journal_.finish(id, applied.ok());
        if (applied.ok()) {
            std::lock_guard lock(mutex_);
            entry_id_ = id;
        }
    }
    return applied;
}

Result<std::string> JournaledBooster::restore() {
    Result<std::string> restored = inner_->restore();
    if (restored.ok()) {
        std::string id;
        {
            std::lock_guard lock(mutex_);
            // The swap empties the member under the lock, so the journal is written without it and
            // a second restore finds no id to close.
            id.swap(entry_id_);
        }
        if (!id.empty()) (void)journal_.undone(id);
        close_registration();
    }
    return restored;
}

void JournaledBooster::journal_registration() {
    const std::vector<std::uint32_t> registered = inner_->state().registered;
    if (registered.empty()) return;
    Change change;
    change.kind = ChangeKind::GameRegistration;
    change.origin = ChangeOrigin::Boost;
    change.key = registered_processes_key(registered);
    // Best effort, as for the hold: the registration is made already.
    const Result<std::string> id = journal_.record(change);
    if (!id.ok()) return;
    std::lock_guard lock(mutex_);
    registration_id_ = id.value();
}

void JournaledBooster::close_registration() {
    std::string id;
    {
        std::lock_guard lock(mutex_);
        id.swap(registration_id_);
    }
    if (!id.empty()) (void)journal_.undone(id);
}

Result<void> JournaledBooster::recover() {
    const Result<void> recovered = inner_->recover();
    const std::string session = process_session();
    for (const JournalEntry& entry : journal_.entries()) {
        // Entries of this session are skipped, as they are not another run's leftovers.
        if (!open_entry(entry) || entry.session == session || entry.change.origin != ChangeOrigin::Boost) continue;
        if (entry.change.kind == ChangeKind::GameRegistration) {
            // Given back before the entry is closed: a run killed between the two leaves it open
            // for the next start. An unreadable key gives an empty list, and the entry is closed
            // all the same.
            inner_->release_registrations(
                registered_processes(entry.change.key).value_or(std::vector<std::uint32_t>{}));
            (void)journal_.undone(entry.id);
        }
        // The hold ended with the process that took it, so closing the entry needs no service
        // call.
        if (boost_hold(entry)) (void)journal_.undone(entry.id);
    }
    return recovered;
}

}  // namespace nerova
