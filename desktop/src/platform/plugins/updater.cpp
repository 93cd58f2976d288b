#include "platform/plugins/updater.hpp"

#include <glib.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <variant>

#include "config/release.hpp"
#include "config/signature.hpp"
#include "platform/plugins/atomic_file.hpp"
#include "platform/plugins/https_fetch.hpp"
#include "platform/plugins/worker.hpp"

namespace quorvel::platform::plugins {
namespace {

constexpr const char* kNoEndpoints = "Updater does not have any endpoints set.";
constexpr const char* kNoValidRelease = "Could not fetch a valid release JSON from the remote";
constexpr const char* kInstallFailed = "Failed to move the new app into place";
constexpr const char* kDownloadFailed = "Download failed: ";

// What the updater needs from the configuration, copied when a command arrives.
struct UpdaterSettings {
  std::vector<std::string> endpoints;
  std::string pubkey;
  std::string current_version;
  std::string package;  // the archives' name starts with it
};

std::optional<std::int64_t> rid_member(const nlohmann::json& args, const char* key) {
  if (!args.is_object()) return std::nullopt;
  auto it = args.find(key);
  if (it == args.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<std::int64_t>();
}

// This program is installed as its bare executable: no package kind.
std::vector<std::string> platform_keys() {
  return config::platform_keys(config::target_os_word(), config::target_arch_word(), "");
}

class UpdaterPlugin final : public Plugin {
 public:
  explicit UpdaterPlugin(UpdaterOptions options) : options_(std::move(options)) {}

  std::string_view name() const override { return "updater"; }

  // An install killed half-way left its temporary file beside the program: remove it.
  Status setup(App& /*app*/) override {
    if (auto target = install_target(); target.ok()) remove_leftover_temporaries(target.value());
    return Status::success();
  }

  void invoke(App& app, const Invocation& call, Reply reply) override {
    const config::Context& context = app.context();
    UpdaterSettings settings{context.updater.endpoints, context.updater.pubkey, context.version,
                             context.package.name};
    const std::string& command = call.command;
    if (command != "check" && command != "download" && command != "install" &&
        command != "download_and_install") {
      reply.reject("updater: the command " + command + " is not available");
      return;
    }
    // Transfers take long: they run one after another on the updater's own thread.
    worker_.post_command(std::move(reply), [this, settings = std::move(settings), command,
                                            args = call.args](const Reply& reply) {
      if (command == "check") {
        check(settings, reply);
      } else if (command == "download") {
        auto rid = rid_member(args, "rid");
        if (!rid) return reply.reject("invalid args `rid` for command `download`: a resource id is required");
        auto bytes_rid = download(settings, *rid, reply);
        if (bytes_rid) reply.resolve(*bytes_rid);
      } else if (command == "install") {
        auto bytes_rid = rid_member(args, "bytesRid");
        if (!bytes_rid)
          return reply.reject("invalid args `bytesRid` for command `install`: a resource id is required");
        if (install(*bytes_rid, reply)) reply.resolve(nullptr);
      } else {
        auto rid = rid_member(args, "rid");
        if (!rid) {
          return reply.reject(
              "invalid args `rid` for command `download_and_install`: a resource id is required");
        }
        auto bytes_rid = download(settings, *rid, reply);
        if (bytes_rid && install(*bytes_rid, reply)) reply.resolve(nullptr);
      }
    });
  }

 private:
  // The transfers' library, or null once the command has been rejected with its name and the log
  // has said it.
  const CurlLibrary* transfers(const Reply& reply, const std::string& failed) const {
    auto curl = options_.curl();
    if (curl.ok()) return curl.value();
    g_warning("Updates cannot be fetched: %s", curl.error().c_str());
    reply.reject(failed + curl.error());
    return nullptr;
  }

  void check(const UpdaterSettings& settings, const Reply& reply) {
    if (settings.endpoints.empty()) return reply.reject(kNoEndpoints);
    const CurlLibrary* curl = transfers(reply, "");
    if (curl == nullptr) return;
    for (const std::string& endpoint : settings.endpoints) {
      auto expanded = config::expand_endpoint(endpoint, settings.current_version, config::target_os_word(),
                                              config::target_arch_word());
      if (expanded.index() != 0) continue;
      FetchRequest asked = request(std::get<0>(expanded), "application/json", options_.max_release_bytes,
                                   options_.check_timeout_seconds);
      // The endpoint comes from the compiled-in context: it is http only for the plain-http
      // stand-in on loopback. Archives are fetched over https whatever the endpoint.
      asked.plain_http = asked.url.starts_with("http://");
      auto fetched = https_get(*curl, asked);
      if (!fetched.ok()) continue;  // try the next endpoint

      auto decision = config::decide_update(static_cast<int>(fetched.value().status), fetched.value().body,
                                            settings.current_version, platform_keys());
      if (std::holds_alternative<config::NoUpdate>(decision)) return reply.resolve(nullptr);
      if (auto* failure = std::get_if<config::UpdateFailure>(&decision))
        return reply.reject(failure->message);
      const auto& release = std::get<config::ReleaseDownload>(decision);
      std::int64_t rid = remember_release(release);
      auto optional_text = [](const std::optional<std::string>& text) {
        return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
      };
      return reply.resolve({
          {"rid", rid},
          {"currentVersion", settings.current_version},
          {"version", release.version},
          {"date", optional_text(release.pub_date)},
          {"body", optional_text(release.notes)},
          {"rawJson", nlohmann::json::parse(fetched.value().body, nullptr, false)},
      });
    }
    reply.reject(kNoValidRelease);
  }

  // Fetches the release's archive and keeps it only when its signature verifies. Answers the
  // id of the kept bytes, or rejects and answers nothing.
  std::optional<std::int64_t> download(const UpdaterSettings& settings, std::int64_t rid,
                                       const Reply& reply) {
    std::optional<config::ReleaseDownload> release;
    {
      std::lock_guard lock(mutex_);
      if (auto it = releases_.find(rid); it != releases_.end()) release = it->second;
    }
    if (!release) {
      reply.reject("updater: no update with the resource id " + std::to_string(rid));
      return std::nullopt;
    }
    const CurlLibrary* curl = transfers(reply, kDownloadFailed);
    if (curl == nullptr) return std::nullopt;
    auto fetched = https_get(*curl, request(release->url, "application/octet-stream",
                                            options_.max_archive_bytes, options_.download_timeout_seconds));
    if (!fetched.ok()) {
      reply.reject(kDownloadFailed + fetched.error());
      return std::nullopt;
    }
    long status = fetched.value().status;
    if (status < 200 || status > 299) {
      reply.reject("Download request failed with status: " + std::to_string(status));
      return std::nullopt;
    }
    const std::string& body = fetched.value().body;
    std::vector<std::uint8_t> bytes(body.begin(), body.end());
    auto verified = config::verify_minisign(settings.pubkey, release->signature, bytes);
    if (!verified.ok) {
      reply.reject("The update's signature does not verify: " + verified.error);
      return std::nullopt;
    }
    // The signature must also bind what it signs to this offer: another file signed with the same
    // key, or an older build offered as a newer one, is refused before anything is kept.
    if (auto refusal =
            config::refuse_signed_offer(verified.trusted_comment, settings.package, release->version,
                                        settings.current_version, platform_keys())) {
      reply.reject("The update is not the offered version: " + *refusal);
      return std::nullopt;
    }
    std::lock_guard lock(mutex_);
    // Only the latest verified archive is kept.
    downloads_.clear();
    std::int64_t bytes_rid = next_rid_++;
    downloads_.emplace(bytes_rid, std::move(bytes));
    return bytes_rid;
  }

  bool install(std::int64_t bytes_rid, const Reply& reply) {
    std::vector<std::uint8_t> bytes;
    {
      std::lock_guard lock(mutex_);
      auto it = downloads_.find(bytes_rid);
      if (it == downloads_.end()) {
        reply.reject("updater: no downloaded update with the resource id " + std::to_string(bytes_rid));
        return false;
      }
      bytes = std::move(it->second);
      downloads_.erase(it);
    }
    auto target = install_target();
    if (!target.ok() || !write_file_atomically(target.value(), bytes, 0755).ok()) {
      reply.reject(kInstallFailed);
      return false;
    }
    return true;
  }

  Result<std::filesystem::path> install_target() const {
    if (!options_.installed_program.empty()) return options_.installed_program;
    return running_program_path();
  }

  FetchRequest request(std::string url, std::string accept, std::size_t max_bytes,
                       long timeout_seconds) const {
    return FetchRequest{std::move(url),  std::move(accept), max_bytes,
                        timeout_seconds, options_.ca_file,  &worker_.stopping()};
  }

  std::int64_t remember_release(const config::ReleaseDownload& release) {
    std::lock_guard lock(mutex_);
    std::int64_t rid = next_rid_++;
    releases_.emplace(rid, release);
    return rid;
  }

  UpdaterOptions options_;
  std::mutex mutex_;
  std::int64_t next_rid_ = 1;
  std::map<std::int64_t, config::ReleaseDownload> releases_;
  std::map<std::int64_t, std::vector<std::uint8_t>> downloads_;
  Worker worker_;  // last: joined before the state above goes
};

}  // namespace

Result<std::filesystem::path> running_program_path() {
  std::error_code error;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error)
    return Result<std::filesystem::path>::failure("the running program's file is unknown: " +
                                                  error.message());
  // The file was replaced or removed since the start: there is no place to install into.
  if (!std::filesystem::exists(path)) {
    return Result<std::filesystem::path>::failure("the running program's file is gone: " + path.string());
  }
  return path;
}

std::unique_ptr<Plugin> updater(UpdaterOptions options) {
  return std::make_unique<UpdaterPlugin>(std::move(options));
}

std::unique_ptr<Plugin> updater() { return updater(UpdaterOptions{}); }

}  // namespace quorvel::platform::plugins
