/*
 * Surrounds a change of the login entry with a journal record: the present state is read, the
 * record begun, the entry changed and the record finished with the outcome.
 */
#include "integration/journaled_login_entry.h"

namespace nerova {

Result<void> JournaledLoginEntry::set(bool enabled) {
    const Result<bool> before = inner_->enabled();
    if (!before.ok()) return failure(before.error());
    // No record is made for an unchanged state, but the inner entry still gets the call.
    if (before.value() == enabled) return inner_->set(enabled);
    Change change;
    change.kind = ChangeKind::LoginEntry;
    change.origin = ChangeOrigin::Settings;
    change.before = {before.value(), before.value() ? "1" : ""};
    change.after = {enabled, enabled ? "1" : ""};
    // If the record cannot be begun, the entry is left untouched.
    const Result<std::string> id = journal_.begin(change);
    if (!id.ok()) return failure("Impossible d’écrire le journal des modifications : " + id.error());
    Result<void> set = inner_->set(enabled);
    (void)journal_.finish(id.value(), set.ok());
    return set;
}

}  // namespace nerova
