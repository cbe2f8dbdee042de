/*
 * Checks the words, parses the optional JSON, sends one call through dispatch and turns its
 * outcome into a line and an exit code.
 */
#include "tools/devtool_call.h"

#include "bridge/bridge.h"

namespace nerova::devtool {

int call(const CommandTable& table, const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty() || args.size() > 2) {
        err << "usage: nerova_devtool call COMMAND [JSON]\n";
        return 2;
    }
    Json arguments = Json::object();
    if (args.size() == 2) {
        // With exceptions off, a parse error comes back as a discarded value, so bad JSON ends
        // here and never reaches dispatch.
        arguments = Json::parse(args[1], nullptr, false);
        if (arguments.is_discarded()) {
            err << "nerova_devtool: the arguments are not valid JSON\n";
            return 2;
        }
    }
    BridgeAnswer answer = dispatch(table, {args[0], std::move(arguments)});
    switch (answer.kind) {
        case OutcomeKind::Success: out << answer.json << '\n'; return 0;
        case OutcomeKind::Failure: out << answer.json << '\n'; return 1;
        case OutcomeKind::NoAnswer: break;
    }
    err << "nerova_devtool: the command sends no answer\n";
    return 0;
}

}  // namespace nerova::devtool
