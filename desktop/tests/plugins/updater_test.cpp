// The updater against a loopback HTTPS server: certificates and signing keys are made when the
// suite starts and trusted only by it.
#include "platform/plugins/updater.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "plugin_call.hpp"
#include "support/fake_app.hpp"
#include "temp_dir.hpp"

// The declaration must stay outside the namespaces to name the C library's variable, which hands
// the server process this environment.
extern char** environ;

namespace quorvel::platform::plugins {
namespace {

using testing::call;
using testing::FakeApp;
using testing::read_file;
using testing::rejection;
using testing::resolution;
using testing::TempDir;
using testing::write_file;

// Runs a command line of the suite's own making (temporary paths only); answers its output.
std::string run(const std::string& command) {
  std::string output;
  // popen runs the line through a shell, which is why paths go through quoted(). Error output is
  // dropped; a non-zero exit shows up as a test failure carrying the command.
  FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0;) output.append(buffer, n);
  EXPECT_EQ(::pclose(pipe), 0) << command;
  return output;
}

// Single quotes keep spaces and shell characters literal, so the path itself must not hold a
// single quote.
std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

std::string base64_of(const std::filesystem::path& file) {
  // -A writes the Base64 as one line, so the text can go into JSON or the configuration without
  // line breaks to strip.
  std::string text = run(std::string(QUORVEL_TEST_OPENSSL) + " base64 -A -in " + quoted(file));
  return text;
}

// Holds the key files' paths, not the keys; minisign reads the secret one from disk for each
// signature. The public key is encoded as a whole file, comment line included, which is how the
// updater's configuration takes it.
struct KeyPair {
  std::filesystem::path public_key, secret_key;
  std::string public_b64() const { return base64_of(public_key); }
};

KeyPair make_key_pair(const std::filesystem::path& folder, const std::string& name) {
  KeyPair keys{folder / (name + ".pub"), folder / (name + ".key")};
  // -W makes a key without a password and -f overwrites existing files, so the command does not
  // stop to ask.
  run(std::string(QUORVEL_TEST_MINISIGN) + " -G -W -f -p " + quoted(keys.public_key) + " -s " +
      quoted(keys.secret_key));
  return keys;
}

// Signs `file` and answers the Base64 of its signature file, as a release record carries it. With
// no trusted comment, minisign writes its own: "timestamp:…\tfile:<file's name>…".
std::string sign(const KeyPair& keys, const std::filesystem::path& file,
                 const std::string& trusted_comment = "") {
  // The signature lies beside the archive with .minisig added; the test that alters a trusted
  // comment reads it back from there.
  std::filesystem::path signature = file.string() + ".minisig";
  run(std::string(QUORVEL_TEST_MINISIGN) + " -S -s " + quoted(keys.secret_key) + " -m " + quoted(file) +
      " -x " + quoted(signature) + (trusted_comment.empty() ? "" : " -t '" + trusted_comment + "'"));
  return base64_of(signature);
}

// The loopback HTTPS server of update_server.js, serving the suite's folder.
class UpdateServer {
 public:
  // A pipe or spawn that fails leaves the port at 0, which SetUp() checks before a test talks to
  // the server.
  explicit UpdateServer(const std::filesystem::path& folder) : root_(folder / "www") {
    std::filesystem::create_directories(root_);
    key_ = folder / "server.key";
    cert_ = folder / "server.crt";
    // Self-signed, so the certificate doubles as the CA file. Clients connect to an address and
    // not a host name, so it must be listed as an IP in subjectAltName for the host check to pass.
    run(std::string(QUORVEL_TEST_OPENSSL) +
        " req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2" +
        " -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " + quoted(key_) + " -out " +
        quoted(cert_));

    int in[2], out[2];
    // Close-on-exec keeps the pipe ends out of the child except for the copies that dup2 makes as
    // descriptors 0 and 1. Otherwise the child would hold the write end of its own input and not
    // see it close.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    std::vector<std::string> args = {QUORVEL_TEST_NODE, QUORVEL_TEST_UPDATE_SERVER, root_.string(),
                                     key_.string(), cert_.string()};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int error = ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    stdin_ = in[1];
    if (error != 0) {
      pid_ = -1;
      ::close(out[0]);
      return;
    }
    // The server prints its port as the first line, so this read also waits until it has one. With
    // the parent's copy of the write end closed, a server that dies early ends the read, and the
    // empty line becomes port 0.
    std::string line;
    char c;
    while (::read(out[0], &c, 1) == 1 && c != '\n') line.push_back(c);
    ::close(out[0]);
    port_ = line.empty() ? 0 : std::stoi(line);
  }
  ~UpdateServer() {
    // Closing the input comes first, then the signal, then the wait, which keeps the ended process
    // from staying a zombie.
    if (stdin_ >= 0) ::close(stdin_);
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  int port() const { return port_; }
  std::string origin() const { return "https://127.0.0.1:" + std::to_string(port_); }
  const std::filesystem::path& root() const { return root_; }
  const std::filesystem::path& ca_file() const { return cert_; }
  std::string requests() const { return read_file(root_ / "requests.log"); }

 private:
  std::filesystem::path root_, key_, cert_;
  pid_t pid_ = -1;
  int stdin_ = -1;
  int port_ = 0;
};

// Starts one server and makes two key pairs for the whole suite, while the program to replace and
// the URL prefix are made per test. A test publishes files under its prefix, checks with a plugin
// that trusts the server's certificate, and then watches what becomes of the installed file.
class Updater : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    suite_dir_ = new TempDir();
    server_ = new UpdateServer(suite_dir_->path());
    trusted_keys_ = new KeyPair(make_key_pair(suite_dir_->path(), "trusted"));
    other_keys_ = new KeyPair(make_key_pair(suite_dir_->path(), "other"));
  }
  static void TearDownTestSuite() {
    // Reverse order of creation: the server has to stop before the folder it serves and logs into
    // is removed.
    delete other_keys_;
    delete trusted_keys_;
    delete server_;
    delete suite_dir_;
  }

  void SetUp() override {
    ASSERT_NE(server_->port(), 0) << "the update server did not start";
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test's name keeps its files apart from other tests' on the shared server:
    // NoContentMeansNoUpdate serves /NoContentMeansNoUpdate/api/updates/windows.
    prefix_ = std::string("/") + info->name();
    installed_ = dir_ / "installed" / "quorvel";
    write_file(installed_, "the installed program");
  }

  // The running application, configured for this test's endpoint and the trusted key.
  std::shared_ptr<FakeApp> app(std::vector<std::string> endpoints = {}) {
    config::Context context = FakeApp::default_context();
    context.updater.endpoints =
        endpoints.empty() ? std::vector<std::string>{server_->origin() + prefix_ +
                                                     "/api/updates/windows?version={{current_version}}"
                                                     "&target={{target}}&arch={{arch}}"}
                          : endpoints;
    context.updater.pubkey = trusted_keys_->public_b64();
    return FakeApp::create(std::move(context));
  }

  std::unique_ptr<Plugin> plugin(UpdaterOptions options = {}) {
    // Overwrites the caller's CA file, so a test that wants the system's trust has to call
    // updater() directly.
    options.ca_file = server_->ca_file();
    if (options.installed_program.empty()) options.installed_program = installed_;
    return updater(std::move(options));
  }

  // Serves a release record at this test's endpoint.
  void serve_release(const nlohmann::json& record) { serve(endpoint_path(), record.dump()); }
  void serve(const std::string& path, const std::string& body, int status = 0) {
    // The leading slash is cut off because joining an absolute path would discard the root. A
    // status is kept in a file next to the body and stays in force until overwritten; serving with
    // 0 does not remove it.
    write_file(server_->root() / path.substr(1), body);
    if (status != 0) write_file(server_->root() / (path.substr(1) + ".status"), std::to_string(status));
  }
  std::string endpoint_path() const { return prefix_ + "/api/updates/windows"; }

  static std::string this_platform() {
    // The last key is used for both the archive's name and the release record, so the two agree.
    return config::platform_keys(config::target_os_word(), config::target_arch_word(), "").back();
  }
  static std::string archive_name(const std::string& version, const std::string& platform) {
    return config::archive_name("quorvel", version, platform);
  }
  static std::string archive_name(const std::string& version) {
    return archive_name(version, this_platform());
  }
  // The archive's path on the server, named as the release process names it.
  std::string archive_path(const std::string& name) const { return prefix_ + "/" + name; }
  std::string archive_path() const { return archive_path(archive_name("0.3.9")); }

  // Puts an archive on the server under `name`, signs it with minisign's own trusted comment and
  // answers its address and signature.
  std::pair<std::string, std::string> publish_archive(const std::string& contents, const KeyPair& keys,
                                                      const std::string& name = "") {
    std::string path = name.empty() ? archive_path() : archive_path(name);
    write_file(server_->root() / path.substr(1), contents);
    // minisign's own trusted comment names the signed file, so an archive published under its
    // release name has its version and platform bound by the signature.
    return {server_->origin() + path, sign(keys, server_->root() / path.substr(1))};
  }

  // Offers this test's archive with `signature` to a fresh updater, which checks for it: answers
  // the updater and its answer.
  std::pair<std::unique_ptr<Plugin>, nlohmann::json> offer(const std::string& signature, App& application) {
    // The record points at the 0.3.9 archive whatever was signed, so the cases vary in the
    // signature or the bytes behind that address. The updater is returned too, because the id in
    // its answer is used with it.
    serve_release(release(server_->origin() + archive_path(), signature));
    auto updater = plugin();
    nlohmann::json update = resolution(call(*updater, application, "check"));
    return {std::move(updater), update};
  }

  static nlohmann::json release(const std::string& url, const std::string& signature,
                                const std::string& version = "0.3.9") {
    return {{"version", version},
            {"notes", "Faster board"},
            {"pub_date", "2026-12-01T10:00:00Z"},
            {"platforms", {{this_platform(), {{"url", url}, {"signature", signature}}}}}};
  }

  static TempDir* suite_dir_;
  static UpdateServer* server_;
  static KeyPair* trusted_keys_;
  static KeyPair* other_keys_;
  TempDir dir_;
  std::string prefix_;
  std::filesystem::path installed_;
};

TempDir* Updater::suite_dir_ = nullptr;
UpdateServer* Updater::server_ = nullptr;
KeyPair* Updater::trusted_keys_ = nullptr;
KeyPair* Updater::other_keys_ = nullptr;

TEST_F(Updater, NoContentMeansNoUpdate) {
  serve(endpoint_path(), "", 204);
  auto updater = plugin();
  auto application = app();
  EXPECT_EQ(resolution(call(*updater, *application, "check")), nullptr);
  // The endpoint was asked for JSON, with the placeholders filled in.
  std::string requests = server_->requests();
  // The log line holds path, query and accepted type, so this expects version 0.3.8 and a Linux
  // x86_64 build.
  EXPECT_NE(requests.find(endpoint_path() + "?version=0.3.8&target=linux&arch=x86_64 application/json"),
            std::string::npos)
      << requests;
}

TEST_F(Updater, ASameOrOlderVersionIsNoUpdate) {
  auto [url, signature] = publish_archive("new program", *trusted_keys_);
  auto updater = plugin();
  auto application = app();
  // The archive is properly signed, so the version alone decides. A pre-release sorts before its
  // release, which makes 0.3.8-beta.1 older than the running 0.3.8.
  for (const char* version : {"0.3.8", "0.3.7", "0.3.8-beta.1"}) {
    serve_release(release(url, signature, version));
    EXPECT_EQ(resolution(call(*updater, *application, "check")), nullptr) << version;
  }
}

TEST_F(Updater, ANewerSignedReleaseDownloadsAndInstalls) {
  // The literal is split because the E of ELF is a hex digit and would join the \x7F escape. The
  // length, 1 + 19 + 1 + 17 = 38, carries the bytes past the NUL, which a copy as a C string would
  // lose.
  const std::string program = std::string(
      "\x7F"
      "ELF the new program\0with binary bytes",
      38);
  auto [url, signature] = publish_archive(program, *trusted_keys_);
  serve_release(release(url, signature));
  auto updater = plugin();
  auto application = app();

  nlohmann::json update = resolution(call(*updater, *application, "check"));
  ASSERT_TRUE(update.is_object()) << update.dump();
  EXPECT_EQ(update["version"], "0.3.9");
  EXPECT_EQ(update["currentVersion"], "0.3.8");
  EXPECT_EQ(update["body"], "Faster board");
  EXPECT_EQ(update["date"], "2026-12-01T10:00:00Z");
  EXPECT_EQ(update["rawJson"]["version"], "0.3.9");
  ASSERT_TRUE(update["rid"].is_number_integer());

  nlohmann::json bytes_rid = resolution(call(*updater, *application, "download", {{"rid", update["rid"]}}));
  ASSERT_TRUE(bytes_rid.is_number_integer()) << bytes_rid.dump();
  EXPECT_EQ(read_file(installed_), "the installed program");  // downloading installs nothing

  EXPECT_EQ(resolution(call(*updater, *application, "install",
                            {{"updateRid", update["rid"]}, {"bytesRid", bytes_rid}})),
            nullptr);
  EXPECT_EQ(read_file(installed_), program);
  struct stat st {};
  ASSERT_EQ(::stat(installed_.c_str(), &st), 0);
  // The mode must come from the installer: the old file was written through a plain stream, which
  // does not make it executable.
  EXPECT_EQ(st.st_mode & 0777, 0755u);
  // Exactly one entry, so no temporary or backup file stays beside the program.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(installed_.parent_path()), {}), 1);

  // The downloaded bytes are gone once installed.
  EXPECT_NE(rejection(call(*updater, *application, "install",
                           {{"updateRid", update["rid"]}, {"bytesRid", bytes_rid}})),
            "");
}

TEST_F(Updater, DownloadAndInstallInOneStep) {
  auto [url, signature] = publish_archive("program in one step", *trusted_keys_);
  serve_release(release(url, signature));
  auto updater = plugin();
  auto application = app();
  nlohmann::json update = resolution(call(*updater, *application, "check"));
  ASSERT_TRUE(update.is_object()) << update.dump();
  EXPECT_EQ(resolution(call(*updater, *application, "download_and_install", {{"rid", update["rid"]}})),
            nullptr);
  EXPECT_EQ(read_file(installed_), "program in one step");
}

TEST_F(Updater, AnArchiveWhoseSignatureDoesNotVerifyIsNeverKeptOrInstalled) {
  struct Case {
    const char* name;
    std::function<std::string(Updater&)> publish;  // answers the release's signature
  };
  // The publishers run one by one inside the loop, as they share the path of the 0.3.9 archive.
  // They reach the keys and the server without a capture because those are static.
  const std::vector<Case> cases = {
      {"signed with another key",
       [](Updater& t) { return t.publish_archive("evil program", *other_keys_).second; }},
      {"archive changed after signing",
       [](Updater& t) {
         auto [url, signature] = t.publish_archive("good program", *trusted_keys_);
         write_file(server_->root() / t.archive_path().substr(1), "evil program");
         return signature;
       }},
      {"trusted comment changed after signing",
       [](Updater& t) {
         std::filesystem::path file = server_->root() / t.archive_path().substr(1);
         t.publish_archive("good program", *trusted_keys_);
         std::string text = read_file(file.string() + ".minisig");
         // Both texts are 12 characters long. The file's own signature still matches; it is the
         // second one, which covers that signature and the trusted comment, that no longer does.
         auto at = text.find("file:quorvel");
         text.replace(at, 12, "file:quorvez");
         write_file(file.string() + ".minisig", text);
         return base64_of(file.string() + ".minisig");
       }},
      {"signature not Base64 at all", [](Updater& t) {
         t.publish_archive("evil program", *trusted_keys_);
         return std::string("%%% not a signature %%%");
       }}};
  auto application = app();
  for (const auto& c : cases) {
    auto [updater, update] = offer(c.publish(*this), *application);
    // The check still offers the update: the signature is judged at the download, when the bytes
    // are there.
    ASSERT_TRUE(update.is_object()) << c.name;
    EXPECT_FALSE(rejection(call(*updater, *application, "download", {{"rid", update["rid"]}})).empty())
        << c.name;
    EXPECT_FALSE(
        rejection(call(*updater, *application, "download_and_install", {{"rid", update["rid"]}})).empty())
        << c.name;
    // No bytes were kept under any id.
    for (int rid = 0; rid < 8; ++rid) {
      EXPECT_FALSE(
          rejection(call(*updater, *application, "install", {{"updateRid", 1}, {"bytesRid", rid}})).empty());
    }
    EXPECT_EQ(read_file(installed_), "the installed program") << c.name;
  }
}

TEST_F(Updater, ASignatureMustBindTheOfferedVersionOfThisPlatform) {
  struct Case {
    const char* name;
    std::function<std::string(Updater&)> publish;  // answers the release's signature
  };
  // Each file is good and signed with the trusted key, but it is not what the record offers.
  const auto signed_as = [](const std::string& name, const std::string& comment = "") {
    return [name, comment](Updater& t) {
      const std::filesystem::path signed_file = server_->root() / t.archive_path(name).substr(1);
      write_file(signed_file, "an older program");
      const std::string signature = sign(*trusted_keys_, signed_file, comment);
      // The same bytes go to the offered address, so the signature itself verifies and the trusted
      // comment is the one thing that gives the mismatch away.
      write_file(server_->root() / t.archive_path().substr(1), "an older program");
      return signature;
    };
  };
  // The .old case calls for comparing the whole file name, since a prefix match would take it. The
  // last case has a trusted comment of its own without a file: part, so there is no name to
  // compare.
  const std::vector<Case> cases = {
      {"an older signed build offered as 0.3.9", signed_as(archive_name("0.3.7"))},
      {"the running version's build offered as 0.3.9", signed_as(archive_name("0.3.8"))},
      {"another file signed with the same key", signed_as("release-notes.txt")},
      {"the offered version for another platform", signed_as(archive_name("0.3.9", "darwin-aarch64"))},
      {"a longer name that starts with the right one", signed_as(archive_name("0.3.9") + ".old")},
      {"a trusted comment that names no file", signed_as("quorvel-any", "quorvel 0.3.9")},
  };
  auto application = app();
  for (const auto& c : cases) {
    auto [updater, update] = offer(c.publish(*this), *application);
    ASSERT_TRUE(update.is_object()) << c.name;
    EXPECT_EQ(rejection(call(*updater, *application, "download_and_install", {{"rid", update["rid"]}}))
                  .rfind("The update is not the offered version: ", 0),
              0u)
        << c.name;
    EXPECT_EQ(read_file(installed_), "the installed program") << c.name;
  }
}

TEST_F(Updater, BadAnswersFailTheCheckWithTheirMessages) {
  auto [url, signature] = publish_archive("p", *trusted_keys_);
  struct Case {
    const char* name;
    std::string body;
    int status;
    std::string message_start;
  };
  nlohmann::json other_platform = release(url, signature);
  other_platform["platforms"] = {{"darwin-aarch64", {{"url", url}, {"signature", signature}}}};
  // Without `platforms` the address and signature are read from the top level, so one missing
  // field can be tested at a time.
  nlohmann::json no_url = {{"version", "0.3.9"}, {"signature", signature}};
  nlohmann::json no_signature = {{"version", "0.3.9"}, {"url", url}};
  // 200 is spelled out where nothing is wrong with the status, because serve() would otherwise
  // leave the previous case's status file in place.
  const std::vector<Case> cases = {
      {"bad JSON", "{\"version\": \"0.3.9\",", 200, "Could not fetch a valid release JSON from the remote"},
      {"server error", "{}", 500, "Could not fetch a valid release JSON from the remote"},
      {"not found", "", 404, "Could not fetch a valid release JSON from the remote"},
      {"missing platform keys", other_platform.dump(), 200, "None of the fallback platforms"},
      {"no url", no_url.dump(), 200, "the `url` field was not set on the updater response"},
      {"no signature", no_signature.dump(), 200, "the `signature` field was not set on the updater response"},
  };
  auto updater = plugin();
  auto application = app();
  for (const auto& c : cases) {
    serve(endpoint_path(), c.body, c.status);
    std::string message = rejection(call(*updater, *application, "check"));
    EXPECT_EQ(message.rfind(c.message_start, 0), 0u) << c.name << ": " << message;
  }
}

TEST_F(Updater, TransportFailuresFailTheCheck) {
  auto application = app();
  {
    // The server's certificate is not trusted without the suite's CA file.
    UpdaterOptions system_trust;
    // updater() is called directly, since plugin() would set the CA file. The 204 served below
    // would mean no update, so a rejection can come from the connection alone.
    system_trust.installed_program = installed_;
    auto untrusting = updater(system_trust);
    serve(endpoint_path(), "", 204);
    EXPECT_EQ(rejection(call(*untrusting, *application, "check")),
              "Could not fetch a valid release JSON from the remote");
  }
  for (const std::string& endpoint :
       {std::string("http://127.0.0.1:") + std::to_string(server_->port()) + "/plain-http",
        std::string("https://127.0.0.1:1/closed")}) {
    auto updater = plugin();
    EXPECT_EQ(rejection(call(*updater, *app({endpoint}), "check")),
              "Could not fetch a valid release JSON from the remote")
        << endpoint;
  }
  config::Context context = FakeApp::default_context();
  auto no_endpoints = FakeApp::create(context);
  EXPECT_EQ(rejection(call(*plugin(), *no_endpoints, "check")), "Updater does not have any endpoints set.");
}

// Without its transfers' library the updater fails the check and the download, naming the library and
// the loader's reason to the page and in the program's log.
int curl_loads = 0;
Result<const CurlLibrary*> curl_then_missing() {
  // The first load succeeds so that a check can hand out an id; later ones fail. The count runs on
  // for the whole process, so one test should use this function.
  if (++curl_loads == 1) return shared_curl();
  auto missing = CurlLibrary::load("libquorvel-no-such-library.so.4");
  return Result<const CurlLibrary*>::failure(missing.error());
}

TEST_F(Updater, AMissingTransferLibraryIsNamedToThePageAndInTheLog) {
  auto [url, signature] = publish_archive("new program", *trusted_keys_);
  serve_release(release(url, signature));
  UpdaterOptions options;
  options.curl = curl_then_missing;
  auto updater = plugin(options);
  auto application = app();
  nlohmann::json update = resolution(call(*updater, *application, "check"));
  ASSERT_TRUE(update.is_object()) << update.dump();

  // The library's name comes twice: once from the updater's message and once at the start of the
  // loader's own.
  const std::string missing =
      "cannot load libquorvel-no-such-library.so.4: libquorvel-no-such-library.so.4: ";
  ::testing::internal::CaptureStderr();
  const std::string download = rejection(call(*updater, *application, "download", {{"rid", update["rid"]}}));
  const std::string check = rejection(call(*updater, *application, "check"));
  const std::string log = ::testing::internal::GetCapturedStderr();
  // The download puts its own words before the loader's reason, whereas the check passes it on as
  // it is.
  EXPECT_EQ(download.rfind("Download failed: " + missing, 0), 0u) << download;
  EXPECT_EQ(check.rfind(missing, 0), 0u) << check;
  EXPECT_NE(log.find("Updates cannot be fetched: " + missing), std::string::npos) << log;
  EXPECT_EQ(read_file(installed_), "the installed program");
}

// Answers longer than the caps are cut off, whether they say their length or stream without one.
// Each is a whole, valid answer twice the cap's size, so a cap that does not hold shows as an
// accepted answer, after a bounded transfer.
TEST_F(Updater, AnswersPastTheCapsAreCutOff) {
  // Caps of 65,536 and 1,048,576 bytes keep the doubled answers, 128 KiB and 2 MiB, quick to send.
  UpdaterOptions small;
  small.max_release_bytes = 64 * 1024;
  small.max_archive_bytes = 1024 * 1024;
  const auto application = app();
  for (const bool streamed : {false, true}) {
    SCOPED_TRACE(streamed ? "streamed without a length" : "with its length");
    // A .chunked file beside the body asks the server to stream it without a length. It is removed
    // in the other case, since files stay on the server between serves.
    const auto stream = [&](const std::string& path) {
      const auto marker = server_->root() / (path.substr(1) + ".chunked");
      if (streamed)
        write_file(marker, "");
      else
        std::filesystem::remove(marker);
    };

    // A release record padded with blanks to twice the cap.
    auto [url, signature] = publish_archive(std::string(2 * small.max_archive_bytes, 'p'), *trusted_keys_);
    std::string record = release(url, signature).dump();
    // Blanks after the closing brace leave the JSON valid. The unpadded record must be shorter
    // than twice the cap, or the subtraction would wrap around.
    record.append(2 * small.max_release_bytes - record.size(), ' ');
    serve(endpoint_path(), record);
    stream(endpoint_path());
    EXPECT_EQ(rejection(call(*plugin(small), *application, "check")),
              "Could not fetch a valid release JSON from the remote")
        << "a release record past the cap was accepted";

    // A signed archive of twice the cap, offered by a release record within it.
    serve_release(release(url, signature));
    stream(endpoint_path());
    stream(archive_path());
    auto updater = plugin(small);
    nlohmann::json update = resolution(call(*updater, *application, "check"));
    ASSERT_TRUE(update.is_object()) << update.dump();
    EXPECT_NE(rejection(call(*updater, *application, "download", {{"rid", update["rid"]}})).find("exceeds"),
              std::string::npos)
        << "an archive past the cap was accepted";
    EXPECT_EQ(read_file(installed_), "the installed program");
  }
}

TEST_F(Updater, AnInstallThatCannotReplaceTheProgramFailsWithItsMessage) {
  auto [url, signature] = publish_archive("new program", *trusted_keys_);
  serve_release(release(url, signature));
  UpdaterOptions options;
  // The parent folder does not exist, so the download and signature pass and the failure falls on
  // the install step.
  options.installed_program = dir_ / "no such folder" / "quorvel";
  auto updater = plugin(options);
  auto application = app();
  nlohmann::json update = resolution(call(*updater, *application, "check"));
  ASSERT_TRUE(update.is_object());
  EXPECT_EQ(rejection(call(*updater, *application, "download_and_install", {{"rid", update["rid"]}})),
            "Failed to move the new app into place");
}

TEST_F(Updater, UnknownIdsAndArgumentsAreRejected) {
  auto updater = plugin();
  auto application = app();
  // 999 was not handed out by this fresh updater; the next two have a wrong type and the wrong
  // shape.
  EXPECT_NE(rejection(call(*updater, *application, "download", {{"rid", 999}})), "");
  EXPECT_NE(rejection(call(*updater, *application, "download", {{"rid", "x"}})), "");
  EXPECT_NE(rejection(call(*updater, *application, "install", nlohmann::json::array())), "");
  EXPECT_NE(rejection(call(*updater, *application, "set_endpoints")).find("set_endpoints"),
            std::string::npos);
}

TEST(RunningProgram, IsThisTestProgram) {
  auto path = running_program_path();
  ASSERT_TRUE(path.ok()) << path.error();
  // Tied to the name of the test binary, so renaming that build target means changing this.
  EXPECT_EQ(path.value().filename(), "quorvel_plugins_tests");
}

}  // namespace
}  // namespace quorvel::platform::plugins
