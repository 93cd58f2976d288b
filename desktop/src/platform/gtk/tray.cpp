/*
 * Builds a tray icon in steps that each need the one before: load the indicator library, make a
 * private temporary folder, write the icon there, build the menu, then hand both to the indicator.
 * The returned object owns the folder, the item data and the references, so it has to be kept as
 * long as the tray should work. A failure on the way drops the half-built tray, whose destructor
 * removes the folder.
 */
#include "platform/gtk/tray.hpp"

#include <gtk/gtk.h>
#include <libayatana-appindicator/app-indicator.h>

#include <filesystem>
#include <vector>

#include "platform/gtk/gobject_ptr.hpp"
#include "platform/loaded_library.hpp"

namespace quorvel::platform::gtk {

namespace fs = std::filesystem;

namespace {

// The indicator's library, loaded when the first tray is built (on the main thread): it and the
// menu-export libraries it brings along cost every start milliseconds before `main`, and the tray
// comes after the window. A failure names the library, and the next tray tries again.
using IndicatorLibrary =
    LibraryFunctions<&app_indicator_new, &app_indicator_set_icon_full, &app_indicator_set_title,
                     &app_indicator_set_menu, &app_indicator_set_status>;
SharedLibrary<IndicatorLibrary> indicator_library(QUORVEL_INDICATOR_SONAME);

struct ItemData {
  std::string id;
  std::function<void(const MenuEvent&)> on_item;
};

class IndicatorTray : public TrayIcon {
 public:
  ~IndicatorTray() override {
    std::error_code ignored;
    // The path stays empty until the folder exists, so a tray that failed earlier removes nothing.
    // Errors go into the error code because a destructor must not throw.
    if (!directory_.empty()) fs::remove_all(directory_, ignored);
  }
  GObjectPtr<AppIndicator> indicator;
  GObjectPtr<GtkWidget> menu;
  std::vector<std::unique_ptr<ItemData>> items;
  std::string directory_;
};

// Writes the icon as "<dir>/<name>.png" in a fresh temporary folder.
Result<std::string> write_icon(const Icon& icon, const std::string& dir, const std::string& name) {
  // The pixel buffer must hold exactly four bytes per pixel, 4096 for a 32 x 32 icon, since the
  // pixbuf reads it without knowing its length. Widening to size_t first keeps the product from
  // wrapping.
  if (icon.width == 0 || icon.height == 0 || icon.rgba.size() != std::size_t(icon.width) * icon.height * 4)
    return Result<std::string>::failure("the tray icon has no image");
  // The pixbuf borrows the icon's pixels and frees nothing, so it must not outlive `icon`. The row
  // length is width * 4, 128 bytes for a width of 32.
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_data(icon.rgba.data(), GDK_COLORSPACE_RGB, TRUE, 8,
                                               static_cast<int>(icon.width), static_cast<int>(icon.height),
                                               static_cast<int>(icon.width * 4), nullptr, nullptr);
  std::string path = (fs::path(dir) / (name + ".png")).string();
  GError* error = nullptr;
  gboolean saved = gdk_pixbuf_save(pixbuf, path.c_str(), "png", &error, nullptr);
  g_object_unref(pixbuf);
  if (!saved) {
    // The text is copied before the error that owns it is freed.
    std::string message = error ? error->message : "cannot write the tray icon";
    if (error) g_error_free(error);
    return Result<std::string>::failure(message);
  }
  return path;
}

}  // namespace

Result<std::shared_ptr<TrayIcon>> build_tray(const std::string& identifier, const TraySpec& spec,
                                             std::function<void(const MenuEvent&)> on_item) {
  auto library = indicator_library.get();
  if (!library.ok()) return Result<std::shared_ptr<TrayIcon>>::failure(library.error());
  const IndicatorLibrary& indicators = *library.value();
  auto tray = std::make_shared<IndicatorTray>();
  std::string pattern = (fs::temp_directory_path() / (identifier + "-tray-XXXXXX")).string();
  // g_mkdtemp writes the chosen name over the X's in place, so it needs a writable,
  // null-terminated copy of the pattern.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!g_mkdtemp(buffer.data()))
    return Result<std::shared_ptr<TrayIcon>>::failure("cannot create the tray icon's folder");
  tray->directory_ = buffer.data();
  auto icon = write_icon(spec.icon, tray->directory_, "tray-icon");
  if (!icon.ok()) return Result<std::shared_ptr<TrayIcon>>::failure(icon.error());

  GtkWidget* menu = gtk_menu_new();
  tray->menu = GObjectPtr<GtkWidget>::retain(menu);
  for (const auto& item : spec.menu.items) {
    GtkWidget* widget = gtk_menu_item_new_with_label(item.text.c_str());
    gtk_widget_set_sensitive(widget, item.enabled);
    // Each item's data has its own heap block, so the pointer given to the signal stays valid when
    // the vector grows.
    tray->items.push_back(std::make_unique<ItemData>(ItemData{item.id, on_item}));
    g_signal_connect(widget, "activate", G_CALLBACK(+[](GtkMenuItem*, gpointer data) {
                       auto* item_data = static_cast<ItemData*>(data);
                       item_data->on_item(MenuEvent{item_data->id});
                     }),
                     tray->items.back().get());
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), widget);
  }
  // Widgets start hidden; without this the menu would have no visible items.
  gtk_widget_show_all(menu);

  AppIndicator* indicator = indicators.get<&app_indicator_new>()(identifier.c_str(), icon.value().c_str(),
                                                                 APP_INDICATOR_CATEGORY_APPLICATION_STATUS);
  tray->indicator = GObjectPtr<AppIndicator>::adopt(indicator);
  indicators.get<&app_indicator_set_icon_full>()(indicator, icon.value().c_str(), spec.tooltip.c_str());
  // The indicator has no tooltip; its title is what hosts show in its place.
  indicators.get<&app_indicator_set_title>()(indicator, spec.tooltip.c_str());
  indicators.get<&app_indicator_set_menu>()(indicator, GTK_MENU(menu));
  // A new indicator starts passive, which hosts do not show, so it is activated last, with icon,
  // title and menu in place.
  indicators.get<&app_indicator_set_status>()(indicator, APP_INDICATOR_STATUS_ACTIVE);
  return std::shared_ptr<TrayIcon>(tray);
}

}  // namespace quorvel::platform::gtk
