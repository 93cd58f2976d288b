/*
 * Answers the page's three notification commands. invoke refuses an unknown command at once and
 * passes the others to the worker, where the sender is asked and the reply is settled. The sender
 * is either handed in or created on the first supported command, and the queued tasks share
 * ownership of it.
 */
#include "platform/plugins/notification.hpp"

#include <mutex>

#include "platform/plugins/worker.hpp"

namespace quorvel::platform::plugins {
namespace {

// Gives nothing for a missing key, a value that is not a text, or args that are not an object, so
// callers need no checks of their own.
std::optional<std::string> text_member(const nlohmann::json& args, const char* key) {
  if (!args.is_object()) return std::nullopt;
  auto it = args.find(key);
  if (it == args.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

class NotificationPlugin final : public Plugin {
 public:
  explicit NotificationPlugin(std::shared_ptr<NotificationSender> sender) : sender_(std::move(sender)) {}

  std::string_view name() const override { return "notification"; }

  void invoke(App& app, const Invocation& call, Reply reply) override {
    const std::string& command = call.command;
    if (command != "is_permission_granted" && command != "request_permission" && command != "notify") {
      reply.reject("notification: the command " + command + " is not supported");
      return;
    }
    std::shared_ptr<NotificationSender> sender = sender_for(app);
    // The service is reached over D-Bus, which may block: never on the caller's thread.
    worker_.post_command(std::move(reply), [sender, command, args = call.args](const Reply& reply) {
      if (command == "is_permission_granted") {
        reply.resolve(sender->service_available());
      } else if (command == "request_permission") {
        reply.resolve(sender->service_available() ? "granted" : "denied");
      } else {
        // The page's notification module may wrap the notice in "options".
        const nlohmann::json& notice = args.contains("options") ? args["options"] : args;
        // The title is found both directly in the args and inside options. An empty text passes
        // this check, a number does not.
        auto title = text_member(notice, "title");
        if (!title) {
          reply.reject("invalid args `title` for command `notify`: a text is required");
          return;
        }
        Status shown = sender->show(*title, text_member(notice, "body").value_or(""));
        if (shown.ok()) {
          reply.resolve(nullptr);
        } else {
          reply.reject(shown.error());
        }
      }
    });
  }

 private:
  // The lock lets invoke run on several threads and still create only one sender. The returned
  // copy keeps the sender alive while a task uses it.
  std::shared_ptr<NotificationSender> sender_for(App& app) {
    std::lock_guard lock(mutex_);
    if (!sender_) sender_ = libnotify_sender(app.context().product_name);
    return sender_;
  }

  std::mutex mutex_;
  std::shared_ptr<NotificationSender> sender_;
  Worker worker_;  // last: joined before the sender goes
};

}  // namespace

std::unique_ptr<Plugin> notification(std::shared_ptr<NotificationSender> sender) {
  return std::make_unique<NotificationPlugin>(std::move(sender));
}

std::unique_ptr<Plugin> notification() { return notification(nullptr); }

}  // namespace quorvel::platform::plugins
