#include "platform/plugins/single_instance_socket.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

namespace quorvel::platform::plugins {
namespace {

constexpr std::size_t kMaxMessageBytes = 1 << 20;  // far above any argument list the system allows
constexpr int kReadTimeoutSeconds = 5;             // a peer that never finishes cannot hold the listener
constexpr std::size_t kWriteBuffer = 8 * 1024;

std::string errno_text(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Length of the valid UTF-8 sequence at the start of `s`, or 0 when it is not valid.
std::size_t utf8_sequence_length(std::string_view s) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char b0 = byte(0);
  if (b0 < 0x80) return 1;
  std::size_t len;
  char32_t min;
  char32_t cp;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, min = 0x80, cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, min = 0x800, cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, min = 0x10000, cp = b0 & 0x07;
  } else {
    return 0;
  }
  if (s.size() < len) return 0;
  for (std::size_t i = 1; i < len; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i) & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

std::optional<sockaddr_un> unix_address(const std::string& path) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof(addr.sun_path)) return std::nullopt;
  std::memcpy(addr.sun_path, path.data(), path.size());
  return addr;
}

std::optional<uid_t> peer_uid(int fd) {
  ucred cred{};
  socklen_t len = sizeof(cred);
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return std::nullopt;
  return cred.uid;
}

bool send_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    std::size_t chunk = std::min(bytes.size(), kWriteBuffer);
    ssize_t n = ::send(fd, bytes.data(), chunk, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::string instance_socket_path(std::string_view dir, std::string_view identifier) {
  std::string name(identifier);
  for (char& c : name) {
    if (c == '.' || c == '-') c = '_';
  }
  return std::string(dir) + name + "_si.sock";
}

std::string encode_launch_message(const LaunchMessage& message) {
  std::string out = message.cwd;
  out.append("\0\0", 2);
  for (std::size_t i = 0; i < message.args.size(); ++i) {
    if (i > 0) out.push_back('\0');
    out += message.args[i];
  }
  return out;
}

std::optional<LaunchMessage> decode_launch_message(std::string_view bytes) {
  std::size_t split = bytes.find(std::string_view("\0\0", 2));
  if (split == std::string_view::npos) return std::nullopt;
  LaunchMessage message;
  message.cwd = std::string(bytes.substr(0, split));
  std::string_view rest = bytes.substr(split + 2);
  for (;;) {
    std::size_t zero = rest.find('\0');
    message.args.emplace_back(rest.substr(0, zero));
    if (zero == std::string_view::npos) break;
    rest.remove_prefix(zero + 1);
  }
  return message;
}

std::string utf8_or_empty(std::string text) {
  std::string_view rest = text;
  while (!rest.empty()) {
    std::size_t len = utf8_sequence_length(rest);
    if (len == 0) return {};
    rest.remove_prefix(len);
  }
  return text;
}

std::string utf8_lossy(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    std::size_t len = utf8_sequence_length(text);
    if (len == 0) {
      out += "\xEF\xBF\xBD";
      len = 1;
    } else {
      out.append(text.substr(0, len));
    }
    text.remove_prefix(len);
  }
  return out;
}

OwnerCheck own_user_only() {
  return [](uid_t uid) { return uid == ::geteuid(); };
}

// ---- The listening end ------------------------------------------------------------------------

Result<std::unique_ptr<InstanceListener>> InstanceListener::start(std::string path, OwnerCheck trusted,
                                                                  OnMessage on_message) {
  auto addr = unix_address(path);
  if (!addr) return Result<std::unique_ptr<InstanceListener>>::failure("socket path too long: " + path);
  Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (fd.get() < 0) return Result<std::unique_ptr<InstanceListener>>::failure(errno_text("socket"));
  if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&*addr), sizeof(*addr)) != 0) {
    return Result<std::unique_ptr<InstanceListener>>::failure(errno_text("bind"));
  }
  // Owner-only before anyone can connect: connections are refused until listen().
  struct stat st {};
  if (::chmod(path.c_str(), 0600) != 0 || ::stat(path.c_str(), &st) != 0) {
    auto failure = Result<std::unique_ptr<InstanceListener>>::failure(errno_text("chmod"));
    ::unlink(path.c_str());
    return failure;
  }
  if (::listen(fd.get(), SOMAXCONN) != 0) {
    auto failure = Result<std::unique_ptr<InstanceListener>>::failure(errno_text("listen"));
    ::unlink(path.c_str());
    return failure;
  }
  Fd wake(::eventfd(0, EFD_CLOEXEC));
  if (wake.get() < 0) {
    auto failure = Result<std::unique_ptr<InstanceListener>>::failure(errno_text("eventfd"));
    ::unlink(path.c_str());
    return failure;
  }
  std::unique_ptr<InstanceListener> listener(new InstanceListener(std::move(path), fd.release(),
                                                                  wake.release(), st.st_dev, st.st_ino,
                                                                  std::move(trusted), std::move(on_message)));
  listener->thread_ = std::thread([raw = listener.get()] { raw->serve(); });
  return listener;
}

InstanceListener::InstanceListener(std::string path, int listen_fd, int wake_fd, dev_t dev, ino_t ino,
                                   OwnerCheck trusted, OnMessage on_message)
    : path_(std::move(path)),
      listen_fd_(listen_fd),
      wake_fd_(wake_fd),
      dev_(dev),
      ino_(ino),
      trusted_(std::move(trusted)),
      on_message_(std::move(on_message)) {}

InstanceListener::~InstanceListener() { stop(); }

void InstanceListener::stop() {
  if (stopped_.exchange(true)) return;
  std::uint64_t one = 1;
  [[maybe_unused]] ssize_t n = ::write(wake_fd_, &one, sizeof(one));
  if (thread_.joinable()) thread_.join();
  ::close(listen_fd_);
  ::close(wake_fd_);
  // Remove the file only while it is still the socket this instance bound; a later instance may
  // already have taken the path over.
  struct stat st {};
  if (::lstat(path_.c_str(), &st) == 0 && st.st_dev == dev_ && st.st_ino == ino_) ::unlink(path_.c_str());
}

void InstanceListener::serve() {
  for (;;) {
    pollfd fds[2] = {{listen_fd_, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents != 0) return;
    if ((fds[0].revents & POLLIN) == 0) continue;
    int conn = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (conn < 0) continue;
    Fd guard(conn);
    serve_connection(conn);
  }
}

void InstanceListener::serve_connection(int fd) {
  auto uid = peer_uid(fd);
  if (!uid || !trusted_(*uid)) return;
  timeval timeout{kReadTimeoutSeconds, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
  std::string bytes;
  char buffer[8192];
  for (;;) {
    ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return;  // timed out or broken: the message is incomplete
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
    if (bytes.size() > kMaxMessageBytes) return;
  }
  auto message = decode_launch_message(bytes);
  if (!message) return;
  try {
    on_message_(std::move(*message));
  } catch (...) {
    // The callback's failures are dropped; the listener keeps serving.
  }
}

// ---- The guard ------------------------------------------------------------------------------

GuardOutcome acquire_instance(const std::string& path, const LaunchMessage& message,
                              const OwnerCheck& trusted, InstanceListener::OnMessage on_message) {
  auto addr = unix_address(path);
  if (!addr) return Unguarded{"socket path too long: " + path};

  // Never talk to, or replace, a file that another user put at the path.
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && !trusted(st.st_uid)) {
    return Unguarded{"the socket " + path + " belongs to another user"};
  }

  Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (fd.get() < 0) return Unguarded{errno_text("socket")};
  int connected;
  do {
    connected = ::connect(fd.get(), reinterpret_cast<const sockaddr*>(&*addr), sizeof(*addr));
  } while (connected != 0 && errno == EINTR);

  if (connected == 0) {
    auto uid = peer_uid(fd.get());
    if (!uid || !trusted(*uid))
      return Unguarded{"the instance listening on " + path + " belongs to another user"};
    if (!send_all(fd.get(), encode_launch_message(message))) return Unguarded{errno_text("send")};
    return HandedOver{};
  }
  if (errno != ENOENT && errno != ECONNREFUSED) return Unguarded{errno_text("connect")};

  // No instance runs: whatever lies at the path is left over from one that did not exit cleanly.
  ::unlink(path.c_str());
  auto listener = InstanceListener::start(path, trusted, std::move(on_message));
  if (!listener.ok()) return Unguarded{listener.error()};
  return std::move(listener.value());
}

}  // namespace quorvel::platform::plugins
