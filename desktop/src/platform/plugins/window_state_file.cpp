/*
 * Converts window records to and from JSON, finds the folder their file belongs in, and moves
 * values between a record and a live window's geometry. Reading is all or nothing: one bad entry
 * discards the whole file, and loading then yields an empty map, the same as for a missing file.
 * Saving reports its failures through the returned Status. Nothing here holds state or locks, so
 * callers must guard a map they share between threads.
 */
#include "platform/plugins/window_state_file.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "platform/plugins.hpp"
#include "platform/plugins/atomic_file.hpp"

namespace quorvel::platform::plugins {
namespace {

using ordered_json = nlohmann::ordered_json;

// Gives nullopt for a missing member, a fraction such as 1.0, or a value outside T. With T = int,
// 3000000000 exceeds 2147483647 and is refused; with T = unsigned it passes, while -1 falls below
// the minimum 0.
template <class T>
std::optional<T> integer_member(const nlohmann::json& entry, const char* key) {
  auto it = entry.find(key);
  if (it == entry.end() || !it->is_number_integer()) return std::nullopt;
  // Unsigned values are compared as 64-bit unsigned, because a number above the signed 64-bit
  // maximum would turn negative if read as int64_t and could slip past the range check.
  if (it->is_number_unsigned()) {
    auto v = it->get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
    return static_cast<T>(v);
  }
  auto v = it->get<std::int64_t>();
  if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
      v > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
    return std::nullopt;
  }
  return static_cast<T>(v);
}

std::optional<bool> bool_member(const nlohmann::json& entry, const char* key) {
  auto it = entry.find(key);
  if (it == entry.end() || !it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

// All ten members are required with their exact types; members with other names are ignored. Zero
// passes as a width or height, and restore_from deals with it.
std::optional<WindowStateRecord> parse_record(const nlohmann::json& entry) {
  if (!entry.is_object()) return std::nullopt;
  auto width = integer_member<unsigned>(entry, "width");
  auto height = integer_member<unsigned>(entry, "height");
  auto x = integer_member<int>(entry, "x");
  auto y = integer_member<int>(entry, "y");
  auto prev_x = integer_member<int>(entry, "prev_x");
  auto prev_y = integer_member<int>(entry, "prev_y");
  auto maximized = bool_member(entry, "maximized");
  auto visible = bool_member(entry, "visible");
  auto decorated = bool_member(entry, "decorated");
  auto fullscreen = bool_member(entry, "fullscreen");
  if (!width || !height || !x || !y || !prev_x || !prev_y || !maximized || !visible || !decorated ||
      !fullscreen) {
    return std::nullopt;
  }
  return WindowStateRecord{*width,  *height,    *x,       *y,         *prev_x,
                           *prev_y, *maximized, *visible, *decorated, *fullscreen};
}

// A relative or unset HOME is passed over for the effective user's password entry. The strings of
// that entry live in buffer, so the returned path copies pw_dir before the buffer goes. An empty
// path means neither source gave an absolute directory.
std::filesystem::path home_dir(const std::function<const char*(const char*)>& getenv) {
  const char* home = getenv("HOME");
  if (home != nullptr && home[0] == '/') return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && found->pw_dir[0] == '/') {
    return found->pw_dir;
  }
  return {};
}

}  // namespace

std::string serialize_window_state(const WindowStateMap& windows) {
  // The ordered type writes members in the order they are assigned below; plain nlohmann::json
  // would sort them by name and put height before width.
  ordered_json doc = ordered_json::object();
  for (const auto& [label, r] : windows) {
    ordered_json entry;
    entry["width"] = r.width;
    entry["height"] = r.height;
    entry["x"] = r.x;
    entry["y"] = r.y;
    entry["prev_x"] = r.prev_x;
    entry["prev_y"] = r.prev_y;
    entry["maximized"] = r.maximized;
    entry["visible"] = r.visible;
    entry["decorated"] = r.decorated;
    entry["fullscreen"] = r.fullscreen;
    doc[label] = std::move(entry);
  }
  return doc.dump(2);
}

std::optional<WindowStateMap> parse_window_state(std::string_view text) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  // With exceptions off, malformed text comes back as a discarded value, so it takes the same
  // nullopt path as a document that is not an object.
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  WindowStateMap windows;
  for (const auto& [label, entry] : doc.items()) {
    auto record = parse_record(entry);
    if (!record) return std::nullopt;
    windows.emplace(label, *record);
  }
  return windows;
}

std::filesystem::path app_config_dir(std::string_view identifier,
                                     const std::function<const char*(const char*)>& getenv) {
  std::function<const char*(const char*)> env = getenv;
  // Calling an empty std::function throws, so a missing lookup is replaced by the process
  // environment.
  if (!env) env = [](const char* name) -> const char* { return std::getenv(name); };
  std::filesystem::path base;
  const char* xdg = env("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME counts as unset, which keeps the result independent of the working
  // directory. With HOME=/home/u and no such variable, the base is /home/u/.config.
  if (xdg != nullptr && xdg[0] == '/') {
    base = xdg;
  } else {
    std::filesystem::path home = home_dir(env);
    if (home.empty()) return {};
    base = home / ".config";
  }
  return base / std::string(identifier);
}

WindowStateMap load_window_state(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return {};
  // An empty file is not valid JSON either, so it also ends up as an empty map.
  return parse_window_state(text.str()).value_or(WindowStateMap{});
}

Status save_window_state(const std::filesystem::path& file, const WindowStateMap& windows) {
  std::error_code error;
  // A folder that already exists is no error here, so this can run before each write.
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) return Status::failure("create " + file.parent_path().string() + ": " + error.message());
  std::string text = serialize_window_state(windows);
  return write_file_atomically(
      file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), 0644);
}

void refresh_record(WindowStateRecord& record, const WindowGeometry& now) {
  record.maximized = now.maximized;
  record.visible = now.visible || now.hidden_with_app;  // closed to the tray: shown at the next start
  record.decorated = now.decorated;
  record.fullscreen = now.fullscreen;
  // Size and position stay as they were while the window is maximized or minimized. A window of
  // 800 by 600 that is maximized to 1920 by 1080 keeps 800 by 600 in its record and changes only
  // the flags above, so it has a normal size to return to.
  if (now.maximized || now.minimized) return;
  // A size with a zero side is not recorded, but the position below still is.
  if (now.width > 0 && now.height > 0) {
    record.width = now.width;
    record.height = now.height;
  }
  record.x = now.x;
  record.y = now.y;
  record.prev_x = now.x;
  record.prev_y = now.y;
}

std::pair<WindowGeometry, unsigned> restore_from(const WindowStateRecord& record, unsigned flags) {
  WindowGeometry geometry;
  geometry.width = record.width;
  geometry.height = record.height;
  geometry.x = record.x;
  geometry.y = record.y;
  geometry.maximized = record.maximized;
  geometry.minimized = false;
  geometry.visible = record.visible;
  geometry.decorated = record.decorated;
  geometry.fullscreen = record.fullscreen;
  // Clearing the size bit keeps a zero width or height from being applied to the window; the
  // caller's other flags pass through unchanged.
  if (record.width == 0 || record.height == 0) flags &= ~static_cast<unsigned>(kSize);
  return {geometry, flags};
}

}  // namespace quorvel::platform::plugins
