#pragma once
// Links on Linux: GIO's default handler for the scheme, through the desktop
// portal when the program runs sandboxed (gio_link_opener_linux.cpp).

#include <string>

#include "integration/link_opener.h"

namespace nerova {

class GioLinkOpener final : public LinkOpener {
public:
    explicit GioLinkOpener(std::string allowed_prefix) : allowed_prefix_(std::move(allowed_prefix)) {}
    Result<void> open(const std::string& url) override;

private:
    std::string allowed_prefix_;
};

}  // namespace nerova
