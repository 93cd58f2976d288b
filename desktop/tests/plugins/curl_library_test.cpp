// libcurl, loaded on first use: the program starts without it, and a missing or wrong library is
// an error of the transfer that needed it. (The updater's suite makes real transfers through it.)
#include "platform/plugins/curl_library.hpp"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace quorvel::platform::plugins {
namespace {

bool curl_is_loaded() { return ::dlopen(CurlLibrary::kFile, RTLD_NOW | RTLD_NOLOAD) != nullptr; }

TEST(CurlLibrary, IsLoadedOnlyWhenATransferFirstAsksForIt) {
  // A fresh process: in this one an earlier test may have loaded it already.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const bool before = curl_is_loaded();
        auto shared = CurlLibrary::shared();
        std::exit(!before && shared.ok() && curl_is_loaded() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST(CurlLibrary, TheProcessCopyIsLoadedOnceWithEveryFunction) {
  auto first = CurlLibrary::shared();
  ASSERT_TRUE(first.ok()) << first.error();
  auto second = CurlLibrary::shared();
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(first.value(), second.value());
  const CurlLibrary& curl = *first.value();
  for (bool found :
       {curl.global_init != nullptr, curl.easy_init != nullptr, curl.easy_cleanup != nullptr,
        curl.easy_setopt != nullptr, curl.easy_perform != nullptr, curl.easy_getinfo != nullptr,
        curl.easy_strerror != nullptr, curl.slist_append != nullptr, curl.slist_free_all != nullptr})
    EXPECT_TRUE(found);
}

TEST(CurlLibrary, AMissingLibraryFailsWithItsName) {
  auto missing = CurlLibrary::load("libquorvel-no-such-library.so.4");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().rfind("cannot load libquorvel-no-such-library.so.4: ", 0), 0u) << missing.error();
}

}  // namespace
}  // namespace quorvel::platform::plugins
