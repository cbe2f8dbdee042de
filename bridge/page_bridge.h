#pragma once
// The page's side of the bridge: the script injected into the private
// origin, the messages it posts, and the scripts that settle its calls.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "bridge/bridge.h"

namespace nerova {

// Name of the web view's message handler the injected script posts to.
inline constexpr const char* kBridgeHandlerName = "nerovaBridge";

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
struct MalformedMessage {};

using PageMessage = std::variant<PageCall, RefusedCall, WrongCallKey, MalformedMessage>;

// Past these a message is refused unread: parsing it could exhaust the
// window thread's stack or memory.
inline constexpr std::size_t kLargestMessageBytes = std::size_t{1} << 20;
inline constexpr std::size_t kDeepestMessageNesting = 64;

// A random per-launch call key (hex).
std::string new_call_key();

// Defines window.__nerovaInvoke(command, args) -> Promise, carrying `key`.
std::string page_bridge_script(std::string_view key);

// Reads one posted message: {"key","page","id","command","args"} or, for a
// raw byte body, {"key","page","id","command","bytes":true}. Never recurses
// over the message's nesting.
PageMessage parse_page_message(std::string_view text, std::string_view key);

// The failure answer of a refused call.
BridgeAnswer refusal_answer(const RefusedCall& refused);

// The script that settles call `id` of page load `page` with `answer`;
// empty for NoAnswer.
std::string settle_script(const std::string& page, std::uint64_t id, const BridgeAnswer& answer);

}  // namespace nerova
