/*
 * Shows notifications through libnotify's C interface and turns its results into Status values.
 * Both public methods take the process-wide lock first and then call initialized(), so libnotify
 * is set up on first use, and a later call tries again if that failed.
 */
#include <libnotify/notify.h>

#include <mutex>

#include "platform/plugins/notification.hpp"

namespace quorvel::platform::plugins {
namespace {

// libnotify keeps process-wide state; every call goes through this one lock.
std::mutex& libnotify_lock() {
  static std::mutex lock;
  return lock;
}

class LibnotifySender final : public NotificationSender {
 public:
  explicit LibnotifySender(std::string app_name) : app_name_(std::move(app_name)) {}

  bool service_available() override {
    std::lock_guard lock(libnotify_lock());
    if (!initialized()) return false;
    char *name = nullptr, *vendor = nullptr, *version = nullptr, *spec = nullptr;
    bool found = notify_get_server_info(&name, &vendor, &version, &spec);
    // The four strings belong to the caller. g_free accepts null, so this also holds when the call
    // failed and set none of them.
    g_free(name);
    g_free(vendor);
    g_free(version);
    g_free(spec);
    return found;
  }

  Status show(const std::string& title, const std::string& body) override {
    std::lock_guard lock(libnotify_lock());
    if (!initialized()) return Status::failure("the notification service is not available");
    // An empty body is passed as null, meaning no body at all.
    NotifyNotification* notice =
        notify_notification_new(title.c_str(), body.empty() ? nullptr : body.c_str(), nullptr);
    if (notice == nullptr) return Status::failure("could not create the notification");
    GError* error = nullptr;
    bool shown = notify_notification_show(notice, &error);
    g_object_unref(notice);
    if (shown) return Status::success();
    std::string message = error != nullptr && error->message != nullptr ? error->message : "unknown error";
    if (error != nullptr) g_error_free(error);
    return Status::failure("the notification could not be shown: " + message);
  }

 private:
  // Needs the lock held. If libnotify is already initialised in this process, app_name_ is not
  // applied.
  bool initialized() { return notify_is_initted() || notify_init(app_name_.c_str()); }

  std::string app_name_;
};

}  // namespace

std::unique_ptr<NotificationSender> libnotify_sender(std::string app_name) {
  return std::make_unique<LibnotifySender>(std::move(app_name));
}

}  // namespace quorvel::platform::plugins
