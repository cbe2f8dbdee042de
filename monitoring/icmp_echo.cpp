/*
 * Holds the portable parts of the echo probe: strict address parsing, and the reading of a reply
 * count and status.
 */
#include "monitoring/icmp_echo.h"

namespace nerova {

std::optional<std::array<std::uint8_t, 4>> parse_ipv4(std::string_view text) {
    std::array<std::uint8_t, 4> bytes{};
    for (std::size_t part = 0; part < bytes.size(); ++part) {
        if (part > 0) {
            if (text.empty() || text.front() != '.') return std::nullopt;
            text.remove_prefix(1);
        }
        std::size_t digits = 0;
        unsigned value = 0;
        while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
            value = value * 10 + static_cast<unsigned>(text[digits] - '0');
            // Stopping at the fourth digit keeps value at 999 or less, so it can't overflow before
            // the range check.
            if (++digits > 3) return std::nullopt;
        }
        // "010" could be read as octal by other tools: refused rather than guessed.
        if (digits == 0 || value > 255 || (digits > 1 && text.front() == '0')) return std::nullopt;
        bytes[part] = static_cast<std::uint8_t>(value);
        text.remove_prefix(digits);
    }
    if (!text.empty()) return std::nullopt;
    return bytes;
}

EchoOutcome echo_outcome_of_reply(std::uint32_t replies, std::uint32_t status, std::uint32_t round_trip_ms) {
    if (replies == 0 || status != 0) return {EchoOutcome::Status::NoReply, 0};
    return {EchoOutcome::Status::Reply, round_trip_ms};
}

}  // namespace nerova
