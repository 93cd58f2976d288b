/*
 * Tests how the drawing mode is chosen and prepared, how the run key is put into a page script,
 * and how the local origin is split. The drawing tests go from looking for a render node, through
 * the choice itself, to the environment variables set for it. Those variables belong to the whole
 * process, so each test that touches them unsets them before it ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/gtk/drawing.hpp"
#include "platform/gtk/page_channel.hpp"
#include "platform/gtk/web_context.hpp"

namespace quorvel::platform::gtk {
namespace {

namespace fs = std::filesystem;

TEST(Drawing, ARenderNodeThatOpensMeansAGpu) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path dri = fs::temp_directory_path() / ("quorvel-dri-" + std::to_string(::getpid()));
  EXPECT_FALSE(gpu_render_node_usable(dri)) << "no folder";
  fs::create_directories(dri);
  std::ofstream(dri / "card0") << "";
  EXPECT_FALSE(gpu_render_node_usable(dri)) << "a display node only, as a virtual display has";
  // An empty ordinary file is enough here, because what counts is that a render node can be
  // opened.
  std::ofstream(dri / "renderD128") << "";
  EXPECT_TRUE(gpu_render_node_usable(dri));
  fs::remove_all(dri);
}

TEST(Drawing, DirectOnlyWithoutAGpuAndWithoutTheEnginesOwnSwitch) {
  // Direct needs both answers to be no; the other three combinations leave drawing to the engine.
  EXPECT_EQ(choose_drawing(/*engine_switch_set=*/false, /*gpu=*/false), Drawing::Direct);
  EXPECT_EQ(choose_drawing(false, true), Drawing::EngineDefault);
  EXPECT_EQ(choose_drawing(true, false), Drawing::EngineDefault);
  EXPECT_EQ(choose_drawing(true, true), Drawing::EngineDefault);
}

TEST(Drawing, DirectDrawingSkipsTheToolkitsOpenGlProbeUnlessGdkGlIsGiven) {
  ::setenv("GDK_GL", "always", 1);
  prepare_toolkit(Drawing::Direct);
  EXPECT_STREQ(std::getenv("GDK_GL"), "always");
  ::unsetenv("GDK_GL");
  // With the engine's own drawing the variable stays unset, so the "disable" below comes from
  // Direct alone.
  prepare_toolkit(Drawing::EngineDefault);
  EXPECT_EQ(std::getenv("GDK_GL"), nullptr);
  prepare_toolkit(Drawing::Direct);
  EXPECT_STREQ(std::getenv("GDK_GL"), "disable");
  ::unsetenv("GDK_GL");
}

TEST(Drawing, DirectDrawingHidesOpenGlVendorsUntilTheWebContextIsMadeUnlessTheUserNamedThem) {
  constexpr const char* files = "__EGL_VENDOR_LIBRARY_FILENAMES";
  constexpr const char* dirs = "__EGL_VENDOR_LIBRARY_DIRS";
  struct Case {
    Drawing drawing;
    const char* files_given;
    const char* dirs_given;
    // Null means the variable is unset; EXPECT_STREQ takes two null pointers as equal. In the last
    // case the folders alone are given, and that is enough to keep /dev/null out of the files
    // variable.
    const char* files_while_made;  // seen between prepare_toolkit and web_context_made
  };
  const Case cases[] = {
      {Drawing::Direct, nullptr, nullptr, "/dev/null"},
      {Drawing::EngineDefault, nullptr, nullptr, nullptr},
      {Drawing::Direct, "/etc/mine.json", nullptr, "/etc/mine.json"},
      {Drawing::Direct, nullptr, "/etc/vendors", nullptr},
  };
  for (const auto& c : cases) {
    if (c.files_given) ::setenv(files, c.files_given, 1);
    if (c.dirs_given) ::setenv(dirs, c.dirs_given, 1);
    prepare_toolkit(c.drawing);
    EXPECT_STREQ(std::getenv(files), c.files_while_made);
    web_context_made();
    // Afterwards only what the user gave is left, for the web processes.
    EXPECT_STREQ(std::getenv(files), c.files_given);
    EXPECT_STREQ(std::getenv(dirs), c.dirs_given);
    ::unsetenv(files);
    ::unsetenv(dirs);
    ::unsetenv("GDK_GL");
  }
}

TEST(PageChannel, TheRunKeyIsFilledInAsAStringLiteral) {
  // Both placeholders are filled, and the quote inside ab"c gets a backslash so that it doesn't
  // end the script's string early.
  EXPECT_EQ(with_run_key(R"(const RUN_KEY = "{{run_key}}"; f("{{run_key}}");)", "ab\"c"),
            R"(const RUN_KEY = "ab\"c"; f("ab\"c");)");
  EXPECT_EQ(with_run_key("no placeholder", "k"), "no placeholder");
}

TEST(WebContext, LocalOriginParts) {
  auto origin = split_local_origin("quorvel://localhost");
  EXPECT_EQ(origin.scheme, "quorvel");
  EXPECT_EQ(origin.host, "localhost");
}

}  // namespace
}  // namespace quorvel::platform::gtk
