/*
 * Words the failures of a call whose command or arguments do not fit the command table. The
 * functions keep no state and only build text. A type mismatch goes through describe_received,
 * which names the JSON value that came, and wrong_type_text sets that name beside the expected
 * type.
 */
#include "bridge/argument_errors.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace nerova {
namespace {

// Floating point numbers are named in plain decimal, shortest form, always
// with a decimal point: 2.0, 0.5, -0.0.
std::string decimal_text(double value) {
    // Handled before the formatting: to_chars writes letters for these, and the missing point
    // would then turn them into "nan.0" or "inf.0".
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // Fixed notation is long at the extremes: 309 digits for the largest double, and under 330
    // characters for the smallest ones with their sign. 400 holds them all, which is why the error
    // code of to_chars is not looked at.
    char buffer[400];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string text(buffer, written.ptr);
    // The shortest form of 2.0 is "2", which would read as an integer.
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
}

// A received string is quoted with its quotes, backslashes and control
// characters escaped, so the text stays on one line.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    // Unsigned matters: where char is signed, the bytes of accented letters would be negative,
    // pass the test below 0x20 and be escaped instead of copied.
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\0': out += "\\0"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    char code[16];
                    std::snprintf(code, sizeof code, "\\u{%x}", static_cast<unsigned>(c));
                    out += code;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
    return out;
}

}  // namespace

std::string describe_received(const Json& received) {
    switch (received.type()) {
        case Json::value_t::null: return "unit value";
        case Json::value_t::boolean: return std::string("boolean `") + (received.get<bool>() ? "true" : "false") + "`";
        // Signed and unsigned are read separately, so an unsigned value above the signed 64-bit
        // maximum is not shown as negative.
        case Json::value_t::number_integer: return "integer `" + std::to_string(received.get<std::int64_t>()) + "`";
        case Json::value_t::number_unsigned: return "integer `" + std::to_string(received.get<std::uint64_t>()) + "`";
        case Json::value_t::number_float: return "floating point `" + decimal_text(received.get<double>()) + "`";
        case Json::value_t::string: return "string " + quoted(received.get_ref<const std::string&>());
        case Json::value_t::array: return "sequence";
        case Json::value_t::object: return "map";
        case Json::value_t::binary: return "byte array";
        case Json::value_t::discarded: break;
    }
    return "unit value";
}

std::string command_not_found_text(std::string_view command) {
    return "Command " + std::string(command) + " not found";
}

std::string missing_key_text(std::string_view command, std::string_view key) {
    return "command " + std::string(command) + " missing required key " + std::string(key);
}

std::string bytes_payload_text(std::string_view command, std::string_view key) {
    return "command " + std::string(command) + " expected a value for key " + std::string(key) +
           " but the IPC call used a bytes payload";
}

// A 5 sent for a boolean key `k` of command `c` gives: invalid args `k` for command `c`: invalid
// type: integer `5`, expected a boolean. Types other than Boolean and Array are worded as a
// string, so a new ArgType needs its own branch here.
std::string wrong_type_text(std::string_view command, std::string_view key, const Json& received, ArgType expected) {
    return "invalid args `" + std::string(key) + "` for command `" + std::string(command) +
           "`: invalid type: " + describe_received(received) + ", expected " +
           (expected == ArgType::Boolean ? "a boolean"
            : expected == ArgType::Array ? "a sequence"
                                         : "a string");
}

}  // namespace nerova
