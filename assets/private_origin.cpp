#include "assets/private_origin.h"

namespace nerova {

bool within_origin(std::string_view address, std::string_view origin) {
    if (origin.empty() || !address.starts_with(origin)) return false;
    const std::string_view rest = address.substr(origin.size());
    return rest.empty() || rest.front() == '/';
}

}  // namespace nerova
