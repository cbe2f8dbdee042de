/*
 * Checks how an address asked for by the page becomes an embedded file, a status and a content
 * type. The path goes through address_path, normalized_asset_path and asset_lookup_key, which are
 * also tested one by one, and asset_content_type picks the type. Whole requests run against
 * FixtureTable through answer_asset_request, where an unknown path ends at the start page instead
 * of a 404. The tables of cases hold most of the rules, so a change in behaviour should show up as
 * a changed row.
 */
#include "assets/asset_request.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assets/asset_path.h"
#include "assets/content_type.h"
#include "tests/unit/asset_fixture.h"

namespace nerova {
namespace {

using namespace asset_fixture;

constexpr const char* kOrigin = "frameforge://app";

// The body is a pointer to one of the fixture's texts, so a row names the file it expects instead
// of repeating its content.
struct RequestCase {
    const char* address;
    const std::string* body;
    const char* content_type;
};

class AssetRequestTest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(AssetRequestTest, ServesTheExpectedEntryAndType) {
    // Kept in a variable because the table's entries point into it and must stay valid while the
    // request is answered.
    const FixtureTable fixture;
    const RequestCase& c = GetParam();
    const AssetResponse response = answer_asset_request(fixture.table(), c.address, kOrigin);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, *c.body);
    EXPECT_EQ(response.content_type, c.content_type);
    // Exactly one header is expected, the one that lets the page's own origin read the answer.
    // ASSERT protects the indexing below.
    ASSERT_EQ(response.headers.size(), 1u);
    EXPECT_EQ(response.headers[0].first, "Access-Control-Allow-Origin");
    EXPECT_EQ(response.headers[0].second, kOrigin);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, AssetRequestTest,
    ::testing::Values(RequestCase{"/", &kStartPage, "text/html"},
                      RequestCase{"frameforge://app", &kStartPage, "text/html"},
                      RequestCase{"frameforge://app/", &kStartPage, "text/html"},
                      RequestCase{"", &kStartPage, "text/html"},
                      RequestCase{"/index.html?x=1#top", &kStartPage, "text/html"},
                      RequestCase{"frameforge://app/index.html#top?x=1", &kStartPage, "text/html"},
                      RequestCase{"/game-covers/fortnite.svg", &kCover, "image/svg+xml"},
                      RequestCase{"/game-covers/fortnite.svg/", &kCover, "image/svg+xml"},
                      RequestCase{"/game-covers//fortnite.svg", &kCover, "image/svg+xml"},
                      RequestCase{"/game%2Dcovers/fortnite.svg", &kCover, "image/svg+xml"},
                      RequestCase{"/game-covers\\fortnite.svg", &kCover, "image/svg+xml"},
                      RequestCase{"/./game-covers/./fortnite.svg", &kCover, "image/svg+xml"},
                      RequestCase{"/game-covers%2Ffortnite.svg", &kCover, "image/svg+xml"},
                      RequestCase{"/settings", &kStartPage, "text/html"},
                      RequestCase{"/game-covers/unknown.svg", &kStartPage, "image/svg+xml"},
                      RequestCase{"/assets/missing.js", &kStartPage, "text/html"},
                      RequestCase{"/assets/index-CEIeX75G.js", &kScript, "text/javascript"},
                      RequestCase{"/assets/index-Dzt7OSP8.css", &kStyle, "text/css"},
                      RequestCase{"/games/roblox.jpg", &kJpeg, "image/jpeg"},
                      RequestCase{"/nerova-sidebar-icon.png", &kPng, "image/png"},
                      RequestCase{"/Index.html", &kStartPage, "text/html"}, RequestCase{"/guide", &kGuide, "text/html"},
                      RequestCase{"/docs", &kDocsIndex, "text/html"}, RequestCase{"/docs/", &kDocsIndex, "text/html"},
                      // Never a file from disk, whatever the path.
                      RequestCase{"/../../etc/passwd", &kStartPage, "text/html"},
                      RequestCase{"/..%2F..%2Fetc%2Fpasswd", &kStartPage, "text/html"},
                      RequestCase{"/games/..\\..\\index.html", &kStartPage, "text/html"},
                      RequestCase{"/index.html%00.png", &kStartPage, "text/html"},
                      RequestCase{"/%FF%FE", &kStartPage, "text/html"}, RequestCase{"/%", &kStartPage, "text/html"},
                      RequestCase{"/%4", &kStartPage, "text/html"}, RequestCase{"//", &kStartPage, "text/html"},
                      RequestCase{"////game-covers////fortnite.svg", &kCover, "image/svg+xml"}));

// Each round adds seven characters, so the address is 140001 characters long, full of parent steps
// with an escaped slash. It must be answered like any unknown path.
TEST(AssetRequest, VeryLongPathFallsBackToTheStartPage) {
    const FixtureTable fixture;
    std::string address = "/";
    for (int i = 0; i < 20000; ++i) address += "a/..%2F";
    const AssetResponse response = answer_asset_request(fixture.table(), address, kOrigin);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, kStartPage);
}

// With no start page to fall back on, the answer is a plain-text 500 without the origin header.
// The path in it is the normalised one: "/settings?tab=1" loses its query and its leading slash
// and becomes "settings".
TEST(AssetRequest, WithoutAStartPageAnswers500WithThePath) {
    const FixtureTable fixture(/*with_start_page=*/false);
    const AssetResponse response = answer_asset_request(fixture.table(), "/settings?tab=1", kOrigin);
    EXPECT_EQ(response.status, 500);
    EXPECT_EQ(response.content_type, "text/plain");
    EXPECT_EQ(response.body, "asset not found: settings");
    EXPECT_TRUE(response.headers.empty());
}

// The entry exists, but its bytes do not decompress, so the request moves on to the start page
// instead of failing or sending the raw bytes.
TEST(AssetRequest, CorruptEntryIsTreatedAsMissing) {
    static const unsigned char kGarbage[] = {0xFF, 0xFF, 0xFF, 0xFF};
    // Holds the compressed page for the whole test, as the entry below stores just a pointer and a
    // length.
    const std::vector<unsigned char> start = compress(kStartPage);
    const std::vector<EmbeddedFile> files = {{"/broken.css", kGarbage, sizeof kGarbage},
                                             {"/index.html", start.data(), start.size()}};
    const AssetResponse response = answer_asset_request(AssetTable{files}, "/broken.css", kOrigin);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, kStartPage);
}

// Uses std::string and not plain pointers because one row has a zero byte in the middle, which
// would cut a C string short.
struct PathCase {
    std::string path;
    std::string normalized;
    std::string key;
};

class AssetPathTest : public ::testing::TestWithParam<PathCase> {};

// The key is built from the normalised path and not from the original, in the same order as a
// lookup needs them.
TEST_P(AssetPathTest, NormalisesAndBuildsTheKey) {
    const PathCase& c = GetParam();
    const std::string normalized = normalized_asset_path(c.path);
    EXPECT_EQ(normalized, c.normalized);
    EXPECT_EQ(asset_lookup_key(normalized), c.key);
}

// Escapes are decoded before slashes are trimmed: "%2Fa" becomes "/a" and then "a". One slash goes
// from each end, so "/a/b//" gives "a/b/", and the key step drops the rest. That step also turns
// backslashes into slashes and removes "." parts, but keeps ".." as an ordinary name that matches
// no file. Bytes that are not UTF-8 become the replacement character, and a broken escape such as
// "%zz" stays as written.
INSTANTIATE_TEST_SUITE_P(Paths, AssetPathTest,
                         ::testing::Values(PathCase{"", "index.html", "/index.html"},
                                           PathCase{"/", "index.html", "/index.html"},
                                           PathCase{"//", "index.html", "/index.html"},
                                           PathCase{"/a/b/", "a/b", "/a/b"}, PathCase{"/a/b//", "a/b/", "/a/b"},
                                           // No leading "/": nothing of the name is lost.
                                           PathCase{"settings", "settings", "/settings"}, PathCase{"a", "a", "/a"},
                                           PathCase{"%2Fa", "a", "/a"}, PathCase{"/a/../b", "a/../b", "/a/../b"},
                                           PathCase{"/a\\.\\b", "a\\.\\b", "/a/b"},
                                           PathCase{"/%C3%A9t%C3%A9", "\xC3\xA9t\xC3\xA9", "/\xC3\xA9t\xC3\xA9"},
                                           PathCase{"/x%FFy", "x\xEF\xBF\xBDy", "/x\xEF\xBF\xBDy"},
                                           PathCase{"/a%00b", std::string("a\0b", 3), std::string("/a\0b", 4)},
                                           PathCase{"/%2e/x", "./x", "/x"}, PathCase{"/100%", "100%", "/100%"},
                                           PathCase{"/%zz", "%zz", "/%zz"}));

// A host with no path gives an empty string, not "/". The slash inside "?q=/c" is not taken for a
// path, and "://" that comes after a slash is part of the path and not the end of a scheme.
TEST(AddressPath, DropsSchemeHostQueryAndFragment) {
    EXPECT_EQ(address_path("frameforge://app/a/b?q=/c#f"), "/a/b");
    EXPECT_EQ(address_path("frameforge://app?x"), "");
    EXPECT_EQ(address_path("http://127.0.0.1:1421/x.svg#y"), "/x.svg");
    EXPECT_EQ(address_path("/plain/path?x"), "/plain/path");
    EXPECT_EQ(address_path("/odd/://path"), "/odd/://path");
}

// The bytes are the start of a file's content; an empty string leaves the decision to the path
// alone.
struct TypeCase {
    const char* path;
    std::string bytes;
    const char* type;
};

class ContentTypeTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(ContentTypeTest, ChoosesFromPathThenSignatureThenExtension) {
    const TypeCase& c = GetParam();
    EXPECT_EQ(asset_content_type(c.path, c.bytes), c.type);
}

// A name in .svg wins over PNG bytes, but PNG bytes win over .css. An HTML opening is recognised
// after blanks and in either case, provided the tag really ends: "<p>" counts, while "<pre>" and
// "<!doctype htmlx" do not. Extensions are matched with their case, so a.JS is unknown and gets
// text/html, the answer for unknown names too. A bare "css" without a dot is read as the
// extension.
INSTANTIATE_TEST_SUITE_P(
    Types, ContentTypeTest,
    ::testing::Values(
        TypeCase{"x.svg", "\x89PNG\r\n\x1a\nrest", "image/svg+xml"},
        TypeCase{"x.css", "\x89PNG\r\n\x1a\nrest", "image/png"}, TypeCase{"x.txt", "\xFF\xD8\xFFrest", "image/jpeg"},
        TypeCase{"x.js", "  \n<!DOCTYPE html>", "text/html"}, TypeCase{"x.js", "<!doctype HTML ", "text/html"},
        TypeCase{"x.js", "<!doctype htmlx", "text/javascript"}, TypeCase{"x.js", "<html", "text/javascript"},
        TypeCase{"x.css", "<p>a", "text/html"}, TypeCase{"x.css", "<pre>", "text/css"},
        TypeCase{"x.txt", "hello", "text/plain"}, TypeCase{"a.less", "", "text/css"},
        TypeCase{"a.sass", "", "text/css"}, TypeCase{"a.styl", "", "text/css"}, TypeCase{"a.csv", "", "text/csv"},
        TypeCase{"a.html", "", "text/html"}, TypeCase{"a.ico", "", "image/vnd.microsoft.icon"},
        TypeCase{"a.mjs", "", "text/javascript"}, TypeCase{"a.json", "", "application/json"},
        TypeCase{"a.jsonld", "", "application/ld+json"}, TypeCase{"a.mp4", "", "video/mp4"},
        TypeCase{"a.bin", "", "application/octet-stream"}, TypeCase{"a.rtf", "", "application/rtf"},
        TypeCase{"a.JS", "", "text/html"}, TypeCase{"a.woff2", "", "text/html"}, TypeCase{"settings", "", "text/html"},
        TypeCase{"css", "", "text/css"}, TypeCase{"a.b/c", "", "text/html"}));

}  // namespace
}  // namespace nerova
