/*
 * Cleans a probe's raw output into a display name, with a fallback when only white space remains.
 */
#include "monitoring/probe_rules.h"

#include "base/unicode_text.h"

namespace nerova {

std::string adapter_name_or_fallback(const std::string& printed) {
    std::string name = trim_unicode_whitespace(lossy_text(printed));
    return name.empty() ? std::string(kGpuFallbackName) : name;
}

}  // namespace nerova
