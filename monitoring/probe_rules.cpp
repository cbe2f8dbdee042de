#include "monitoring/probe_rules.h"

#include "base/unicode_text.h"

namespace nerova {

std::string gpu_name_from(const CaptureResult& query) {
    if (!query.ok()) return kGpuFallbackName;
    std::string name = trim_unicode_whitespace(lossy_text(query.value().stdout_bytes));
    return name.empty() ? std::string(kGpuFallbackName) : name;
}

std::optional<std::uint32_t> parse_unsigned32(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > UINT32_MAX) return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

std::optional<std::uint32_t> latency_from(const CaptureResult& query) {
    if (!query.ok() || query.value().exit_code != 0) return std::nullopt;
    return parse_unsigned32(trim_unicode_whitespace(lossy_text(query.value().stdout_bytes)));
}

}  // namespace nerova
