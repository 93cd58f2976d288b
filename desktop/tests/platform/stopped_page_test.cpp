/*
 * Tests the address of the page shown for a stopped page and the reading of its two answers from
 * an address. Both are worked out from the local origin, so an address counts only under that same
 * scheme and host.
 */
#include "platform/stopped_page.hpp"

#include <gtest/gtest.h>

namespace quorvel::platform {
namespace {

TEST(StoppedPage, IsShownUnderTheLocalOrigin) {
  EXPECT_EQ(stopped_page_address("quorvel://localhost"), "quorvel://localhost/.stopped/");
  // An origin that already ends in a slash gives the same address, without a doubled one.
  EXPECT_EQ(stopped_page_address("quorvel://localhost/"), "quorvel://localhost/.stopped/");
}

TEST(StoppedPage, OnlyItsTwoButtonsAreAnswers) {
  const struct {
    // A bare "?" at the end is accepted, as a form sent without fields adds one; "?now=1" or a
    // further slash makes the address no answer.
    const char* address;
    StoppedPageAnswer answer;
  } cases[] = {
      {"quorvel://localhost/.stopped/try-again?", StoppedPageAnswer::TryAgain},
      {"quorvel://localhost/.stopped/try-again", StoppedPageAnswer::TryAgain},
      {"quorvel://localhost/.stopped/quit?", StoppedPageAnswer::Quit},
      {"quorvel://localhost/.stopped/quit", StoppedPageAnswer::Quit},
      // Anything else is an ordinary address.
      {"quorvel://localhost/.stopped/", StoppedPageAnswer::None},
      {"quorvel://localhost/.stopped/quit?now=1", StoppedPageAnswer::None},
      {"quorvel://localhost/.stopped/quit/", StoppedPageAnswer::None},
      {"quorvel://localhost/index.html", StoppedPageAnswer::None},
      {"quorvel://evil/.stopped/quit?", StoppedPageAnswer::None},
      {"https://localhost/.stopped/quit?", StoppedPageAnswer::None},
      {"", StoppedPageAnswer::None},
  };
  for (const auto& c : cases)
    EXPECT_EQ(stopped_page_answer("quorvel://localhost", c.address), c.answer) << c.address;
}

}  // namespace
}  // namespace quorvel::platform
