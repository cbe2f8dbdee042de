/*
 * Checks that a Result holds either a value or an error and never mixes the two, even when both
 * are text. It also covers map, results without a value, move-only values and error types other
 * than strings.
 */
#include "base/result.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace nerova {
namespace {

// Value and error are both strings here, so only the failure() wrapper tells which side is filled.
Result<std::string> greeting(bool ok) {
    if (!ok) return failure("Lien externe non autorisé.");
    return std::string("Profil sûr appliqué.");
}

TEST(Result, TextValueAndTextErrorStayApart) {
    const Result<std::string> good = greeting(true);
    ASSERT_TRUE(good.ok());
    EXPECT_EQ(good.value(), "Profil sûr appliqué.");
    EXPECT_THROW((void)good.error(), std::bad_variant_access);

    const Result<std::string> bad = greeting(false);
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error(), "Lien externe non autorisé.");
    EXPECT_THROW((void)bad.value(), std::bad_variant_access);
}

// The function passed to map runs on a value only; an error passes through unchanged. For a void
// result the function takes no argument, and a default-constructed one counts as success.
TEST(Result, MapTransformsTheValueAndKeepsTheError) {
    const auto length = [](const std::string& text) { return text.size(); };
    EXPECT_EQ(greeting(true).map(length).value(), std::string("Profil sûr appliqué.").size());
    EXPECT_EQ(greeting(false).map(length).error(), "Lien externe non autorisé.");

    const Result<void> done;
    const Result<void> refused = failure("Impossible d'ouvrir le lien.");
    EXPECT_EQ(done.map([] { return 7; }).value(), 7);
    EXPECT_EQ(refused.map([] { return 7; }).error(), "Impossible d'ouvrir le lien.");
}

struct Coded {
    int code = 0;
};

TEST(Result, CarriesMoveOnlyValuesAndRicherErrors) {
    Result<std::unique_ptr<int>, Coded> owned = std::make_unique<int>(5);
    ASSERT_TRUE(owned.ok());
    // value() has to be called on an rvalue so that the unique_ptr can be moved out; copying it
    // would not compile.
    const std::unique_ptr<int> taken = std::move(owned).value();
    EXPECT_EQ(*taken, 5);

    const Result<std::unique_ptr<int>, Coded> missing = failure(Coded{2});
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code, 2);
}

}  // namespace
}  // namespace nerova
