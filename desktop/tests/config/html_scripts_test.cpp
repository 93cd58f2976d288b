// The generator hashes the inline scripts of each HTML file for its content-security policy.
#include "html_scripts.hpp"

#include <gtest/gtest.h>

namespace quorvel::tools {
namespace {

// A src attribute rules a script out even without a value, while data-src does not. Quoted
// attribute values are skipped whole, so the ">" in "a>b" does not end the tag.
TEST(InlineScripts, OnlyScriptElementsWithoutSrc) {
  const struct {
    std::string_view html;
    // The text is kept byte for byte, line breaks included, because a hash of trimmed text would
    // not match the browser's.
    std::vector<std::string> scripts;
  } cases[] = {
      {R"(<script type="module" crossorigin src="/assets/index-1.js"></script>)", {}},
      {"<script>a()</script>", {"a()"}},
      {"<SCRIPT type=module>\n b() \n</SCRIPT >", {"\n b() \n"}},
      {R"(<script data-src="x.js">c()</script><script src=y.js></script><script>d()</script>)",
       {"c()", "d()"}},
      {R"(<script src>e()</script>)", {}},
      {R"(<script title="a>b">f()</script>)", {"f()"}},
      {"<scripts>g()</scripts><noscript>h</noscript>", {}},
      {"<script></script>", {""}},
      {"<script>unclosed", {"unclosed"}},
      {"<script", {""}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(inline_scripts(c.html), c.scripts) << c.html;
}

}  // namespace
}  // namespace quorvel::tools
