#include "platform/loaded_library.hpp"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace quorvel::platform {
namespace {

TEST(LoadedLibrary, FindsFunctionsTypedAsDeclared) {
  auto opened = LoadedLibrary::open("libm.so.6");
  ASSERT_TRUE(opened.ok()) << opened.error();
  double (*square_root)(double) = nullptr;
  opened.value().find("sqrt", square_root);
  ASSERT_TRUE(opened.value().complete().ok());
  ASSERT_NE(square_root, nullptr);
  EXPECT_EQ(square_root(16.0), 4.0);
}

TEST(LoadedLibrary, AMissingFileFailsWithItsNameAndTheLoadersReason) {
  auto missing = LoadedLibrary::open("libquorvel-no-such-library.so.4");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().rfind("cannot load libquorvel-no-such-library.so.4: ", 0), 0u) << missing.error();
  EXPECT_NE(missing.error().find("No such file"), std::string::npos) << missing.error();
}

TEST(LoadedLibrary, TheFirstMissingFunctionIsNamed) {
  auto opened = LoadedLibrary::open("libm.so.6");
  ASSERT_TRUE(opened.ok()) << opened.error();
  auto& library = opened.value();
  double (*square_root)(double) = nullptr;
  void (*absent)() = nullptr;
  void (*also_absent)() = nullptr;
  library.find("quorvel_absent", absent);
  library.find("sqrt", square_root);
  library.find("quorvel_also_absent", also_absent);
  EXPECT_EQ(absent, nullptr);
  EXPECT_NE(square_root, nullptr);
  auto status = library.complete();
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error(), "libm.so.6 lacks the function quorvel_absent");
}

TEST(LoadedLibrary, ItsFunctionsOutliveItsHandle) {
  // A library this test program does not link, so that only the handle below holds it.
  constexpr const char* kFile = "libz.so.1";
  ASSERT_EQ(::dlopen(kFile, RTLD_NOW | RTLD_NOLOAD), nullptr);
  const char* (*version)() = nullptr;
  {
    auto opened = LoadedLibrary::open(kFile);
    ASSERT_TRUE(opened.ok()) << opened.error();
    opened.value().find("zlibVersion", version);
    ASSERT_TRUE(opened.value().complete().ok());
  }
  EXPECT_NE(::dlopen(kFile, RTLD_NOW | RTLD_NOLOAD), nullptr);
  EXPECT_NE(std::string(version()), "");
}

}  // namespace
}  // namespace quorvel::platform
