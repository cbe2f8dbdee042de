#pragma once
// Links on Windows: the default browser through rundll32.exe
// url.dll,FileProtocolHandler, started by the runner.

#include <string>

#include "base/hidden_command_runner.h"
#include "integration/link_opener.h"

namespace nerova {

class Rundll32LinkOpener final : public LinkOpener {
public:
    Rundll32LinkOpener(HiddenCommandRunner& runner, std::string allowed_prefix)
        : runner_(runner), allowed_prefix_(std::move(allowed_prefix)) {}
    Result<void> open(const std::string& url) override;

private:
    HiddenCommandRunner& runner_;
    std::string allowed_prefix_;
};

}  // namespace nerova
