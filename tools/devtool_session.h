#pragma once
// `nerova_devtool session`: one long-lived host that answers calls read one
// per line, on the window's call pool, so a slow call never holds back a
// later one. Answers come out in the order they finish, matched by id.

#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>

#include "assets/asset_table.h"
#include "bridge/bridge.h"
#include "bridge/command_table.h"

namespace nerova::devtool {

// {"id":N,"command":"…","args":{…}}; args omitted = {}; "bytes":true stands
// for a raw byte body, as the page may send.
struct SessionCall {
    Json id;
    BridgeCall call;
};
// {"id":N,"get":"/path"}: one request to the private origin's handler.
struct SessionGet {
    Json id;
    std::string path;
};
// {"id":N,"message":"…","key":"…"}: a message as the page posted it to the
// WebView2 window, read as that window reads it with this launch key.
struct SessionPageMessage {
    Json id;
    std::string text;
    std::string key;
};
// A line that is not a call; `id` is null unless the line had a readable one.
struct SessionRefusal {
    Json id;
    std::string error;
};

using SessionLine = std::variant<SessionCall, SessionGet, SessionPageMessage, SessionRefusal>;

// Nesting and members are counted before the line is parsed, as for the
// page's messages.
SessionLine parse_session_line(std::string_view line);

// {"id":…,"ok":true,"value":…} or {"id":…,"ok":false,"error":"…"}; empty for
// a call that sends no answer (restart).
std::string session_answer_line(const Json& id, const BridgeAnswer& answer);

// {"id":…,"ok":true,"value":…}: `message` is the window's answer message
// (spliced in), or null when it sends none.
std::string page_answer_line(const Json& id, const std::string& message);

// Reads lines from `in` until its end, then waits for the calls in flight.
// Each answer is written whole on `out`. Without `assets`, file requests are
// refused.
void run_session(const CommandTable& table, const AssetTable* assets, std::istream& in, std::ostream& out);

}  // namespace nerova::devtool
