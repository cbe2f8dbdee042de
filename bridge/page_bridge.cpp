#include "bridge/page_bridge.h"

#include <array>
#include <random>
#include <vector>

#include "bridge/json_encoding.h"
#include "bridge/message_scan.h"

namespace nerova {
namespace {

// The page-side bridge around its transport: SETUP defines `post` (or
// returns when this page must not have the bridge), ANSWERS wires `settle`
// where answers come apart from the posts.
constexpr std::string_view kScriptFrame = R"JS((function () {
  'use strict';
SETUP
  var key = KEY;
  var page = Array.prototype.map.call(crypto.getRandomValues(new Uint32Array(4)), function (n) {
    return n.toString(16);
  }).join('-');
  var pending = new Map();
  var nextId = 1;
  function invoke(command, args) {
    return new Promise(function (resolve, reject) {
      var id = nextId++;
      var message = { key: key, page: page, id: id, command: String(command) };
      if (args instanceof ArrayBuffer || ArrayBuffer.isView(args)) message.bytes = true;
      else message.args = args === undefined ? {} : args;
      var text;
      try {
        text = JSON.stringify(message);
        // A function or symbol has no JSON form: the call would go without arguments.
        if (!message.bytes && JSON.stringify(message.args) === undefined) {
          throw new TypeError('arguments cannot be sent: ' + typeof message.args);
        }
      } catch (error) { reject(String(error)); return; }
      pending.set(id, { resolve: resolve, reject: reject });
      post(text);
    });
  }
  function settle(forPage, id, ok, value) {
    if (forPage !== page) return;
    var entry = pending.get(id);
    if (!entry) return;
    pending.delete(id);
    if (ok) entry.resolve(value); else entry.reject(value);
  }
  Object.defineProperty(window, '__nerovaInvoke', { value: invoke });
ANSWERS
})();
)JS";

// The handler is looked up once, before any page script could replace it.
// Each post is answered by the host's reply to it: no script is compiled in
// the page per answer, and a message the host drops is answered with
// nothing, which settles no call.
constexpr std::string_view kWebKitSetup = R"JS(  var handlers = window.webkit && window.webkit.messageHandlers;
  var handler = handlers && handlers[HANDLER];
  if (!handler || window.__nerovaInvoke) return;
  var send = handler.postMessage.bind(handler);
  function post(text) {
    send(text).then(function (reply) {
      if (typeof reply !== 'string') return;
      var answer = JSON.parse(reply);
      settle(answer.page, answer.id, answer.ok === true, answer.value);
    });
  })JS";
constexpr std::string_view kWebKitAnswers = "";

// WebView2 adds document scripts to every frame of every origin.
constexpr std::string_view kWebView2Setup = R"JS(  var webview = window.chrome && window.chrome.webview;
  if (!webview || window.top !== window || window.__nerovaInvoke) return;
  if (ORIGINS.indexOf(window.location.origin) < 0) return;
  var post = webview.postMessage.bind(webview);)JS";
constexpr std::string_view kWebView2Answers = R"JS(  webview.addEventListener('message', function (event) {
    var answer = event.data;
    if (answer !== null && typeof answer === 'object') settle(answer.page, answer.id, answer.ok === true, answer.value);
  });)JS";

void replace_marker(std::string& text, std::string_view marker, std::string_view value) {
    text.replace(text.find(marker), marker.size(), value);
}

std::string bridge_script(std::string_view setup, std::string_view answers, std::string_view key) {
    std::string script(kScriptFrame);
    replace_marker(script, "SETUP", setup);
    replace_marker(script, "ANSWERS", answers);
    replace_marker(script, "KEY", Json(std::string(key)).dump());
    return script;
}

// The call the scan found could not be read whole: answered with `error`
// when its page and id could still be found.
PageMessage refuse(MessageHeader header, std::string error) {
    if (!header.page || !header.id) return MalformedMessage{};
    return RefusedCall{std::move(*header.page), *header.id, std::move(error)};
}

}  // namespace

std::string new_call_key() {
    std::random_device device;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string key;
    for (int i = 0; i < 8; ++i) {
        const std::uint32_t word = device();
        for (int shift = 0; shift < 32; shift += 4) key += kHex[(word >> shift) & 0xF];
    }
    return key;
}

std::string page_bridge_script(std::string_view key) {
    std::string setup(kWebKitSetup);
    replace_marker(setup, "HANDLER", Json(kBridgeHandlerName).dump());
    return bridge_script(setup, kWebKitAnswers, key);
}

std::string webview2_bridge_script(std::string_view key, std::span<const std::string> origins) {
    std::string setup(kWebView2Setup);
    replace_marker(setup, "ORIGINS", Json(std::vector<std::string>(origins.begin(), origins.end())).dump());
    return bridge_script(setup, kWebView2Answers, key);
}

PageMessage parse_page_message(std::string_view text, std::string_view key) {
    // Every check before the parse is one pass over the bytes: a message
    // without the key costs the window thread no more than that.
    MessageHeader header = scan_message_header(text);
    if (header.key != key) {
        return header.key || header.whole_object ? PageMessage(WrongCallKey{}) : PageMessage(MalformedMessage{});
    }
    if (text.size() > kLargestMessageBytes) {
        return refuse(std::move(header), "Appel refusé : message de plus de 1 Mio.");
    }
    if (nests_deeper_than(text, kDeepestMessageNesting)) {
        return refuse(std::move(header), "Appel refusé : plus de 64 niveaux d’imbrication.");
    }
    if (has_more_members_than(text, kMostMessageMembers)) {
        return refuse(std::move(header), "Appel refusé : plus de 64 membres.");
    }
    Json message = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (message.is_discarded()) return refuse(std::move(header), "Appel refusé : message JSON invalide.");
    if (!message.is_object()) return MalformedMessage{};
    // The scan takes the first "key"; the parser keeps the last.
    const auto key_it = message.find("key");
    if (key_it == message.end() || !key_it->is_string() || key_it->get_ref<const std::string&>() != key) {
        return WrongCallKey{};
    }
    const auto page_it = message.find("page");
    const auto id_it = message.find("id");
    const auto command_it = message.find("command");
    if (page_it == message.end() || !page_it->is_string() || id_it == message.end() || !id_it->is_number_unsigned()) {
        return MalformedMessage{};
    }
    PageCall call;
    call.page = std::move(page_it->get_ref<std::string&>());
    call.id = id_it->get<std::uint64_t>();
    if (command_it == message.end() || !command_it->is_string()) {
        return RefusedCall{std::move(call.page), call.id, "Appel refusé : commande absente."};
    }
    call.call.command = std::move(command_it->get_ref<std::string&>());
    if (const auto bytes_it = message.find("bytes"); bytes_it != message.end() && *bytes_it == true) {
        call.call.args = BytesPayload{};
    } else if (const auto args_it = message.find("args"); args_it != message.end()) {
        call.call.args = std::move(*args_it);
    } else {
        return RefusedCall{std::move(call.page), call.id, "Appel refusé : arguments absents."};
    }
    return call;
}

BridgeAnswer refusal_answer(const RefusedCall& refused) {
    return {OutcomeKind::Failure, encode_json(Json(refused.error))};
}

std::string answer_message(const std::string& page, std::uint64_t id, const BridgeAnswer& answer) {
    if (answer.kind == OutcomeKind::NoAnswer) return {};
    const bool ok = answer.kind == OutcomeKind::Success;
    // The answer is already compact JSON: it goes in as it is.
    return R"({"page":)" + encode_json(Json(page)) + R"(,"id":)" + std::to_string(id) +
           (ok ? R"(,"ok":true,"value":)" : R"(,"ok":false,"value":)") + answer.json + "}";
}

}  // namespace nerova
