#include "platform/downloads.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "plugins/temp_dir.hpp"

namespace quorvel::platform {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::TempDir;
using testing::write_file;

std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(PlainFileName, KeepsOnlyAPlainName) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"earnings-2026-12-16.csv", "earnings-2026-12-16.csv"},
      {"../../.quorvel-spend.csv", "quorvel-spend.csv"},
      {"/etc/passwd", "passwd"},
      {"..\\..\\win.ini", "win.ini"},
      {"a\nb\tc\x7f.csv", "abc.csv"},
      {std::string("nul\0byte.csv", 12), "nulbyte.csv"},
      {"  . hidden.csv  ", "hidden.csv"},
      {"..", "download"},
      {"folder/", "download"},
      {"", "download"},
      {"Café ledger.csv", "Café ledger.csv"},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(plain_file_name(name), expected) << name;
}

TEST(PlainFileName, CutsAVeryLongNameKeepingItsExtension) {
  std::string name = std::string(300, 'a') + ".csv";
  auto plain = plain_file_name(name);
  EXPECT_EQ(plain.size(), 200u);
  EXPECT_TRUE(plain.ends_with("a.csv"));
  // Never cut inside a character of several bytes.
  auto accented = plain_file_name(std::string(197, 'a') + "éééé.csv");
  EXPECT_EQ(accented, std::string(197, 'a') + ".csv");
}

TEST(SaveNewFile, WritesTheBytesExactlyAndNeverOverwrites) {
  TempDir dir;
  const fs::path folder = dir / "Downloads";
  const std::string bytes = "Date,Operator\r\n2026-12-14,\"Front Range, LLC\"\r\nCafé\r\n";
  auto first = save_new_file(folder, "spend.csv", bytes);
  ASSERT_TRUE(first.ok()) << first.error();
  EXPECT_EQ(first.value(), "spend.csv");
  auto second = save_new_file(folder, "spend.csv", "second");
  auto third = save_new_file(folder, "../spend.csv", "third");
  ASSERT_TRUE(second.ok() && third.ok());
  EXPECT_EQ(second.value(), "spend (1).csv");
  EXPECT_EQ(third.value(), "spend (2).csv");
  EXPECT_EQ(read_file(folder / "spend.csv"), bytes);
  EXPECT_EQ(read_file(folder / "spend (1).csv"), "second");
  // Only the saved files: no temporary file is left behind, and nothing landed outside.
  EXPECT_EQ(names_in(folder), (std::vector<std::string>{"spend (1).csv", "spend (2).csv", "spend.csv"}));
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"Downloads"});
}

TEST(SaveNewFile, NumbersANameWithoutAnExtension) {
  TempDir dir;
  write_file(dir / "README", "mine");
  auto saved = save_new_file(dir.path(), "README", "theirs");
  ASSERT_TRUE(saved.ok());
  EXPECT_EQ(saved.value(), "README (1)");
  EXPECT_EQ(read_file(dir / "README"), "mine");
}

TEST(SaveNewFile, ALinkInTheWayIsNotFollowed) {
  TempDir dir;
  write_file(dir / "target.txt", "keep me");
  fs::create_symlink(dir / "target.txt", dir / "spend.csv");
  auto saved = save_new_file(dir.path(), "spend.csv", "new");
  ASSERT_TRUE(saved.ok());
  EXPECT_EQ(saved.value(), "spend (1).csv");
  EXPECT_EQ(read_file(dir / "target.txt"), "keep me");
}

TEST(SaveNewFile, FailsWholeWhenTheFolderCannotBeWritten) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  TempDir dir;
  fs::create_directories(dir / "locked");
  fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  auto saved = save_new_file(dir / "locked", "spend.csv", "x");
  fs::permissions(dir / "locked", fs::perms::owner_all);
  EXPECT_FALSE(saved.ok());
  EXPECT_TRUE(names_in(dir / "locked").empty());
}

TEST(SaveNewFile, FailsWhenTheFolderIsAFile) {
  TempDir dir;
  write_file(dir / "Downloads", "not a folder");
  auto saved = save_new_file(dir / "Downloads", "spend.csv", "x");
  EXPECT_FALSE(saved.ok());
  EXPECT_EQ(read_file(dir / "Downloads"), "not a folder");
}

TEST(DownloadsFolder, FollowsTheUserDirsFileElseTheHomeFolder) {
  TempDir dir;
  ::setenv("HOME", dir.path().c_str(), 1);
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(downloads_folder(), dir / "Downloads");
  write_file(dir / ".config/user-dirs.dirs", "# written by xdg-user-dirs-update\nXDG_DOWNLOAD_DIR=\"$HOME/Fetched\"\n");
  EXPECT_EQ(downloads_folder(), dir / "Fetched");
  write_file(dir / ".config/user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"$HOME/\"\n");
  EXPECT_EQ(downloads_folder(), dir / "Downloads");
}

}  // namespace
}  // namespace quorvel::platform
