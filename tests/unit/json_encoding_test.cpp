/*
 * Encodes JSON values and compares the resulting text byte for byte: escapes, UTF-8, key order,
 * numbers without a JSON form and the digits of floats. Most cases are rows of one table; the last
 * test shows what float32_for_json changes compared with a plain widening to double.
 */
#include "bridge/json_encoding.h"

#include <limits>
#include <ostream>

#include <gtest/gtest.h>

#include "bridge/json_float.h"

namespace nerova {
namespace {

struct EncodingCase {
    const char* label;
    Json value;
    const char* expected;
};

// Cases show by label in test output.
void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.label; }

class JsonEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(JsonEncoding, WritesCompactUtf8) { EXPECT_EQ(encode_json(GetParam().value), GetParam().expected); }

// The keys are deliberately out of alphabetical order: an object type that sorted its keys would
// put "a_last" first and fail the case.
Json record_in_key_order() {
    Json json = Json::object();
    json["cpu_name"] = "x";
    json["cpu_usage"] = 1;
    json["a_last"] = nullptr;
    return json;
}

// Strings holding a NUL byte need their explicit length, as a plain literal would stop at it. The
// text after \xff sits in a literal of its own because a hex escape takes in every hex digit that
// follows, 'b' included. Invalid bytes become U+FFFD, and infinities and NaN become null, since
// JSON has no number for them.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonEncoding,
    ::testing::Values(
        EncodingCase{"short_escapes", Json("\"\\\b\t\n\f\r/"), R"("\"\\\b\t\n\f\r/")"},
        EncodingCase{"other_controls_lower_hex", Json(std::string("\x01\x1f\x0b", 3)), R"("\u0001\u001f\u000b")"},
        EncodingCase{"nul_byte", Json(std::string("a\0b", 3)), R"("a\u0000b")"},
        EncodingCase{"unicode_unchanged", Json("é ✓ — ’ 🎮 \x7f"), "\"é ✓ — ’ 🎮 \x7f\""},
        EncodingCase{"invalid_utf8_replaced",
                     Json(std::string("a\xff"
                                      "b")),
                     "\"a\xEF\xBF\xBD"
                     "b\""},
        EncodingCase{"record_keeps_key_order", record_in_key_order(),
                     R"({"cpu_name":"x","cpu_usage":1,"a_last":null})"},
        EncodingCase{"nested_compact", Json::parse(R"({ "a" : [1, 2, {"b": null}], "c": true })"),
                     R"({"a":[1,2,{"b":null}],"c":true})"},
        EncodingCase{"infinity_is_null", Json(std::numeric_limits<double>::infinity()), "null"},
        EncodingCase{"minus_infinity_is_null", Json(-std::numeric_limits<double>::infinity()), "null"},
        EncodingCase{"nan_is_null", Json(std::numeric_limits<double>::quiet_NaN()), "null"},
        EncodingCase{"float32_shortest", Json(float32_for_json(12.3F)), "12.3"},
        EncodingCase{"float32_small", Json(float32_for_json(0.1F)), "0.1"},
        EncodingCase{"float32_nan_is_null", Json(float32_for_json(std::numeric_limits<float>::quiet_NaN())), "null"},
        EncodingCase{"double_full_precision", Json(7.999999999068677), "7.999999999068677"},
        EncodingCase{"whole_double", Json(16.0), "16.0"},
        EncodingCase{"u64", Json(std::uint64_t{18446744073709551615ULL}), "18446744073709551615"}),
    [](const auto& test_case) { return std::string(test_case.param.label); });

TEST(JsonEncoding, WideningAFloatDirectlyShowsWhyTheHelperExists) {
    // 12.3F is not exactly 12.3, and as a double it prints all the digits of the difference.
    EXPECT_EQ(encode_json(Json(static_cast<double>(12.3F))), "12.300000190734863");
    // Narrowing the helper's double gives back the same float, so the shorter text loses nothing.
    EXPECT_EQ(static_cast<float>(float32_for_json(12.3F)), 12.3F);
}

}  // namespace
}  // namespace nerova
