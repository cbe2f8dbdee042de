#pragma once
// The page's side of the bridge: the script injected into the private
// origin, the messages it posts, and the answers that settle its calls.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "bridge/bridge.h"

namespace nerova {

// Name of the WebKit message handler the injected script posts to.
inline constexpr const char* kBridgeHandlerName = "nerovaBridge";

// A message past any limit is never parsed into a value: the page could
// otherwise make the window thread recurse, allocate without bound, or look
// up keys for a minute. A call holds a handful of members.
inline constexpr std::size_t kLargestMessageBytes = std::size_t{1} << 20;
inline constexpr std::size_t kDeepestMessageNesting = 64;
inline constexpr std::size_t kMostMessageMembers = 64;

struct PageCall {
    // Random per page load: an answer that outlives its page (a reload while
    // a call runs) must not settle a call of the next page with the same id.
    std::string page;
    std::uint64_t id = 0;
    BridgeCall call;
};
// A call with the right key whose page and id could be read, but not the
// call itself: it is answered with `error` at once.
struct RefusedCall {
    std::string page;
    std::uint64_t id = 0;
    std::string error;
};
struct WrongCallKey {};
// Unreadable, or its page and id cannot be read: dropped without an answer.
struct MalformedMessage {};

using PageMessage = std::variant<PageCall, RefusedCall, WrongCallKey, MalformedMessage>;

// A random per-launch call key (hex).
std::string new_call_key();

// For WebKitGTK: defines window.__nerovaInvoke(command, args) -> Promise,
// carrying `key`; posts to the message handler above, registered with
// replies, and is settled by the reply: the text of answer_message.
std::string page_bridge_script(std::string_view key);

// For WebView2: the same window.__nerovaInvoke, posting through
// chrome.webview and settled by answer_message. It acts only in the top
// frame of a page whose origin is one of `origins`.
std::string webview2_bridge_script(std::string_view key, std::span<const std::string> origins);

// Reads one posted message: {"key","page","id","command","args"} or, for a
// raw byte body, {"key","page","id","command","bytes":true}. The key is
// checked, and the size, nesting and members counted, before any parse;
// never recurses over the message's nesting.
PageMessage parse_page_message(std::string_view text, std::string_view key);

// The failure answer of a refused call.
BridgeAnswer refusal_answer(const RefusedCall& refused);

// The JSON message that settles call `id` of page load `page` with `answer`
// ({"page","id","ok","value"}); empty for NoAnswer.
std::string answer_message(const std::string& page, std::uint64_t id, const BridgeAnswer& answer);

}  // namespace nerova
