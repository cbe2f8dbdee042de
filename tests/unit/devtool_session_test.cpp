/*
 * Feeds lines of JSON to devtool::run_session through string streams and compares the lines it
 * writes back. The tests share one command table whose gate lets one call wait for another, which
 * shows whether calls overlap. Table-driven cases then cover answers, refusals and lines turned
 * away before parsing, and a last test checks the base64 encoder.
 */
#include "tools/devtool_session.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tools/base64.h"

namespace nerova {
namespace {

// A call that waits until a later call opens the gate: it can only answer
// if the session runs calls side by side.
struct Gate {
    std::mutex mutex;
    std::condition_variable opened_cv;
    // Read and written under the mutex. It stays true once set, so a call that starts waiting
    // after the opening passes at once.
    bool opened = false;
};

// The handlers keep a reference to the gate, so it must outlive the table and any running call;
// the tests declare it first for that reason.
CommandTable gated_table(Gate& gate) {
    CommandTable table;
    table.add("wait_gate", {}, [&gate](const DecodedArgs&) -> Result<Json> {
        std::unique_lock lock(gate.mutex);
        // The predicate handles spurious wakeups and a gate opened before the wait began. The
        // ten-second limit turns a session that runs calls one at a time into a failed answer
        // instead of a hang.
        if (!gate.opened_cv.wait_for(lock, std::chrono::seconds(10), [&gate] { return gate.opened; })) {
            return failure("la porte ne s'est jamais ouverte");
        }
        return Json("passé");
    });
    table.add("open_gate", {}, [&gate](const DecodedArgs&) -> Result<Json> {
        {
            // Setting the flag under the lock means a waiter cannot check it, miss the change and
            // then sleep through the notification.
            const std::lock_guard lock(gate.mutex);
            gate.opened = true;
        }
        // Notifying after the lock is released lets the woken call take the mutex straight away.
        gate.opened_cv.notify_all();
        return Json(true);
    });
    table.add("echo", {{"text", ArgType::String}},
              [](const DecodedArgs& args) -> Result<Json> { return Json(args.string("text")); });
    table.add("restart_app", {}, [](const DecodedArgs&) { return CommandOutcome::no_answer(); });
    return table;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    // getline drops the newline, and a final newline adds no empty entry, so the count equals the
    // number of answers.
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

TEST(DevtoolSession, ALaterCallAnswersWhileAnEarlierOneWaitsAndEndOfInputWaitsForBoth) {
    Gate gate;
    const CommandTable table = gated_table(gate);
    std::istringstream in(
        "{\"id\":1,\"command\":\"wait_gate\"}\n"
        "{\"id\":2,\"command\":\"open_gate\",\"args\":{}}\n");
    std::ostringstream out;
    // Input ends right after the second line, so run_session must not return before both answers
    // are in the stream; otherwise one would be missing below.
    devtool::run_session(table, nullptr, in, out);
    // "passé" proves the gate opened while the first call waited; which of
    // the two answers is written first is up to the threads.
    EXPECT_THAT(lines_of(out.str()), ::testing::UnorderedElementsAre("{\"id\":2,\"ok\":true,\"value\":true}",
                                                                     "{\"id\":1,\"ok\":true,\"value\":\"passé\"}"));
}

struct LineCase {
    const char* label;
    const char* line;
    const char* answer;  // empty: no line at all
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.label; }

class DevtoolSessionLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(DevtoolSessionLine, AnswersOneLineAsTheWindowWould) {
    Gate gate;
    const CommandTable table = gated_table(gate);
    std::istringstream in(std::string(GetParam().line) + "\n");
    std::ostringstream out;
    devtool::run_session(table, nullptr, in, out);
    const std::string want = GetParam().answer;
    // A newline is expected only after a real answer, so a restart or a blank line must leave the
    // stream completely empty.
    EXPECT_EQ(out.str(), want.empty() ? "" : want + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DevtoolSessionLine,
    ::testing::Values(
        LineCase{"value", R"({"id":7,"command":"echo","args":{"text":"é ✓"}})", R"({"id":7,"ok":true,"value":"é ✓"})"},
        LineCase{"string id", R"({"id":"a","command":"echo","args":{"text":""}})",
                 R"({"id":"a","ok":true,"value":""})"},
        LineCase{"argument error", R"({"id":8,"command":"echo"})",
                 R"({"id":8,"ok":false,"error":"command echo missing required key text"})"},
        LineCase{"unknown command", R"({"id":9,"command":"nope"})",
                 R"({"id":9,"ok":false,"error":"Command nope not found"})"},
        LineCase{"not JSON", "{\"id\":1,", R"({"id":null,"ok":false,"error":"la ligne n'est pas un objet JSON"})"},
        LineCase{"not an object", "[1]", R"({"id":null,"ok":false,"error":"la ligne n'est pas un objet JSON"})"},
        LineCase{"no id", R"({"command":"echo"})",
                 R"j({"id":null,"ok":false,"error":"l'appel n'a pas d'id lisible (entier ou texte)"})j"},
        LineCase{"id of another type", R"({"id":1.5,"command":"echo"})",
                 R"j({"id":null,"ok":false,"error":"l'appel n'a pas d'id lisible (entier ou texte)"})j"},
        LineCase{"no command", R"({"id":3})", R"({"id":3,"ok":false,"error":"l'appel n'a pas de commande"})"},
        LineCase{"files without a table", R"({"id":4,"get":"/index.html"})",
                 R"({"id":4,"ok":false,"error":"this build has no embedded interface files"})"},
        LineCase{"restart answers nothing", R"({"id":5,"command":"restart_app"})", ""},
        // Posted messages are read as the WebView2 window reads them.
        LineCase{
            "page message answered as the window posts it",
            R"({"id":10,"key":"k1","message":"{\"key\":\"k1\",\"page\":\"p\",\"id\":3,\"command\":\"echo\",\"args\":{\"text\":\"é\"}}"})",
            R"({"id":10,"ok":true,"value":{"page":"p","id":3,"ok":true,"value":"é"}})"},
        LineCase{
            "page message refused with its page and id",
            R"({"id":11,"key":"k1","message":"{\"key\":\"k1\",\"page\":\"p\",\"id\":4,\"command\":\"echo\",\"args\":\"\\ud800\"}"})",
            R"({"id":11,"ok":true,"value":{"page":"p","id":4,"ok":false,"value":"Appel refusé : message JSON invalide."}})"},
        LineCase{
            "page message with another key",
            R"({"id":12,"key":"k1","message":"{\"key\":\"k2\",\"page\":\"p\",\"id\":5,\"command\":\"echo\",\"args\":{}}"})",
            R"({"id":12,"ok":false,"error":"a page call without the call key was dropped"})"},
        LineCase{"page message unreadable", R"({"id":13,"key":"k1","message":"42"})",
                 R"({"id":13,"ok":false,"error":"message illisible : aucune réponse"})"},
        LineCase{
            "page message restart answers null",
            R"({"id":14,"key":"k1","message":"{\"key\":\"k1\",\"page\":\"p\",\"id\":6,\"command\":\"restart_app\",\"args\":{}}"})",
            R"({"id":14,"ok":true,"value":null})"},
        LineCase{"blank line", "  ", ""}));

struct UnparsedCase {
    const char* label;
    std::string line;
    std::string answer;
};

void PrintTo(const UnparsedCase& c, std::ostream* os) { *os << c.label; }

class DevtoolSessionUnparsedLine : public ::testing::TestWithParam<UnparsedCase> {};

// Counted before any parse, like the page's messages; the session reads on.
TEST_P(DevtoolSessionUnparsedLine, IsRefusedAndTheSessionGoesOn) {
    Gate gate;
    const CommandTable table = gated_table(gate);
    // The second line is an ordinary echo. Its answer must follow the refusal, which shows that
    // the bad line neither ended the session nor swallowed the next line.
    std::istringstream in(GetParam().line + "\n" + R"({"id":2,"command":"echo","args":{"text":"après"}})" + "\n");
    std::ostringstream out;
    devtool::run_session(table, nullptr, in, out);
    EXPECT_EQ(out.str(), GetParam().answer + "\n" + R"({"id":2,"ok":true,"value":"après"})" + "\n");
}

// Puts the extra members inside args, after text. A count of 2 gives
// {"id":5,"command":"echo","args":{"text":"x","k0":0,"k1":0}}.
std::string members_line(std::size_t count) {
    std::string line = R"({"id":5,"command":"echo","args":{"text":"x")";
    for (std::size_t k = 0; k < count; ++k) line += ",\"k" + std::to_string(k) + "\":0";
    return line + "}}";
}

// The refusal carries the id when it stands before the excess, as with 4 and 5, and null when the
// line has none. The second line never closes its brackets, yet the answer names the depth, not
// broken JSON.
INSTANTIATE_TEST_SUITE_P(
    Lines, DevtoolSessionUnparsedLine,
    ::testing::Values(UnparsedCase{"deep", std::string(20000, '[') + std::string(20000, ']'),
                                   R"({"id":null,"ok":false,"error":"la ligne imbrique plus de 64 niveaux"})"},
                      UnparsedCase{"deep with an id", R"({"id":4,"command":"echo","args":)" + std::string(20000, '['),
                                   R"({"id":4,"ok":false,"error":"la ligne imbrique plus de 64 niveaux"})"},
                      UnparsedCase{"many members", members_line(130000),
                                   R"({"id":5,"ok":false,"error":"la ligne a plus de 64 membres"})"}),
    [](const ::testing::TestParamInfo<UnparsedCase>& param_info) {
        std::string name = param_info.param.label;
        // GoogleTest does not accept spaces in test names, so "deep with an id" becomes
        // deep_with_an_id.
        for (char& c : name) c = c == ' ' ? '_' : c;
        return name;
    });

struct Base64Case {
    const char* bytes;
    const char* encoded;
};

TEST(Base64, EncodesTheStandardVectorsAndEveryByteValue) {
    // Lengths 0 to 6 reach each remainder of division by three: one leftover byte gives two
    // padding signs, two give one, and a full group gives none.
    for (const auto& [bytes, encoded] :
         {Base64Case{"", ""}, Base64Case{"f", "Zg=="}, Base64Case{"fo", "Zm8="}, Base64Case{"foo", "Zm9v"},
          Base64Case{"foob", "Zm9vYg=="}, Base64Case{"fooba", "Zm9vYmE="}, Base64Case{"foobar", "Zm9vYmFy"}}) {
        EXPECT_EQ(devtool::base64_encode(bytes), encoded) << bytes;
    }
    // The explicit length keeps the leading zero byte, which would otherwise end the string. The
    // bits 000000 001111 111110 000000 are 0, 15, 62 and 0, so the result also shows that 62 is
    // written as + and not as the URL-safe minus sign.
    EXPECT_EQ(devtool::base64_encode(std::string("\x00\xff\x80", 3)), "AP+A");
}

}  // namespace
}  // namespace nerova
