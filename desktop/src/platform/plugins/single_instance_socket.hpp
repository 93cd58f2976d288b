// The single-instance guard's socket: its path, the second launch's message, and the two ends
// (a later launch handing its message over, the first instance listening for it).
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "platform/status.hpp"

namespace quorvel::platform::plugins {

// dir + identifier with "." and "-" replaced by "_" + "_si.sock".
std::string instance_socket_path(std::string_view dir, std::string_view identifier);

struct LaunchMessage {
  std::string cwd;
  std::vector<std::string> args;
  bool operator==(const LaunchMessage&) const = default;
};

// cwd, 0x00 0x00, then the arguments joined by 0x00.
std::string encode_launch_message(const LaunchMessage& message);
// Splits at the first pair of 0x00 bytes, then the rest at every 0x00. Bytes without that pair
// are no launch message (an empty connection, say): nullopt.
std::optional<LaunchMessage> decode_launch_message(std::string_view bytes);

// Decides whether a socket file or a peer of the given user may be trusted: by default only the
// process's own (effective) user.
using OwnerCheck = std::function<bool(uid_t uid)>;
OwnerCheck own_user_only();

// How long a peer has to deliver its whole message; a slower one is dropped.
inline constexpr std::chrono::milliseconds kMessageDeadline{5000};

// The first instance's end: a listening socket served on a thread of its own.
class InstanceListener {
 public:
  using OnMessage = std::function<void(LaunchMessage)>;
  // Binds `path` (owner-only) and starts serving. Connections are served side by side, so a slow
  // peer never holds up another; each trusted peer's message, read to its end within `deadline`
  // of its connecting, is handed to `on_message` on the listener's thread.
  static Result<std::unique_ptr<InstanceListener>> start(
      std::string path, OwnerCheck trusted, OnMessage on_message,
      std::chrono::milliseconds deadline = kMessageDeadline);
  ~InstanceListener();  // stop()
  InstanceListener(const InstanceListener&) = delete;
  InstanceListener& operator=(const InstanceListener&) = delete;

  // Stops serving, closes the socket and removes its file (when it is still ours). Idempotent.
  void stop();
  const std::string& path() const { return path_; }

 private:
  struct Connection;
  InstanceListener(std::string path, int listen_fd, int wake_fd, dev_t dev, ino_t ino, OwnerCheck trusted,
                   OnMessage on_message, std::chrono::milliseconds deadline);
  void serve();
  void accept_connection(std::vector<Connection>& connections);
  // Reads what `connection` has; true when it is done with (delivered, closed or broken).
  bool read_from(Connection& connection);

  std::string path_;
  int listen_fd_ = -1, wake_fd_ = -1;
  dev_t dev_;
  ino_t ino_;
  OwnerCheck trusted_;
  OnMessage on_message_;
  std::chrono::milliseconds deadline_;
  std::thread thread_;
  std::atomic<bool> stopped_{false};
};

// The outcome of the guard at start-up.
struct HandedOver {};  // another instance runs and has the message: end this launch
struct Unguarded {     // run without the guard
  std::string reason;
};
using GuardOutcome = std::variant<HandedOver, std::unique_ptr<InstanceListener>, Unguarded>;

// Connects to `path`: a live instance of a trusted user gets `message`; a missing file or a refused
// connection makes this the first instance (the stale file is replaced by a new listener); a socket
// of another user, an untrusted peer or any other error leaves this launch unguarded.
GuardOutcome acquire_instance(const std::string& path, const LaunchMessage& message,
                              const OwnerCheck& trusted, InstanceListener::OnMessage on_message);

}  // namespace quorvel::platform::plugins
