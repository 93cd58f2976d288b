/*
 * Drives the bridge from message text to answer: the run key, the message's shape, the permission
 * check, then a plugin or a built-in group. The fixture wires a Bridge to a recording permission
 * check and a recording plugin, so a test can see what was asked, what was reached and what came
 * back. Each call goes through BridgeTest::call, which collects the answer in an Answer. The last
 * two tests need no fixture and cover the parsing of command names and the making of run keys.
 */
#include "platform/bridge.hpp"

#include <gtest/gtest.h>

#include "answer.hpp"
#include "support/fake_app.hpp"

namespace quorvel::platform {
namespace {

using testing::Answer;
using testing::FakeApp;

// add_window takes no label here; the window it adds answers to "main", the label the fixture
// passes by default.
std::shared_ptr<FakeApp> with_main_window() {
  auto app = FakeApp::create();
  app->add_window();
  return app;
}

// Two rows of the refusal table spell this key out in raw JSON, so a change here must be made
// there too.
constexpr const char* kKey = "run-key-0123";
constexpr const char* kLocal = "quorvel://localhost";

// A plugin that records its calls and answers with its arguments.
class EchoPlugin : public Plugin {
 public:
  std::string_view name() const override { return "echo"; }
  void invoke(App&, const Invocation& call, Reply reply) override {
    // Recorded before the branches below, so a call that throws or never answers still counts as
    // having reached the plugin.
    calls.push_back(call);
    if (call.command == "throw") throw std::runtime_error("boom");
    if (call.command == "drop") return;  // never answers
    if (call.command == "twice") {
      reply.resolve(1);
      reply.resolve(2);
      return;
    }
    // Handing the arguments back lets a test compare the whole path in and out with one value.
    reply.resolve(call.args);
  }
  std::vector<Invocation> calls;
};

// The permission table stand-in: allows "plugin:echo|…" and "plugin:window|title" from the local
// origin in "main", and records what it was asked.
struct RecordingCheck {
  std::vector<std::string> origins;
  // The returned function holds a pointer to this object, so the object must stay in place for as
  // long as a bridge uses the check.
  AccessCheck fn() {
    return [this](std::string_view command, std::string_view label, std::string_view origin) {
      // Copied into a string, because the view is only good during the call, and noted before the
      // decision, so refused calls are listed as well.
      origins.emplace_back(origin);
      config::AccessDecision decision;
      std::string name(command);
      // menu|new and missing|x have nothing behind them but are listed on purpose: they must pass
      // this check to reach the later errors about a missing implementation or plugin.
      bool known = name.rfind("plugin:echo|", 0) == 0 || name == "plugin:window|title" ||
                   name == "plugin:window|inner_size" || name == "plugin:menu|new" ||
                   name == "plugin:missing|x" || name == "plugin:app|name";
      decision.allowed = known && label == "main" && origin == kLocal;
      // Only this one command gets a scope, which shows that the number travels from the decision
      // into the Invocation.
      if (decision.allowed && name == "plugin:echo|scoped") decision.scope = 1;
      if (!decision.allowed) decision.refusal = name + " not allowed by ACL";
      return decision;
    };
  }
};

// Builds a well-formed message whose defaults all pass, so a test names only the part it wants to
// differ. The default url has the same origin as kLocal.
std::string message(const std::string& cmd, const nlohmann::json& args = nlohmann::json::object(),
                    const std::string& key = kKey,
                    const std::string& url = "quorvel://localhost/index.html") {
  return nlohmann::json{{"key", key}, {"cmd", cmd}, {"args", args}, {"url", url}}.dump();
}

// The order of the members matters. The bridge takes check.fn() in its constructor and the plugin
// right after, so both are declared before it; they are also destroyed after it.
class BridgeTest : public ::testing::Test {
 protected:
  BridgeTest() : bridge(kKey, check.fn()) { bridge.add_plugin(plugin); }
  Answer call(const std::string& text, const std::string& origin = kLocal,
              const std::string& label = "main") {
    // The reply's callbacks write into this local, so the bridge has to answer before handle
    // returns. An answer given later would reach an object that is gone.
    Answer answer;
    bridge.handle(*app, text, origin, label, answer.reply());
    return answer;
  }
  std::shared_ptr<FakeApp> app = with_main_window();
  RecordingCheck check;
  EchoPlugin plugin;
  Bridge bridge;
};

TEST_F(BridgeTest, AllowedCallReachesThePluginWithItsArgumentsLabelAndScope) {
  auto answer = call(message("plugin:echo|scoped", {{"url", "https://example.com"}}));
  ASSERT_TRUE(answer.resolved) << answer.error;
  EXPECT_EQ(answer.value, (nlohmann::json{{"url", "https://example.com"}}));
  ASSERT_EQ(plugin.calls.size(), 1u);
  EXPECT_EQ(plugin.calls[0].plugin, "echo");
  EXPECT_EQ(plugin.calls[0].command, "scoped");
  EXPECT_EQ(plugin.calls[0].window_label, "main");
  EXPECT_EQ(plugin.calls[0].scope, 1);
}

TEST_F(BridgeTest, RefusalsNeverReachAPlugin) {
  struct Case {
    const char* what;
    std::string text;
    std::string origin;
    std::string label;
    std::string error;
  };
  // Each row spoils one thing and leaves the rest valid, so its error text points at the step that
  // refused it. Some rows write raw JSON because message() cannot leave the command out.
  const std::vector<Case> cases = {
      {"wrong key", message("plugin:echo|a", {}, "other-key"), kLocal, "main",
       "bridge call without this run's key"},
      {"empty key", message("plugin:echo|a", {}, ""), kLocal, "main", "bridge call without this run's key"},
      {"other origin", message("plugin:echo|a"), "https://evil.example", "main",
       "plugin:echo|a not allowed by ACL"},
      {"document of another origin", message("plugin:echo|a", {}, kKey, "https://evil.example/x"), kLocal,
       "main", "plugin:echo|a not allowed by ACL"},
      {"other window", message("plugin:echo|a"), kLocal, "second", "plugin:echo|a not allowed by ACL"},
      {"not in the table", message("plugin:process|exit"), kLocal, "main",
       "plugin:process|exit not allowed by ACL"},
      {"not json", "{", kLocal, "main", "malformed bridge message"},
      {"not an object", "[1,2]", kLocal, "main", "malformed bridge message"},
      {"no command", R"({"key":"run-key-0123"})", kLocal, "main", "malformed bridge message"},
      {"arguments not an object", R"({"key":"run-key-0123","cmd":"plugin:echo|a","args":[1]})", kLocal,
       "main", "bridge arguments must be an object"},
      {"not a bridge command", message("echo|a"), kLocal, "main", "echo|a is not a bridge command"},
  };
  for (const auto& c : cases) {
    auto answer = call(c.text, c.origin, c.label);
    EXPECT_TRUE(answer.rejected) << c.what;
    EXPECT_EQ(answer.error, c.error) << c.what;
  }
  // gtest builds a new fixture for each test, so this list covers exactly the calls of the table
  // above.
  EXPECT_TRUE(plugin.calls.empty());
}

TEST_F(BridgeTest, TheOriginTestedIsTheWebViewsNotTheMessages) {
  (void)call(message("plugin:echo|a", {}, kKey, "quorvel://localhost/other"), kLocal);
  (void)call(message("plugin:echo|a", {}, kKey, "https://evil.example/"), kLocal);
  // Both calls come from a web view at kLocal and differ only in the url inside the message. The
  // check is asked both times, with an empty origin for the second.
  ASSERT_EQ(check.origins.size(), 2u);
  EXPECT_EQ(check.origins[0], kLocal);
  EXPECT_EQ(check.origins[1], "");  // a document of another origin gets nothing
}

TEST_F(BridgeTest, EveryCallIsAnsweredExactlyOnce) {
  auto thrown = call(message("plugin:echo|throw"));
  // The exception must not escape handle: its text becomes the end of the error.
  EXPECT_EQ(thrown.error, "plugin:echo|throw failed: boom");
  auto dropped = call(message("plugin:echo|drop"));
  EXPECT_EQ(dropped.error, "plugin:echo|drop gave no answer");
  auto twice = call(message("plugin:echo|twice"));
  EXPECT_EQ(twice.answers, 1);
  // The first answer wins: the plugin resolves with 1, then 2, and the 2 is dropped.
  EXPECT_EQ(twice.value, 1);
  for (const auto* a : {&thrown, &dropped, &twice}) EXPECT_EQ(a->answers, 1);
}

TEST_F(BridgeTest, AllowedCommandsWithoutAnImplementationAnswerAnErrorNamingThem) {
  // The two errors differ: menu is a group the program knows by name but does not implement, while
  // missing is taken for a plugin and not found.
  auto menu = call(message("plugin:menu|new"));
  EXPECT_EQ(menu.error, "plugin:menu|new is not implemented by this program");
  auto missing = call(message("plugin:missing|x"));
  EXPECT_EQ(missing.error, "plugin:missing|x is not available in this program: no plugin named missing");
}

TEST_F(BridgeTest, BuiltInGroupsAnswerWithoutAPlugin) {
  // The fixture registers only "echo", so neither answer can come from a plugin. Both commands
  // still pass the permission check first.
  EXPECT_EQ(call(message("plugin:window|title")).value, "Quorvel");
  EXPECT_EQ(call(message("plugin:app|name")).value, "Quorvel");
}

TEST(BridgeParsing, CommandNames) {
  struct Case {
    std::string name;
    bool ok;
    std::string plugin, command;
  };
  // A name needs the "plugin:" prefix, then two non-empty halves around exactly one bar. A hyphen
  // is allowed in the plugin half.
  for (const auto& c : std::vector<Case>{{"plugin:updater|check", true, "updater", "check"},
                                         {"plugin:window-state|filename", true, "window-state", "filename"},
                                         {"plugin:|check", false, "", ""},
                                         {"plugin:updater|", false, "", ""},
                                         {"plugin:updater", false, "", ""},
                                         {"plugin:a|b|c", false, "", ""},
                                         {"updater|check", false, "", ""}}) {
    auto split = split_command(c.name);
    EXPECT_EQ(split.ok(), c.ok) << c.name;
    // The value is read only after a successful split; the failing rows leave their expected
    // halves empty.
    if (split.ok()) {
      EXPECT_EQ(split.value().plugin, c.plugin);
      EXPECT_EQ(split.value().command, c.command);
    }
  }
}

TEST(BridgeParsing, RunKeysAreFreshAndLong) {
  // Comparing two keys catches a constant one. It does not measure how random they are.
  auto a = make_run_key(), b = make_run_key();
  EXPECT_EQ(a.size(), 64u);
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace quorvel::platform
