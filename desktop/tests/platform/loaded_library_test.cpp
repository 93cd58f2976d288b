#include "platform/loaded_library.hpp"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string_view>
#include <type_traits>

// Functions of two libraries this test program does not link, declared as their headers do.
extern "C" const char* zlibVersion();
extern "C" unsigned long adler32(unsigned long adler, const unsigned char* bytes, unsigned int length);
extern "C" const char* BZ2_bzlibVersion();

namespace quorvel::platform {
namespace {

// Each function is named by its declaration alone.
static_assert(std::string_view(kDeclaredName<&zlibVersion>.data()) == "zlibVersion");
static_assert(std::string_view(kDeclaredName<&adler32>.data()) == "adler32");

using Zlib = LibraryFunctions<&zlibVersion, &adler32>;
static_assert(std::is_same_v<decltype(Zlib{}.get<&adler32>()),
                             unsigned long (*)(unsigned long, const unsigned char*, unsigned int)>);

TEST(LoadedLibrary, FindsEachFunctionByItsDeclaration) {
  auto zlib = Zlib::load("libz.so.1");
  ASSERT_TRUE(zlib.ok()) << zlib.error();
  EXPECT_NE(std::string(zlib.value().get<&zlibVersion>()()), "");
  const unsigned char abc[] = {'a', 'b', 'c'};
  EXPECT_EQ(zlib.value().get<&adler32>()(1, abc, 3), 0x024d0127u);
}

TEST(LoadedLibrary, AMissingFileFailsWithItsNameAndTheLoadersReason) {
  auto missing = Zlib::load("libquorvel-no-such-library.so.4");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().rfind("cannot load libquorvel-no-such-library.so.4: ", 0), 0u) << missing.error();
  EXPECT_NE(missing.error().find("No such file"), std::string::npos) << missing.error();
}

TEST(LoadedLibrary, TheFirstMissingFunctionIsNamed) {
  // zlib's functions looked for in the maths library.
  auto wrong = LibraryFunctions<&zlibVersion, &adler32>::load("libm.so.6");
  ASSERT_FALSE(wrong.ok());
  EXPECT_EQ(wrong.error(), "libm.so.6 lacks the function zlibVersion");
}

TEST(LoadedLibrary, ItsFunctionsOutliveItsHandle) {
  // A library this test program does not link, so that only the handle below holds it.
  constexpr const char* kFile = "libbz2.so.1.0";
  ASSERT_EQ(::dlopen(kFile, RTLD_NOW | RTLD_NOLOAD), nullptr);
  auto bzip2 = LibraryFunctions<&BZ2_bzlibVersion>::load(kFile);
  ASSERT_TRUE(bzip2.ok()) << bzip2.error();
  EXPECT_NE(::dlopen(kFile, RTLD_NOW | RTLD_NOLOAD), nullptr);
  EXPECT_NE(std::string(bzip2.value().get<&BZ2_bzlibVersion>()()), "");
}

// The shared copy: loaded on the first call, kept; a failure is that call's, and the next tries
// again; a start that fails keeps nothing.
int starts = 0;
Status counted_start(const Zlib&) {
  ++starts;
  return starts == 1 ? Status::failure("the first start fails") : Status::success();
}

TEST(SharedLibrary, IsLoadedAndStartedOnceAndAFailureIsTriedAgain) {
  SharedLibrary<Zlib> missing("libquorvel-no-such-library.so.4");
  for (int call = 0; call < 2; ++call) {
    auto failed = missing.get();
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().rfind("cannot load libquorvel-no-such-library.so.4: ", 0), 0u) << failed.error();
  }

  SharedLibrary<Zlib> zlib("libz.so.1", counted_start);
  auto first = zlib.get();
  ASSERT_FALSE(first.ok());
  EXPECT_EQ(first.error(), "the first start fails");
  auto second = zlib.get();
  ASSERT_TRUE(second.ok()) << second.error();
  auto third = zlib.get();
  ASSERT_TRUE(third.ok());
  EXPECT_EQ(second.value(), third.value());
  EXPECT_EQ(starts, 2);
  EXPECT_NE(std::string(third.value()->get<&zlibVersion>()()), "");
}

}  // namespace
}  // namespace quorvel::platform
