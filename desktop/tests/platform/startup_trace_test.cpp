// The start-up marks: written only when QUORVEL_STARTUP_TRACE names a file, one whole stamped line
// per mark, from any thread. The variable is read once per process, so each case runs in a
// process of its own (a re-executed test binary).
#include "platform/startup_trace.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using quorvel::platform::startup_tracing;
using quorvel::platform::trace_startup;

namespace {

// A file of this run's own. The death test's child runs the test again and takes its parent's
// name, which it inherits.
fs::path marks_file() {
  if (const char* given = std::getenv("QUORVEL_TEST_MARKS_FILE")) return given;
  const fs::path path = fs::temp_directory_path() / ("quorvel-startup-marks-" + std::to_string(::getpid()));
  ::setenv("QUORVEL_TEST_MARKS_FILE", path.c_str(), 1);
  return path;
}

std::string read_all(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Exits 0 when every line is "<ms since the epoch>.<three digits> <mark>", the marks are the
// 4 × 50 written, and the stamps lie within the last minute.
[[noreturn]] void write_and_check_marks(const fs::path& file) {
  ::setenv("QUORVEL_STARTUP_TRACE", file.c_str(), 1);
  if (!startup_tracing()) std::exit(2);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < 50; ++i) trace_startup("mark " + std::to_string(t) + " " + std::to_string(i));
    });
  for (auto& thread : threads) thread.join();
  const double now =
      std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::istringstream lines(read_all(file));
  const std::regex shape(R"((\d+)\.(\d{3}) (mark \d \d+))");
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    std::smatch match;
    if (!std::regex_match(line, match, shape)) std::exit(3);
    const double at = std::stod(match[1].str() + "." + match[2].str());
    if (at > now || at < now - 60000) std::exit(4);
  }
  std::exit(count == 200 ? 0 : 5);
}

[[noreturn]] void mark_without_the_variable(const fs::path& file) {
  ::unsetenv("QUORVEL_STARTUP_TRACE");
  trace_startup("main entered");
  // Set afterwards: the variable counts only as it was at the first mark.
  ::setenv("QUORVEL_STARTUP_TRACE", file.c_str(), 1);
  trace_startup("toolkit ready");
  std::exit(startup_tracing() || fs::exists(file) ? 1 : 0);
}

}  // namespace

TEST(StartupTrace, AppendsOneWholeStampedLinePerMarkFromEveryThread) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const fs::path file = marks_file();
  EXPECT_EXIT(write_and_check_marks(file), testing::ExitedWithCode(0), "");
  fs::remove(file);
}

TEST(StartupTrace, WritesNothingWithoutTheVariable) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const fs::path file = marks_file();
  fs::remove(file);
  EXPECT_EXIT(mark_without_the_variable(file), testing::ExitedWithCode(0), "");
  EXPECT_FALSE(fs::exists(file));
}
