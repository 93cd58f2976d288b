// The window-state file: one entry per window label with the window's size, position and state,
// kept between runs. Reading forgives nothing (a corrupt or partial file counts as missing);
// writing replaces the file whole.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.hpp"

namespace quorvel::platform::plugins {

struct WindowStateRecord {
  unsigned width = 0, height = 0;
  int x = 0, y = 0;
  // The position last recorded while the window was neither maximized nor minimized.
  int prev_x = 0, prev_y = 0;
  bool maximized = false, visible = true, decorated = true, fullscreen = false;
  bool operator==(const WindowStateRecord&) const = default;
};

using WindowStateMap = std::map<std::string, WindowStateRecord, std::less<>>;

// Pretty-printed JSON (two blanks), members in the file's fixed order.
std::string serialize_window_state(const WindowStateMap& windows);
// nullopt when the text is not a complete, well-formed window-state document.
std::optional<WindowStateMap> parse_window_state(std::string_view text);

// $XDG_CONFIG_HOME (when absolute), else ~/.config, then the bundle identifier. Empty when no
// home folder is known. `getenv` is injectable for tests.
std::filesystem::path app_config_dir(std::string_view identifier,
                                     const std::function<const char*(const char*)>& getenv = nullptr);

// A missing, unreadable or corrupt file gives an empty map.
WindowStateMap load_window_state(const std::filesystem::path& file);
// Creates the folder when missing and replaces the file atomically.
Status save_window_state(const std::filesystem::path& file, const WindowStateMap& windows);

// Takes the window's current geometry into its record: the state flags always; the size only when
// the window is neither maximized nor minimized and has one; the position only when it is
// neither maximized nor minimized.
void refresh_record(WindowStateRecord& record, const WindowGeometry& now);

// What to apply when a window with this record is created: the geometry and the flags among
// `flags` that the record can honour (no size flag while no size was ever recorded).
std::pair<WindowGeometry, unsigned> restore_from(const WindowStateRecord& record, unsigned flags);

}  // namespace quorvel::platform::plugins
