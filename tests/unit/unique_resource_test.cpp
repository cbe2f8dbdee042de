#include "base/unique_resource.h"

#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace nerova {
namespace {

// Records every release, so a double close or a leak shows.
std::vector<int> closed;

struct RecordClose {
    static constexpr int empty() { return -1; }
    static bool valid(int value) { return value >= 0; }
    static void close(int value) { closed.push_back(value); }
};

using Owned = UniqueResource<int, RecordClose>;

TEST(UniqueResource, ReleasesEachValueExactlyOnce) {
    closed.clear();
    {
        Owned first(3);
        Owned second(std::move(first));
        EXPECT_FALSE(first.valid());  // NOLINT(bugprone-use-after-move): the moved-from state is what is checked
        Owned third(4);
        third = std::move(second);  // 4 goes, 3 moves on
        EXPECT_EQ(closed, std::vector<int>{4});
        third.reset(5);
        EXPECT_EQ(closed, (std::vector<int>{4, 3}));
        EXPECT_EQ(third.get(), 5);
    }
    EXPECT_EQ(closed, (std::vector<int>{4, 3, 5}));
}

TEST(UniqueResource, EmptyAndReleasedValuesAreNeverClosed) {
    closed.clear();
    {
        Owned nothing;
        Owned failed(-1);  // what a failed open returns
        Owned handed_over(8);
        EXPECT_EQ(handed_over.release(), 8);
        EXPECT_FALSE(handed_over.valid());
    }
    EXPECT_TRUE(closed.empty());
}

}  // namespace
}  // namespace nerova
