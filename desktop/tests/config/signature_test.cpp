// Signatures made by the minisign tool at test time, with throw-away key pairs.
#include "config/signature.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "config/base64.hpp"

namespace quorvel::config {
namespace {

namespace fs = std::filesystem;

std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Wraps a whole minisign file, comment lines included, in one more layer of Base64, the form in
// which verify_minisign is given signatures here.
std::string b64(std::string_view text) {
  return base64_encode({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// The span borrows the string's memory, so the string must outlive its use. A temporary such as
// data + "x" lasts until the end of the full expression, which covers the call.
std::span<const std::uint8_t> bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Creates the keys, archive and signatures once for the suite, since each needs a run of the
// external minisign tool, which must be on the PATH. The tests only read these files. The process
// id in the directory name keeps simultaneous runs apart.
class MinisignTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("quorvel-minisign-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    // -W makes a key pair without a password, so the later signing commands have nothing to ask
    // for.
    run("minisign -G -W -p " + path("a.pub") + " -s " + path("a.key"));
    run("minisign -G -W -p " + path("b.pub") + " -s " + path("b.key"));
    std::ofstream(dir_ / "update.tar.gz", std::ios::binary) << "the update archive\n"
                                                            << std::string(5000, '\x01');
    run("minisign -S -s " + path("a.key") + " -m " + path("update.tar.gz") + " -x " + path("a.sig") +
        " -t 'file:update.tar.gz'");
    // -l asks for the legacy format, which signs the file itself rather than its hash. Both
    // formats must verify.
    run("minisign -S -l -s " + path("a.key") + " -m " + path("update.tar.gz") + " -x " +
        path("a.legacy.sig") + " -t 'legacy'");
    run("minisign -S -s " + path("b.key") + " -m " + path("update.tar.gz") + " -x " + path("b.sig") +
        " -t 'b'");
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  // Quoted for the shell, so it belongs in commands only; file() and the streams use dir_
  // directly.
  static std::string path(const char* name) { return "'" + (dir_ / name).string() + "'"; }
  static void run(const std::string& command) {
    // Input comes from /dev/null so that a prompt can't hang the tests. The assertion returns from
    // this function alone, so the setup carries on with its next command.
    ASSERT_EQ(std::system((command + " </dev/null >/dev/null 2>&1").c_str()), 0) << command;
  }
  static std::string file(const char* name) { return read_text(dir_ / name); }

  static inline fs::path dir_;
};

TEST_F(MinisignTest, VerifiesGoodSignaturesAndRefusesEverythingElse) {
  const std::string data = file("update.tar.gz");
  const std::string key_a = b64(file("a.pub"));
  const std::string key_b = b64(file("b.pub"));
  const std::string sig = file("a.sig");
  // Takes the second line of the key file. A minisign public key is 42 bytes (2 for the algorithm,
  // 8 for the key id, 32 for the key), which makes 56 Base64 characters.
  const std::string bare_key_a = file("a.pub").substr(file("a.pub").find('\n') + 1, 56);

  std::string tampered_data = data;
  // Flips one bit and keeps the length: the blank after "the" becomes an exclamation mark.
  tampered_data[3] ^= 1;
  std::string tampered_comment = sig;
  // The archive and its own signature stay intact here, so only the second signature, which also
  // covers the trusted comment, can reveal the change.
  tampered_comment.replace(tampered_comment.find("file:update"), 4, "FILE");
  std::string swapped_algorithm = sig;  // "ED" relabelled "Ed": a prehashed signature checked as legacy
  {
    const auto line_start = sig.find('\n') + 1;
    const auto line_end = sig.find('\n', line_start);
    auto raw = *base64_decode(sig.substr(line_start, line_end - line_start));
    raw[1] = 'd';
    // The second byte of the decoded line is the second letter of the algorithm mark. The byte
    // count is unchanged, so the new line fits exactly where the old one was.
    swapped_algorithm.replace(line_start, line_end - line_start, base64_encode(raw));
  }

  // A key may be the encoded key file or its bare line, but an encoded bare line is refused. In
  // the two-line case the search starts at 20 to skip the "trusted comment:" inside "untrusted
  // comment:" on the first line.
  const struct {
    std::string name;
    std::string key;
    std::string signature;
    std::string data;
    bool ok;
  } cases[] = {
      {"prehashed, right key", key_a, b64(sig), data, true},
      {"prehashed, bare key line", bare_key_a, b64(sig), data, true},
      {"legacy, right key", key_a, b64(file("a.legacy.sig")), data, true},
      {"another key's signature", key_a, b64(file("b.sig")), data, false},
      {"the other key", key_b, b64(sig), data, false},
      {"tampered file", key_a, b64(sig), tampered_data, false},
      {"truncated file", key_a, b64(sig), data.substr(0, data.size() - 1), false},
      {"empty file", key_a, b64(sig), "", false},
      {"tampered trusted comment", key_a, b64(tampered_comment), data, false},
      {"relabelled algorithm", key_a, b64(swapped_algorithm), data, false},
      {"legacy, tampered file", key_a, b64(file("a.legacy.sig")), tampered_data, false},
      {"signature not Base64", key_a, "!!!not base64!!!", data, false},
      {"signature file not Base64-encoded", key_a, sig, data, false},
      {"empty signature", key_a, "", data, false},
      {"garbage signature", key_a, b64("untrusted comment: x\nAAAA\ntrusted comment: y\nAAAA\n"), data,
       false},
      {"two lines only", key_a, b64(sig.substr(0, sig.find("trusted comment:", 20))), data, false},
      {"huge signature", key_a, std::string(1 << 20, 'A'), data, false},
      {"key not Base64", "%%%", b64(sig), data, false},
      {"empty key", "", b64(sig), data, false},
      {"key file without its comment", b64(bare_key_a + "\n"), b64(sig), data, false},
  };
  for (const auto& c : cases) {
    const auto result = verify_minisign(c.key, c.signature, bytes(c.data));
    EXPECT_EQ(result.ok, c.ok) << c.name << ": " << result.error;
    // The error text must be empty exactly when verification succeeds, so callers can rely on
    // either field.
    EXPECT_EQ(result.error.empty(), c.ok) << c.name;
  }
}

// A signature from another key is reported apart from changed data, and a bad key apart from a bad
// signature, so the message tells which input to look at.
TEST_F(MinisignTest, FailuresSayWhy) {
  const std::string data = file("update.tar.gz");
  const std::string key_a = b64(file("a.pub"));
  EXPECT_EQ(verify_minisign(key_a, b64(file("b.sig")), bytes(data)).error,
            "the signature was made with another key");
  EXPECT_EQ(verify_minisign(key_a, b64(file("a.sig")), bytes(data + "x")).error,
            "the signature does not match the file");
  EXPECT_EQ(verify_minisign("", b64(file("a.sig")), bytes(data)).error,
            "the update public key is not a valid minisign public key");
  EXPECT_EQ(verify_minisign(key_a, "", bytes(data)).error, "the signature is not a valid minisign signature");
}

}  // namespace
}  // namespace quorvel::config
