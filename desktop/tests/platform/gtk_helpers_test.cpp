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
  const fs::path dri = fs::temp_directory_path() / ("quorvel-dri-" + std::to_string(::getpid()));
  EXPECT_FALSE(gpu_render_node_usable(dri)) << "no folder";
  fs::create_directories(dri);
  std::ofstream(dri / "card0") << "";
  EXPECT_FALSE(gpu_render_node_usable(dri)) << "a display node only, as a virtual display has";
  std::ofstream(dri / "renderD128") << "";
  EXPECT_TRUE(gpu_render_node_usable(dri));
  fs::remove_all(dri);
}

TEST(Drawing, DirectOnlyWithoutAGpuAndWithoutTheEnginesOwnSwitch) {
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
  prepare_toolkit(Drawing::EngineDefault);
  EXPECT_EQ(std::getenv("GDK_GL"), nullptr);
  prepare_toolkit(Drawing::Direct);
  EXPECT_STREQ(std::getenv("GDK_GL"), "disable");
  ::unsetenv("GDK_GL");
}

TEST(PageChannel, TheRunKeyIsFilledInAsAStringLiteral) {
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
