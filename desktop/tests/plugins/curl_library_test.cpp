// libcurl, loaded on first use: the program starts without it, and a missing or wrong library is
// an error of the transfer that needed it. (The updater's suite makes real transfers through it.)
#include "platform/plugins/curl_library.hpp"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace quorvel::platform::plugins {
namespace {

bool curl_is_loaded() { return ::dlopen(kCurlFile, RTLD_NOW | RTLD_NOLOAD) != nullptr; }

TEST(CurlLibrary, IsLoadedOnlyWhenATransferFirstAsksForIt) {
  // A fresh process: in this one an earlier test may have loaded it already.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const bool before = curl_is_loaded();
        auto shared = shared_curl();
        std::exit(!before && shared.ok() && curl_is_loaded() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST(CurlLibrary, TheProcessCopyIsLoadedOnceAndStarted) {
  auto first = shared_curl();
  ASSERT_TRUE(first.ok()) << first.error();
  auto second = shared_curl();
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(first.value(), second.value());
  // Started: a transfer's handle can be made.
  const CurlLibrary& curl = *first.value();
  CURL* handle = curl.get<&curl_easy_init>()();
  ASSERT_NE(handle, nullptr);
  curl.get<&curl_easy_cleanup>()(handle);
}

TEST(CurlLibrary, AMissingLibraryFailsWithItsName) {
  auto missing = CurlLibrary::load("libquorvel-no-such-library.so.4");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().rfind("cannot load libquorvel-no-such-library.so.4: ", 0), 0u) << missing.error();
}

}  // namespace
}  // namespace quorvel::platform::plugins
