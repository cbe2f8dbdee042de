#include "bridge/page_bridge.h"

#include <optional>
#include <random>

#include "bridge/json_encoding.h"

namespace nerova {
namespace {

// The page-side bridge around its transport: SETUP defines `post` (or
// returns when this page must not have the bridge), ANSWERS wires `settle`.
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
      try { text = JSON.stringify(message); } catch (error) { reject(String(error)); return; }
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

// The handler is looked up once, before any page script could replace it;
// settle is not writable so a page cannot intercept answers by accident.
constexpr std::string_view kWebKitSetup = R"JS(  var handlers = window.webkit && window.webkit.messageHandlers;
  var handler = handlers && handlers[HANDLER];
  if (!handler || window.__nerovaInvoke) return;
  var post = handler.postMessage.bind(handler);)JS";
constexpr std::string_view kWebKitAnswers =
    R"JS(  Object.defineProperty(window, '__nerovaSettle', { value: settle });)JS";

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

// What the message says about itself at its top level, read without
// building a value and without recursion.
class MessageHead {
public:
    explicit MessageHead(bool stop_when_addressed) : stop_when_addressed_(stop_when_addressed) {}

    std::optional<std::string> call_key, page;
    std::optional<std::uint64_t> id;
    bool object = false;
    bool too_deep = false;
    bool broken = false;

    bool null() { return scalar(); }
    bool boolean(bool) { return scalar(); }
    bool number_integer(Json::number_integer_t) { return scalar(); }
    bool number_unsigned(Json::number_unsigned_t value) {
        if (depth_ == 1 && field_ == "id") id = value;
        return scalar();
    }
    bool number_float(Json::number_float_t, const Json::string_t&) { return scalar(); }
    bool string(Json::string_t& value) {
        if (depth_ == 1 && field_ == "key") call_key = value;
        if (depth_ == 1 && field_ == "page") page = value;
        return scalar();
    }
    bool binary(Json::binary_t&) { return scalar(); }
    bool start_object(std::size_t) {
        if (depth_ == 0) object = true;
        return enter();
    }
    bool start_array(std::size_t) { return enter(); }
    bool end_object() { return leave(); }
    bool end_array() { return leave(); }
    bool key(Json::string_t& name) {
        if (depth_ == 1) field_ = name;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        broken = true;
        return false;
    }

private:
    bool enter() {
        if (depth_ == 1) field_.clear();  // a nested value is never the key, page or id
        if (++depth_ > kDeepestMessageNesting) {
            too_deep = true;
            return false;
        }
        return true;
    }
    bool leave() {
        --depth_;
        return true;
    }
    bool scalar() {
        if (depth_ == 1) field_.clear();
        return !(stop_when_addressed_ && call_key && page && id);
    }

    bool stop_when_addressed_;
    std::size_t depth_ = 0;
    std::string field_;
};

PageMessage read_call(std::string_view text, std::string page, std::uint64_t id) {
    Json message = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    const auto refuse = [&](const char* error) { return RefusedCall{std::move(page), id, error}; };
    if (!message.is_object()) return refuse("Appel refusé : message JSON invalide.");
    const auto command_it = message.find("command");
    if (command_it == message.end() || !command_it->is_string()) return refuse("Appel refusé : commande absente.");
    PageCall call;
    call.call.command = command_it->get<std::string>();
    if (const auto bytes_it = message.find("bytes"); bytes_it != message.end() && *bytes_it == true) {
        call.call.args = BytesPayload{};
    } else if (const auto args_it = message.find("args"); args_it != message.end()) {
        call.call.args = std::move(*args_it);
    } else {
        return refuse("Appel refusé : arguments absents.");
    }
    call.page = std::move(page);
    call.id = id;
    return call;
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
    const bool too_large = text.size() > kLargestMessageBytes;
    MessageHead head(/*stop_when_addressed=*/too_large);
    const bool complete = Json::sax_parse(text, &head) && !too_large;
    if (!head.object) return MalformedMessage{};
    if (head.call_key ? *head.call_key != key : complete) return WrongCallKey{};
    if (!head.call_key || !head.page || !head.id) return MalformedMessage{};
    const auto refuse = [&](const char* error) { return RefusedCall{std::move(*head.page), *head.id, error}; };
    if (too_large) return refuse("Appel refusé : message de plus de 1 Mio.");
    if (head.too_deep) return refuse("Appel refusé : plus de 64 niveaux d’imbrication.");
    if (head.broken) return refuse("Appel refusé : message JSON invalide.");
    return read_call(text, std::move(*head.page), *head.id);
}

BridgeAnswer refusal_answer(const RefusedCall& refused) {
    return {OutcomeKind::Failure, encode_json(Json(refused.error))};
}

std::string settle_script(const std::string& page, std::uint64_t id, const BridgeAnswer& answer) {
    if (answer.kind == OutcomeKind::NoAnswer) return {};
    const bool ok = answer.kind == OutcomeKind::Success;
    // The answer is compact JSON, which is also a valid script expression.
    return "window.__nerovaSettle(" + Json(page).dump() + "," + std::to_string(id) + (ok ? ",true," : ",false,") +
           answer.json + ");";
}

std::string answer_message(const std::string& page, std::uint64_t id, const BridgeAnswer& answer) {
    if (answer.kind == OutcomeKind::NoAnswer) return {};
    const bool ok = answer.kind == OutcomeKind::Success;
    // The answer is already compact JSON: it goes in as it is.
    return R"({"page":)" + encode_json(Json(page)) + R"(,"id":)" + std::to_string(id) +
           (ok ? R"(,"ok":true,"value":)" : R"(,"ok":false,"value":)") + answer.json + "}";
}

}  // namespace nerova
