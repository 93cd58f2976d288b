// The notification plugin: desktop notifications through the session's notification service.
#pragma once

#include <memory>
#include <string>

#include "platform/plugins.hpp"

namespace quorvel::platform::plugins {

// Talks to the notification service. Called from one thread at a time.
class NotificationSender {
 public:
  virtual ~NotificationSender() = default;
  // True when a notification service answers.
  virtual bool service_available() = 0;
  virtual Status show(const std::string& title, const std::string& body) = 0;
};

// The desktop's notification service over D-Bus (libnotify), announcing itself as `app_name`.
std::unique_ptr<NotificationSender> libnotify_sender(std::string app_name);

// `sender` null: libnotify with the application's product name.
std::unique_ptr<Plugin> notification(std::shared_ptr<NotificationSender> sender);

}  // namespace quorvel::platform::plugins
