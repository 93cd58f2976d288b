/*
 * Checks how downloads reach the disk: a suggested name is reduced to a plain one, the bytes go to
 * a temporary file, and only a finished file gets a free name in the folder. save_new_file does
 * this in one step. IncomingFile splits it, so that another process can write the bytes between
 * open and keep. Several tests use file size limits and forked children to stop a write midway,
 * then list the folder to prove that nothing half-written stays. The temporary file mode is a
 * process-wide setting, which the last fixture switches and puts back.
 */
#include "platform/downloads.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>

#include "plugins/temp_dir.hpp"

namespace quorvel::platform {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::TempDir;
using testing::write_file;

// Lists hidden names too, so a stray temporary file shows up. The order of a directory listing is
// not fixed, hence the sort. It goes by bytes: "spend (1).csv" comes before "spend.csv" because a
// space sorts before a dot. The folder must exist, or the iterator throws.
std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(PlainFileName, KeepsOnlyAPlainName) {
  // Only what follows the last slash or backslash counts, so "folder/" leaves nothing and becomes
  // "download". Control characters are dropped, and spaces and dots at the front are stripped
  // together: "  . hidden.csv  " gives "hidden.csv". The explicit 12 keeps the NUL in the input,
  // as 3 + 1 + 8 characters.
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
      // Direction controls that make a name read as another one: "exe.csv" on screen.
      {"\u202Evsc.exe", "vsc.exe"},
      {"spend\u200E\u200F\u061C\u202A\u202B\u202C\u202D\u2066\u2067\u2068\u2069.csv", "spend.csv"},
      {"\u202E", "download"},
      {"\u2069.hidden", "hidden"},
      // Their neighbours stay.
      {"a\u2010b\u2070.csv", "a\u2010b\u2070.csv"},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(plain_file_name(name), expected) << name;
}

TEST(CsvFileName, EndsInCsv) {
  // The name is made plain first and the ending added after. So ".csv" loses its dot, becomes
  // "csv" and ends as "csv.csv", while "../x.csv/" has nothing after its last slash and ends as
  // "download.csv".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"spend.csv", "spend.csv"}, {"Spend.CSV", "Spend.CSV"},     {"spend", "spend.csv"},
      {"run.sh", "run.sh.csv"},   {"a.desktop", "a.desktop.csv"}, {"\u202Evsc.exe", "vsc.exe.csv"},
      {"", "download.csv"},       {"../x.csv/", "download.csv"},  {".csv", "csv.csv"},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(csv_file_name(name), expected) << name;
}

TEST(PlainFileName, CutsAVeryLongNameKeepingItsExtension) {
  // 304 bytes in all. The limit is 200 bytes with the extension counted, so 196 letters and ".csv"
  // remain.
  std::string name = std::string(300, 'a') + ".csv";
  auto plain = plain_file_name(name);
  EXPECT_EQ(plain.size(), 200u);
  EXPECT_TRUE(plain.ends_with("a.csv"));
  // Never cut inside a character of several bytes.
  EXPECT_EQ(plain_file_name(std::string(195, 'a') + "éééé.csv"), std::string(195, 'a') + ".csv");
  // An é takes two bytes. 194 + 2 + 4 is exactly 200, so one fits; with 195 letters it would make
  // 201, so the name stops at 199 bytes instead.
  EXPECT_EQ(plain_file_name(std::string(194, 'a') + "éééé.csv"), std::string(194, 'a') + "é.csv");
}

TEST(SaveNewFile, WritesTheBytesExactlyAndNeverOverwrites) {
  TempDir dir;
  const fs::path folder = dir / "Downloads";
  // CRLF, a quoted comma and a character of two bytes: text that newline translation or
  // re-encoding would change.
  const std::string bytes = "Date,Operator\r\n2026-12-14,\"Front Range, LLC\"\r\nCafé\r\n";
  // The Downloads folder does not exist yet; the save has to create it.
  auto first = save_new_file(folder, "spend.csv", bytes);
  ASSERT_TRUE(first.ok()) << first.error();
  EXPECT_EQ(first.value(), "spend.csv");
  auto second = save_new_file(folder, "spend.csv", "second");
  // The path part is dropped before the free name is sought, so this clashes with the two files
  // before it and becomes number 2.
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
  // With no extension to put it before, the number goes at the end.
  EXPECT_EQ(saved.value(), "README (1)");
  EXPECT_EQ(read_file(dir / "README"), "mine");
}

TEST(SaveNewFile, ALinkInTheWayIsNotFollowed) {
  TempDir dir;
  write_file(dir / "target.txt", "keep me");
  fs::create_symlink(dir / "target.txt", dir / "spend.csv");
  auto saved = save_new_file(dir.path(), "spend.csv", "new");
  ASSERT_TRUE(saved.ok());
  // The link itself makes the name taken, whatever it points at. Opening the name for writing
  // would have gone through to target.txt.
  EXPECT_EQ(saved.value(), "spend (1).csv");
  EXPECT_EQ(read_file(dir / "target.txt"), "keep me");
}

// Saves 100 bytes while files may not grow past 4: the write fails partway, as on a full disk.
Result<std::string> save_on_a_full_disk(const fs::path& folder) {
  // Without this the signal would end the test program. Ignored, it lets the write fail with an
  // error the save can report. The setting lasts beyond this function and is inherited by forked
  // children, which is why those that must die set the default again.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit before{};
  ::getrlimit(RLIMIT_FSIZE, &before);
  // Only the soft limit is lowered. The hard one stays as it was, so the process may raise the
  // soft limit again afterwards.
  rlimit small = before;
  small.rlim_cur = 4;
  ::setrlimit(RLIMIT_FSIZE, &small);
  auto saved = save_new_file(folder, "spend.csv", std::string(100, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &before);
  return saved;
}

TEST(SaveNewFile, AWriteThatFailsHalfwayLeavesNothing) {
  TempDir dir;
  // The save must report the failure as well as clean up; the next line checks the cleaning.
  EXPECT_FALSE(save_on_a_full_disk(dir.path()).ok());
  EXPECT_TRUE(names_in(dir.path()).empty());
}

TEST(SaveNewFile, AProcessKilledWhileWritingLeavesNothing) {
  TempDir dir;
  const fs::path folder = dir / "Downloads";
  // Made before the fork, so the listing at the end has a folder to read however early the child
  // dies.
  fs::create_directories(folder);
  // The child sends one byte once its limit and signal are set. If it dies sooner, its end closes
  // and the parent's read returns all the same, because the parent closes its own writing end
  // first.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  // The child must never return into gtest, or the remaining tests would run twice. It ends by the
  // signal or by _exit.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Stops in the middle of the write: past this size, writing a file raises SIGXFSZ, whose
    // default ends the process as a kill would.
    ::close(ready[0]);
    rlimit small{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &small);
    std::signal(SIGXFSZ, SIG_DFL);
    [[maybe_unused]] auto written = ::write(ready[1], "x", 1);
    // One MiB against a limit of 4096 bytes, so the process dies with the file partly written and
    // none of its cleanup code runs.
    [[maybe_unused]] auto saved = save_new_file(folder, "spend.csv", std::string(1 << 20, 'x'));
    ::_exit(0);
  }
  ::close(ready[1]);
  char byte;
  [[maybe_unused]] auto read = ::read(ready[0], &byte, 1);
  ::close(ready[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Without this, a child that ended some other way could pass for one killed during the write.
  ASSERT_TRUE(WIFSIGNALED(status)) << "the save finished instead of being killed";
  // By default the save tries an unnamed temporary file first. The system frees such a file with
  // the process, so nothing has to be swept.
  EXPECT_TRUE(names_in(folder).empty());
}

TEST(SaveNewFile, FailsWhenTheFolderIsAFile) {
  TempDir dir;
  write_file(dir / "Downloads", "not a folder");
  auto saved = save_new_file(dir / "Downloads", "spend.csv", "x");
  EXPECT_FALSE(saved.ok());
  // The file in the folder's place must survive the failed save unchanged.
  EXPECT_EQ(read_file(dir / "Downloads"), "not a folder");
}

// What the web engine does with an incoming file: another process opens the writer's path and
// writes `bytes` into it. Gives whether it wrote them all.
bool write_as_another_process(const IncomingFile& file, const std::string& bytes) {
  const pid_t child = ::fork();
  if (child == 0) {
    std::ofstream out(file.writer_path(), std::ios::binary | std::ios::trunc);
    out << bytes;
    // Closed before the stream is tested, so an error that shows only when the last bytes are
    // flushed still gives exit code 1.
    out.close();
    ::_exit(out ? 0 : 1);
  }
  int status = 0;
  // The order matters: a failed fork gives false without waiting, and the status is read only
  // after waitpid has filled it in.
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(IncomingFile, HasNoNameUntilKeptThenTheFreeOne) {
  TempDir dir;
  const fs::path folder = dir / "Downloads";
  write_file(folder / "spend.csv", "older");
  auto file = IncomingFile::open(folder);
  ASSERT_TRUE(file.ok()) << file.error();
  ASSERT_TRUE(write_as_another_process(*file.value(), "Date,Amount\r\n"));
  // The bytes are on disk but have no name yet, so the listing shows just the older file.
  EXPECT_EQ(names_in(folder), std::vector<std::string>{"spend.csv"});
  auto kept = file.value()->keep("spend.csv");
  ASSERT_TRUE(kept.ok()) << kept.error();
  EXPECT_EQ(kept.value(), "spend (1).csv");
  EXPECT_EQ(read_file(folder / "spend (1).csv"), "Date,Amount\r\n");
  EXPECT_EQ(read_file(folder / "spend.csv"), "older");
  // Dropping the object removes a file that was not kept. After keep it must leave the named file
  // alone.
  file.value().reset();
  EXPECT_EQ(names_in(folder), (std::vector<std::string>{"spend (1).csv", "spend.csv"}));
}

TEST(IncomingFile, ADanglingLinkInTheWayIsNeverFollowed) {
  TempDir dir;
  const fs::path folder = dir / "Downloads";
  // Made by hand here, as the link has to be in place before the incoming file is opened.
  fs::create_directories(folder);
  // A link planted in the Downloads folder, pointing at a file that does not exist yet elsewhere.
  fs::create_symlink(dir / "autostart.desktop", folder / "spend.csv");
  auto file = IncomingFile::open(folder);
  ASSERT_TRUE(file.ok()) << file.error();
  ASSERT_TRUE(write_as_another_process(*file.value(), "Date,Amount\r\n"));
  auto kept = file.value()->keep("spend.csv");
  ASSERT_TRUE(kept.ok()) << kept.error();
  EXPECT_EQ(kept.value(), "spend (1).csv");
  EXPECT_EQ(read_file(folder / "spend (1).csv"), "Date,Amount\r\n");
  // A plain existence test follows links and would call this name free. Writing through it would
  // then create the target, so its absence is what proves the point.
  EXPECT_FALSE(fs::exists(dir / "autostart.desktop"));
}

TEST(IncomingFile, OnePastTheCapIsRefusedAndLeavesNothing) {
  TempDir dir;
  const fs::path folder = dir / "Downloads";
  auto file = IncomingFile::open(folder, 1024);
  ASSERT_TRUE(file.ok()) << file.error();
  // The cap is inclusive: 1024 bytes pass and 1025 do not.
  EXPECT_TRUE(file.value()->within_cap(1024));
  EXPECT_FALSE(file.value()->within_cap(1025));
  ASSERT_TRUE(write_as_another_process(*file.value(), std::string(1025, 'x')));
  // The other process writes to the file directly, so nothing stops it at the cap. keep has to
  // refuse the size itself.
  auto kept = file.value()->keep("spend.csv");
  ASSERT_FALSE(kept.ok());
  EXPECT_EQ(kept.error(),
            "Could not save spend.csv: it is larger than 1024 bytes, the most a download may be");
  file.value().reset();
  EXPECT_TRUE(names_in(folder).empty());
  // With no cap given, the default of 512 MiB applies and is shown in that unit, while 1024 was
  // shown in bytes. The name in the message is made plain too: "a/ledger.csv" becomes
  // "ledger.csv".
  EXPECT_EQ(IncomingFile::open(folder).value()->too_big_text("a/ledger.csv"),
            "Could not save ledger.csv: it is larger than 512 MiB, the most a download may be");
}

TEST(IncomingFile, ADownloadDroppedOrKilledHalfwayLeavesNothing) {
  TempDir dir;
  const fs::path folder = dir / "Downloads";
  {
    // The object goes at the end of this block without keep, which stands for a download that was
    // dropped.
    auto file = IncomingFile::open(folder);
    ASSERT_TRUE(file.ok()) << file.error();
    ASSERT_TRUE(write_as_another_process(*file.value(), "Date,Am"));
  }
  EXPECT_TRUE(names_in(folder).empty());
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The shell with a download under way, killed.
    auto file = IncomingFile::open(folder);
    // The stream is a temporary, so it is closed and its bytes are written out by the end of this
    // statement, before the kill. SIGKILL cannot be handled, so no destructor removes the file.
    if (file.ok()) std::ofstream(file.value()->writer_path(), std::ios::binary) << "Date,Am";
    ::raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_TRUE(names_in(folder).empty());
}

// Where the folder's file system has no unnamed temporary files, the save writes under a hidden
// name and then moves it only to a free name: never over a file, never through a link.
class SaveWithNamedTemporaryFiles : public ::testing::Test {
 protected:
  // The setting is global to the process. gtest runs TearDown even when a test fails, so later
  // tests get the default back. A child forked inside a test inherits the named mode.
  void SetUp() override { set_temporary_files(TemporaryFiles::NamedOnly); }
  void TearDown() override { set_temporary_files(TemporaryFiles::UnnamedFirst); }
};

TEST_F(SaveWithNamedTemporaryFiles, NeverReplacesAFileOrFollowsALink) {
  TempDir dir;
  write_file(dir / "spend.csv", "mine");
  write_file(dir / "target.txt", "keep me");
  // Three names are taken in three ways: a file, a link to a file and a link to nothing. The first
  // free one is therefore number 3.
  fs::create_symlink(dir / "target.txt", dir / "spend (1).csv");
  fs::create_symlink(dir / "nowhere.txt", dir / "spend (2).csv");
  auto saved = save_new_file(dir.path(), "spend.csv", "theirs");
  ASSERT_TRUE(saved.ok()) << saved.error();
  EXPECT_EQ(saved.value(), "spend (3).csv");
  EXPECT_EQ(read_file(dir / "spend.csv"), "mine");
  EXPECT_EQ(read_file(dir / "target.txt"), "keep me");
  // Still being links is the proof: a plain rename onto these names would have replaced them
  // without touching their targets.
  EXPECT_TRUE(fs::is_symlink(dir / "spend (1).csv"));
  EXPECT_TRUE(fs::is_symlink(dir / "spend (2).csv"));
  EXPECT_FALSE(fs::exists(dir / "nowhere.txt"));
  EXPECT_EQ(read_file(dir / "spend (3).csv"), "theirs");
  // The full listing also shows that the hidden temporary file is gone after a successful save.
  EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"spend (1).csv", "spend (2).csv", "spend (3).csv",
                                                            "spend.csv", "target.txt"}));
}

TEST_F(SaveWithNamedTemporaryFiles, AFailedWriteLeavesNothing) {
  TempDir dir;
  EXPECT_FALSE(save_on_a_full_disk(dir.path()).ok());
  // Here the process lives on, so the save has to delete its own hidden file after the error.
  EXPECT_TRUE(names_in(dir.path()).empty());
}

// A save killed while writing leaves no file under the name asked for, only its hidden temporary
// file, which a later save sweeps away once it is an hour old (a younger one may be another
// save's, still being written).
TEST_F(SaveWithNamedTemporaryFiles, AKilledSaveLeavesOnlyAHiddenFileThatALaterSaveSweeps) {
  TempDir dir;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit small{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &small);
    std::signal(SIGXFSZ, SIG_DFL);
    [[maybe_unused]] auto saved = save_new_file(dir.path(), "spend.csv", std::string(1 << 20, 'x'));
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the save finished instead of being killed";
  const auto left = names_in(dir.path());
  // Unlike an unnamed file, the hidden one outlives the killed process, so exactly one entry is
  // expected.
  ASSERT_EQ(left.size(), 1u);
  EXPECT_TRUE(left[0].starts_with(".quorvel-save-")) << left[0];

  ASSERT_TRUE(save_new_file(dir.path(), "other.csv", "x").ok());
  // The leftover is only moments old, so this save must not touch it.
  EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{left[0], "other.csv"}));
  // Set two hours back, past the one-hour limit, so the test need not wait. The next save then
  // removes it.
  fs::last_write_time(dir / left[0], fs::file_time_type::clock::now() - std::chrono::hours(2));
  ASSERT_TRUE(save_new_file(dir.path(), "spend.csv", "x").ok());
  EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"other.csv", "spend.csv"}));
}

TEST(DownloadsFolder, FollowsTheUserDirsFileElseTheHomeFolder) {
  TempDir dir;
  ::setenv("HOME", dir.path().c_str(), 1);
  ::unsetenv("XDG_CONFIG_HOME");
  // There is no settings file yet, so the folder is the default one under HOME. With
  // XDG_CONFIG_HOME cleared, the file is looked for in .config there.
  EXPECT_EQ(downloads_folder(), dir / "Downloads");
  write_file(dir / ".config/user-dirs.dirs",
             "# written by xdg-user-dirs-update\nXDG_DOWNLOAD_DIR=\"$HOME/Fetched\"\n");
  // The answer changes within one process, so the file must be read on each call and not
  // remembered.
  EXPECT_EQ(downloads_folder(), dir / "Fetched");
  write_file(dir / ".config/user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"$HOME/\"\n");
  // A value that names the home folder itself counts as no setting, so downloads do not land loose
  // in it.
  EXPECT_EQ(downloads_folder(), dir / "Downloads");
}

}  // namespace
}  // namespace quorvel::platform
