/*
 * Finds out over a Unix socket whether the program already runs. acquire_instance connects to the
 * path: if an instance answers, it sends the launch message and is done; if none does, it starts
 * an InstanceListener there. The listener's thread waits in serve, takes peers with
 * accept_connection, gathers their bytes with read_from and calls on_message once a peer has
 * closed its end. The list of connections is local to that thread and needs no lock. stop wakes
 * the thread through an eventfd and joins it.
 */
#include "platform/plugins/single_instance_socket.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

namespace quorvel::platform::plugins {
namespace {

constexpr std::size_t kMaxMessageBytes = 1 << 20;  // far above any argument list the system allows
constexpr std::size_t kMaxConnections = 64;        // served at once; the oldest goes first
constexpr std::size_t kWriteBuffer = 8 * 1024;

std::string errno_text(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Owns one descriptor; -1 means none. Moving empties the source, which lets connections move
// between vectors without closing a descriptor that is still in use.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(Fd&& other) noexcept : fd_(other.release()) {}
  Fd& operator=(Fd&& other) noexcept {
    if (this != &other) {
      if (fd_ >= 0) ::close(fd_);
      fd_ = other.release();
    }
    return *this;
  }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

std::optional<sockaddr_un> unix_address(const std::string& path) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // The path needs room for a closing zero byte, which the zeroed struct supplies. With the 108
  // bytes Linux gives sun_path, 107 is the longest path that fits.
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
    // MSG_NOSIGNAL turns a peer that has gone into an error instead of SIGPIPE, which by default
    // ends the process. send may take fewer bytes than asked, so only those it took are removed.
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

// One peer being read: what it sent so far, and when its time is up.
struct InstanceListener::Connection {
  Fd fd;
  std::string bytes;
  std::chrono::steady_clock::time_point deadline;
};

// dir must end in a slash, since none is added: /tmp/ and org.sample-app give
// /tmp/org_sample_app_si.sock.
std::string instance_socket_path(std::string_view dir, std::string_view identifier) {
  std::string name(identifier);
  for (char& c : name) {
    if (c == '.' || c == '-') c = '_';
  }
  return std::string(dir) + name + "_si.sock";
}

// Two zero bytes end the directory and one separates the arguments: /home with a and b becomes
// /home 0 0 a 0 b. No length is sent; closing the connection marks the end.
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
  // The first pair of zeros is the split, so an empty first argument survives: its zero comes
  // after the pair. An empty argument list comes back as one empty argument.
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

OwnerCheck own_user_only() {
  return [](uid_t uid) { return uid == ::geteuid(); };
}

// ---- The listening end ------------------------------------------------------------------------

Result<std::unique_ptr<InstanceListener>> InstanceListener::start(std::string path, OwnerCheck trusted,
                                                                  OnMessage on_message,
                                                                  std::chrono::milliseconds deadline) {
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
    // The text is built before unlink, which may change errno.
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
  std::unique_ptr<InstanceListener> listener(
      new InstanceListener(std::move(path), fd.release(), wake.release(), st.st_dev, st.st_ino,
                           std::move(trusted), std::move(on_message), deadline));
  listener->thread_ = std::thread([raw = listener.get()] { raw->serve(); });
  return listener;
}

InstanceListener::InstanceListener(std::string path, int listen_fd, int wake_fd, dev_t dev, ino_t ino,
                                   OwnerCheck trusted, OnMessage on_message,
                                   std::chrono::milliseconds deadline)
    : path_(std::move(path)),
      listen_fd_(listen_fd),
      wake_fd_(wake_fd),
      dev_(dev),
      ino_(ino),
      trusted_(std::move(trusted)),
      on_message_(std::move(on_message)),
      deadline_(deadline) {}

InstanceListener::~InstanceListener() { stop(); }

void InstanceListener::stop() {
  // Only the first call does the work, so the destructor may follow an explicit stop.
  if (stopped_.exchange(true)) return;
  std::uint64_t one = 1;
  [[maybe_unused]] ssize_t n = ::write(wake_fd_, &one, sizeof(one));
  // Joined before the descriptors are closed, or poll could wait on numbers already reused for
  // other files. The join also waits for a running callback, so stop must not be called from one.
  if (thread_.joinable()) thread_.join();
  ::close(listen_fd_);
  ::close(wake_fd_);
  // Remove the file only while it is still the socket this instance bound; a later instance may
  // already have taken the path over.
  struct stat st {};
  if (::lstat(path_.c_str(), &st) == 0 && st.st_dev == dev_ && st.st_ino == ino_) ::unlink(path_.c_str());
}

void InstanceListener::serve() {
  using Clock = std::chrono::steady_clock;
  std::vector<Connection> connections;
  for (;;) {
    // Drop the peers whose time is up; sleep until the next deadline at most.
    const auto now = Clock::now();
    std::erase_if(connections, [&](const Connection& c) { return c.deadline <= now; });
    int timeout = -1;
    for (const auto& c : connections) {
      // Rounded up, because 0.4 ms cut to 0 would make poll return at once and the loop spin until
      // the deadline. With 1200 and 350 ms left the timeout is 350; with no connections it stays
      // -1 and poll waits without limit.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(c.deadline - now).count();
      timeout = timeout < 0 ? static_cast<int>(left) : std::min(timeout, static_cast<int>(left));
    }
    std::vector<pollfd> fds = {{listen_fd_, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
    for (const auto& c : connections) fds.push_back({c.fd.get(), POLLIN, 0});
    if (::poll(fds.data(), fds.size(), timeout) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents != 0) return;
    // The connections first (their entries follow the two above), then the new one.
    std::vector<Connection> open;
    for (std::size_t i = 0; i < connections.size(); ++i) {
      // read_from gives true for a finished connection, which is left out here and closed when the
      // old vector goes. The others keep their order, oldest first.
      if (fds[i + 2].revents == 0 || !read_from(connections[i])) open.push_back(std::move(connections[i]));
    }
    connections = std::move(open);
    // Accepting comes last because it changes the vector whose indexes the entries in fds follow.
    if (fds[0].revents & POLLIN) accept_connection(connections);
  }
}

void InstanceListener::accept_connection(std::vector<Connection>& connections) {
  Fd fd(::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
  if (fd.get() < 0) return;
  auto uid = peer_uid(fd.get());
  if (!uid || !trusted_(*uid)) return;
  if (connections.size() >= kMaxConnections) connections.erase(connections.begin());
  // The deadline is set once and not extended by incoming data, so a slow peer cannot hold its
  // place for longer.
  connections.push_back({std::move(fd), {}, std::chrono::steady_clock::now() + deadline_});
}

// True means the connection is done with, whether its message was delivered or dropped; false
// means keep it and wait for more. The socket is non-blocking, so recv reports EAGAIN when nothing
// is there to read yet.
bool InstanceListener::read_from(Connection& connection) {
  char buffer[8192];
  for (;;) {
    ssize_t n = ::recv(connection.fd.get(), buffer, sizeof(buffer), 0);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno != EAGAIN && errno != EWOULDBLOCK;  // more to come, or broken
    }
    connection.bytes.append(buffer, static_cast<std::size_t>(n));
    if (connection.bytes.size() > kMaxMessageBytes) return true;
  }
  auto message = decode_launch_message(connection.bytes);
  if (!message) return true;
  try {
    on_message_(std::move(*message));
  } catch (...) {
    // The callback's failures are dropped; the listener keeps serving.
  }
  return true;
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
    // This says that the bytes were sent, not that the callback has run; no answer is awaited.
    // Returning closes fd, which tells the listener that the message is complete.
    return HandedOver{};
  }
  // ENOENT means there is no file, ECONNREFUSED a socket nobody listens on. Only these two let
  // this launch take over the path.
  if (errno != ENOENT && errno != ECONNREFUSED) return Unguarded{errno_text("connect")};

  // No instance runs: whatever lies at the path is left over from one that did not exit cleanly.
  ::unlink(path.c_str());
  auto listener = InstanceListener::start(path, trusted, std::move(on_message));
  if (!listener.ok()) return Unguarded{listener.error()};
  return std::move(listener.value());
}

}  // namespace quorvel::platform::plugins
