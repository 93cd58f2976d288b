/*
 * Implements the platform interfaces without a real desktop: requests are recorded and answered
 * from stored values instead of reaching a window system. A Harness owns the shared HeadlessApp,
 * its builder fills in plugins and hooks, and the built application's run serves a task queue on
 * the calling thread. Calls on the app, its windows and webviews mostly pass through on_loop or
 * run_or_post, which move the work to that thread once the loop has started. One mutex guards the
 * windows, flags, tray and faults, and a second guards the records, so tests can wait for records
 * from another thread.
 */
#include "platform/headless/headless.hpp"

#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <utility>

#include "platform/headless/task_queue.hpp"

namespace quorvel::platform::headless {

namespace {
constexpr const char* kNotRunning = "the event loop is not running";
}

// Returns views of string literals, so the result stays valid for the whole run. The switch has no
// default, which lets a compiler that checks enum switches point out a request added without a
// name; a value without a case ends at "unknown".
std::string_view name(Request request) {
  switch (request) {
    case Request::WindowCreated:
      return "window created";
    case Request::SetupHook:
      return "setup hook";
    case Request::ClosePrevented:
      return "close prevented";
    case Request::WindowDestroyed:
      return "window destroyed";
    case Request::AppShow:
      return "show application";
    case Request::AppHide:
      return "hide application";
    case Request::Exit:
      return "exit";
    case Request::Restart:
      return "restart";
    case Request::Eval:
      return "evaluate";
    case Request::IsFullscreen:
      return "is full screen";
    case Request::SetFullscreen:
      return "set full screen";
    case Request::Unminimize:
      return "unminimize";
    case Request::WindowShow:
      return "show window";
    case Request::Focus:
      return "focus";
    case Request::TrayBuilt:
      return "tray built";
  }
  return "unknown";
}

class HeadlessWindow;

// The application: its loop, its windows, its hooks, what it recorded and the faults it was told
// to show. Windows and webviews hold it, so a handle of either keeps it alive.
class HeadlessApp final : public App, public std::enable_shared_from_this<HeadlessApp> {
 public:
  // ---- App
  const config::Context& context() const override { return context_; }
  Status show() override { return request_status(Request::AppShow, ""); }
  Status hide() override { return request_status(Request::AppHide, ""); }
  void exit(int code) override {
    // The caller does not wait for this task, so it holds a shared pointer to the app instead of a
    // bare this.
    run_or_post([self = shared_from_this(), code] { self->do_exit(code); });
  }
  void request_restart() override {
    run_or_post([self = shared_from_this()] { self->record(Request::Restart); });
  }
  std::optional<Icon> default_window_icon() const override {
    std::lock_guard lock(mutex_);
    // Answered on the calling thread under the mutex, without going through the loop and without
    // leaving a record.
    if (icon_dropped_) return std::nullopt;
    const auto& icon = context_.default_window_icon;
    return Icon{config::WindowIcon::kSize, config::WindowIcon::kSize, {icon.rgba.begin(), icon.rgba.end()}};
  }
  std::shared_ptr<Window> get_window(std::string_view label) override;
  Result<std::shared_ptr<TrayIcon>> build_tray(TraySpec spec) override {
    // The lambda is mutable so that the spec can be moved on into tray_. Capturing this is enough
    // here, because on_loop does not return before it has an answer.
    return on_loop<Result<std::shared_ptr<TrayIcon>>>([this, spec = std::move(spec)]() mutable {
      std::unique_lock lock(mutex_);
      if (tray_error_) {
        auto error = *tray_error_;
        lock.unlock();
        // A failed attempt is recorded too, with ok set to false, and leaves the earlier tray_ in
        // place.
        record(Request::TrayBuilt, {}, {}, 0, false);
        return Result<std::shared_ptr<TrayIcon>>::failure(error);
      }
      // A later tray replaces the earlier one; only the last spec is kept for tray() and
      // tray_menu_event.
      tray_ = std::move(spec);
      lock.unlock();
      record(Request::TrayBuilt);
      return Result<std::shared_ptr<TrayIcon>>(std::make_shared<TrayIcon>());
    });
  }
  void run_on_main_thread(std::function<void()> task) override { run_or_post(std::move(task)); }
  std::shared_ptr<App> handle() override { return shared_from_this(); }

  // ---- Carrying requests out on the loop thread

  // Runs `work` on the loop thread and waits for its answer. Before the loop has started, the
  // thread that will run it is the main thread, so the work runs at once.
  template <class R, class F>
  R on_loop(F work) {
    // On the loop thread the work has to run in place: a posted task could not start until the
    // current one returned, and the current one would be waiting for it. started() locks mutex_,
    // so neither this method nor run_or_post may be called with that mutex held.
    if (!started() || queue_.on_serving_thread()) return work();
    auto promise = std::make_shared<std::promise<R>>();
    auto answer = promise->get_future();
    if (!queue_.post([promise, work = std::move(work)]() mutable { promise->set_value(work()); })) {
      // A refused post means the work never ran, so there is no answer to wait for. R must
      // therefore offer a static failure(), as Status and Result do.
      return R::failure(kNotRunning);
    }
    try {
      return answer.get();
    } catch (const std::future_error&) {  // dropped when the loop ended
      return R::failure(kNotRunning);
    }
  }

  // The counterpart of on_loop for work without an answer: from another thread it returns as soon
  // as the task is queued, and a refused post is ignored. On the loop thread the task runs inside
  // the current one and is finished when this returns.
  void run_or_post(std::function<void()> task) {
    if (!started() || queue_.on_serving_thread()) {
      task();
    } else {
      (void)queue_.post(std::move(task));
    }
  }

  // Serves the requests that need nothing but a record. They succeed whenever the work runs, so a
  // failure here can only mean that the loop could not take it.
  Status request_status(Request request, std::string window, std::string text = {}) {
    return on_loop<Status>([this, request, window = std::move(window), text = std::move(text)] {
      record(request, window, text);
      return Status::success();
    });
  }

  void record(Request request, std::string window = {}, std::string text = {}, int value = 0,
              bool ok = true) {
    // Time and thread are taken here, before the lock, so records made by different threads at
    // nearly the same moment can be stored in another order than their times. The thread id lets a
    // test check where a request was carried out.
    Record record{request,
                  std::move(window),
                  std::move(text),
                  value,
                  ok,
                  std::chrono::steady_clock::now(),
                  std::this_thread::get_id()};
    {
      std::lock_guard lock(records_mutex_);
      records_.push_back(std::move(record));
    }
    // Notified after the lock is released, so a woken waiter can take records_mutex_ straight
    // away.
    recorded_.notify_all();
  }

  // ---- The loop

  Result<int> run_loop(RunEventHandler handler);
  // Carries out an exit on the loop. With exit(3), the record gets value 3, plugins and handler
  // see ExitRequested with 3, and after the queue stops run_loop delivers Exit with 3 and returns
  // 3.
  void do_exit(int code) {
    record(Request::Exit, {}, {}, code);
    exit_code_ = code;
    deliver({.kind = RunEventKind::ExitRequested, .exit_code = code});
    // The stop follows whatever plugins and handler did with ExitRequested; the event has no way
    // to call the exit off.
    queue_.stop();
  }
  void deliver(const RunEvent& event) {
    // Plugins see an event in the order they were added, and before the application's own handler.
    // mutex_ must be free here, since they may call back into the app.
    for (auto& plugin : plugins_) plugin->on_event(*this, event);
    if (handler_) handler_(*this, event);
  }
  bool started() const {
    std::lock_guard lock(mutex_);
    return started_;
  }
  void shutdown() {
    // The queue is closed first; the windows go after it. Each window holds a shared pointer to
    // the app while the app holds the window, so without the clear this cycle would keep both
    // alive after the Harness is gone.
    queue_.close();
    std::lock_guard lock(mutex_);
    windows_.clear();
  }

  // ---- Builder state
  std::vector<std::unique_ptr<Plugin>> plugins_;
  // Like plugins_, the hooks are written by the builder and read by the loop's tasks without
  // mutex_, so they need to be in place before the loop runs.
  PageLoadHook page_load_hook_;
  SetupHook setup_hook_;
  std::vector<WindowEventHook> window_event_hooks_;

  // ---- Loop state
  TaskQueue queue_;
  RunEventHandler handler_;
  int exit_code_ = 0;
  config::Context context_;
  bool built_ = false;

  mutable std::mutex mutex_;  // guards what follows
  // Turns true just before the queue is served and is not reset when the loop ends, so later calls
  // from other threads still go to the queue instead of running in place.
  bool started_ = false;
  // True from the end of a successful setup until the queue stops serving, a shorter span than
  // that of started_.
  bool running_ = false;
  // The transparent std::less<> lets find take a string_view without building a std::string for
  // the lookup.
  std::map<std::string, std::shared_ptr<HeadlessWindow>, std::less<>> windows_;
  std::optional<TraySpec> tray_;
  std::deque<Harness::Fullscreen> fullscreen_answers_;
  bool fail_fullscreen_test_ = false;
  bool fail_set_fullscreen_ = false;
  bool icon_dropped_ = false;
  std::optional<std::string> build_error_, window_error_, tray_error_;

  // Separate from mutex_, so reading or waiting for records does not hold up the application's
  // state.
  mutable std::mutex records_mutex_;
  mutable std::condition_variable recorded_;
  std::vector<Record> records_;
  // Belongs to mutex_ and running_, not to the records mutex declared just above it.
  mutable std::condition_variable running_changed_;
};

class HeadlessWebview final : public Webview {
 public:
  HeadlessWebview(std::shared_ptr<HeadlessApp> app, std::string label)
      : app_(std::move(app)), label_(std::move(label)) {}
  std::string label() const override { return label_; }
  Status eval(std::string script) override {
    // The script is not run; it is only stored as the text of the record.
    return app_->request_status(Request::Eval, label_, std::move(script));
  }

 private:
  std::shared_ptr<HeadlessApp> app_;
  std::string label_;
};

class HeadlessWindow final : public Window {
 public:
  // The webview is built from the members app_ and label_, since the parameters have been moved
  // from by then. This relies on app_ and label_ being declared before webview_.
  HeadlessWindow(std::shared_ptr<HeadlessApp> app, std::string label)
      : app_(std::move(app)),
        label_(std::move(label)),
        webview_(std::make_shared<HeadlessWebview>(app_, label_)) {}

  std::string label() const override { return label_; }
  App& app() override { return *app_; }
  std::shared_ptr<Webview> webview() override { return webview_; }

  // Takes one prepared answer per call and falls back to No when none is left. After
  // answer_fullscreen_for(2), two calls say yes and the third says no.
  Result<bool> is_fullscreen() override {
    return app_->on_loop<Result<bool>>([this]() -> Result<bool> {
      std::unique_lock lock(app_->mutex_);
      auto answer = Harness::Fullscreen::No;
      if (!app_->fullscreen_answers_.empty()) {
        answer = app_->fullscreen_answers_.front();
        app_->fullscreen_answers_.pop_front();
      }
      // Checked after the pop, so a failing call uses up an answer as well. With Yes and No
      // prepared, one failing call takes the Yes, and the next call without the fault says no.
      if (app_->fail_fullscreen_test_) answer = Harness::Fullscreen::Fails;
      // Released before recording and answering, which need nothing more from the guarded state.
      lock.unlock();
      if (answer == Harness::Fullscreen::Fails) {
        app_->record(Request::IsFullscreen, label_, {}, 0, false);
        return Result<bool>::failure("the full-screen state cannot be read");
      }
      bool yes = answer == Harness::Fullscreen::Yes;
      app_->record(Request::IsFullscreen, label_, {}, yes ? 1 : 0);
      return yes;
    });
  }
  // Records the wish and reports success or the set fault. It does not touch the prepared answers,
  // so is_fullscreen says the same as it would have without this call.
  Status set_fullscreen(bool fullscreen) override {
    return app_->on_loop<Status>([this, fullscreen] {
      std::unique_lock lock(app_->mutex_);
      bool fail = app_->fail_set_fullscreen_;
      lock.unlock();
      app_->record(Request::SetFullscreen, label_, {}, fullscreen ? 1 : 0, !fail);
      return fail ? Status::failure("the full-screen state cannot be changed") : Status::success();
    });
  }
  Status unminimize() override { return app_->request_status(Request::Unminimize, label_); }
  Status show() override { return app_->request_status(Request::WindowShow, label_); }
  Status set_focus() override { return app_->request_status(Request::Focus, label_); }
  Result<WindowGeometry> geometry() override {
    return app_->on_loop<Result<WindowGeometry>>([this] { return Result<WindowGeometry>(geometry_); });
  }
  Status apply_geometry(const WindowGeometry& state, unsigned /*flags*/) override {
    // Copies the state into the task and replaces the whole geometry, whatever the flags say.
    // Nothing is recorded, and geometry() returns the stored value afterwards.
    return app_->on_loop<Status>([this, state] {
      geometry_ = state;
      return Status::success();
    });
  }
  Result<std::string> title() override { return Result<std::string>(app_->context().window.title); }

 private:
  std::shared_ptr<HeadlessApp> app_;
  std::string label_;
  std::shared_ptr<HeadlessWebview> webview_;
  WindowGeometry geometry_;  // touched on the loop thread only
};

std::shared_ptr<Window> HeadlessApp::get_window(std::string_view label) {
  std::lock_guard lock(mutex_);
  auto found = windows_.find(label);
  if (found == windows_.end()) return nullptr;
  return found->second;
}

// Blocks the calling thread until the queue stops, then returns the exit code or the error that
// ended startup.
Result<int> HeadlessApp::run_loop(RunEventHandler handler) {
  handler_ = std::move(handler);
  std::optional<std::string> setup_error;
  // The loop's first task: create the configured window, then call the setup hook once.
  (void)queue_.post([this, &setup_error] {
    std::unique_lock lock(mutex_);
    if (window_error_) {
      setup_error = *window_error_;
      lock.unlock();
      // Stopping makes serve() below return. setup_error can be captured by reference because this
      // task runs inside serve(), while run_loop's frame still exists.
      queue_.stop();
      return;
    }
    auto window = std::make_shared<HeadlessWindow>(shared_from_this(), context_.window.label);
    windows_.emplace(context_.window.label, window);
    // Released before the plugins and the setup hook run, because they may call get_window or
    // started(), which lock the same mutex.
    lock.unlock();
    record(Request::WindowCreated, context_.window.label);
    for (auto& plugin : plugins_) plugin->on_window_created(*window);
    if (setup_hook_) {
      record(Request::SetupHook);
      Status status = setup_hook_(*this);
      if (!status.ok()) {
        setup_error = status.error();
        queue_.stop();
        return;
      }
    }
    {
      std::lock_guard state(mutex_);
      running_ = true;
    }
    // Wakes wait_until_running before Ready is delivered, so a test may go on while plugins and
    // handler are still busy with that event.
    running_changed_.notify_all();
    deliver({.kind = RunEventKind::Ready});
  });
  {
    std::lock_guard lock(mutex_);
    // Set after the first task is queued. In the other order, another thread could post its work
    // ahead of the window's creation.
    started_ = true;
  }
  queue_.serve();
  {
    std::lock_guard lock(mutex_);
    running_ = false;
  }
  running_changed_.notify_all();
  // A start that failed ends here: neither Ready nor Exit is delivered, and running_ was never
  // true.
  if (setup_error) {
    queue_.close();
    return Result<int>::failure(*setup_error);
  }
  deliver({.kind = RunEventKind::Exit, .exit_code = exit_code_});
  queue_.close();
  return exit_code_;
}

// ---- Builder and Application

namespace {

// Keeps the app alive for as long as the caller holds the application and passes run on to
// run_loop.
class HeadlessApplication final : public Application {
 public:
  explicit HeadlessApplication(std::shared_ptr<HeadlessApp> app) : app_(std::move(app)) {}
  App& app() override { return *app_; }
  Result<int> run(RunEventHandler handler) override { return app_->run_loop(std::move(handler)); }

 private:
  std::shared_ptr<HeadlessApp> app_;
};

// Writes its settings directly into the shared app, so the Harness can already see plugins through
// plugin_names before build is called.
class HeadlessBuilder final : public Builder {
 public:
  explicit HeadlessBuilder(std::shared_ptr<HeadlessApp> app) : app_(std::move(app)) {}
  Builder& plugin(std::unique_ptr<Plugin> plugin) override {
    app_->plugins_.push_back(std::move(plugin));
    return *this;
  }
  Builder& on_page_load(PageLoadHook hook) override {
    app_->page_load_hook_ = std::move(hook);
    return *this;
  }
  Builder& setup(SetupHook hook) override {
    app_->setup_hook_ = std::move(hook);
    return *this;
  }
  Builder& on_window_event(WindowEventHook hook) override {
    app_->window_event_hooks_.push_back(std::move(hook));
    return *this;
  }
  Result<std::unique_ptr<Application>> build(config::Context context) override {
    using Built = Result<std::unique_ptr<Application>>;
    // An app can be built once; a later call stops here, before the context or the plugins are
    // touched.
    if (app_->built_) return Built::failure("the application is already built");
    {
      std::lock_guard lock(app_->mutex_);
      if (app_->build_error_) return Built::failure(*app_->build_error_);
    }
    // Needed before the loop below, since a plugin may read context() during its setup.
    app_->context_ = std::move(context);
    for (auto& plugin : app_->plugins_) {
      Status status = plugin->setup(*app_);
      // The first plugin that fails ends the build. Those after it are not set up, and built_
      // stays false, so Harness::app() keeps returning null.
      if (!status.ok()) return Built::failure(status.error());
    }
    app_->built_ = true;
    return Built(std::make_unique<HeadlessApplication>(app_));
  }

 private:
  std::shared_ptr<HeadlessApp> app_;
};

}  // namespace

// ---- Harness

Harness::Harness() : app_(std::make_shared<HeadlessApp>()) {}

Harness::~Harness() { app_->shutdown(); }

std::unique_ptr<Builder> Harness::builder() {
  // Null from the second call on, even if the first builder was destroyed without building.
  if (builder_taken_) return nullptr;
  builder_taken_ = true;
  return std::make_unique<HeadlessBuilder>(app_);
}

std::vector<Record> Harness::records() const {
  std::lock_guard lock(app_->records_mutex_);
  return app_->records_;
}

std::vector<Record> Harness::records(Request request) const {
  std::vector<Record> matching;
  // Works on the copy made by records(), so the mutex is not held while filtering.
  for (auto& record : records()) {
    if (record.request == request) matching.push_back(record);
  }
  return matching;
}

bool Harness::wait_for_records(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(app_->records_mutex_);
  return app_->recorded_.wait_for(lock, timeout, [&] { return app_->records_.size() >= count; });
}

// Counts matching records from the beginning, including those made before the call. The condition
// is tested before sleeping, so a count already reached returns true without waiting; false means
// the timeout passed first.
bool Harness::wait_for(Request request, std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(app_->records_mutex_);
  return app_->recorded_.wait_for(lock, timeout, [&] {
    std::size_t seen = 0;
    for (auto& record : app_->records_) seen += record.request == request ? 1 : 0;
    return seen >= count;
  });
}

// After a failed setup or once the loop has ended, running_ is false, so this waits out the
// timeout and returns false.
bool Harness::wait_until_running(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(app_->mutex_);
  return app_->running_changed_.wait_for(lock, timeout, [&] { return app_->running_; });
}

std::optional<std::thread::id> Harness::loop_thread() const { return app_->queue_.serving_thread(); }

std::vector<std::string> Harness::plugin_names() const {
  std::vector<std::string> names;
  for (auto& plugin : app_->plugins_) names.emplace_back(plugin->name());
  return names;
}

std::optional<TraySpec> Harness::tray() const {
  std::lock_guard lock(app_->mutex_);
  return app_->tray_;
}

std::shared_ptr<App> Harness::app() const {
  if (!app_->built_) return nullptr;
  return app_;
}

// Plays a user's attempt to close a window. An unknown label is ignored without a record.
void Harness::request_close(std::string label) {
  app_->run_or_post([app = app_, label = std::move(label)] {
    auto window = app->get_window(label);
    if (!window) return;
    bool prevented = false;
    WindowEvent close(WindowEventKind::CloseRequested, [&] {
      // Several hooks may prevent the same request, but only the first one leaves a record.
      if (!prevented) app->record(Request::ClosePrevented, label);
      prevented = true;
    });
    for (auto& hook : app->window_event_hooks_) hook(*window, close);
    if (prevented) return;
    {
      std::lock_guard lock(app->mutex_);
      // The map entry goes before the record and the Destroyed event, so a hook that looks the
      // label up gets null. The local window pointer keeps the object valid until the last hook
      // has run.
      app->windows_.erase(label);
    }
    app->record(Request::WindowDestroyed, label);
    WindowEvent destroyed(WindowEventKind::Destroyed);
    for (auto& hook : app->window_event_hooks_) hook(*window, destroyed);
  });
}

void Harness::reopen(bool has_visible_windows) {
  app_->run_or_post([app = app_, has_visible_windows] {
    app->deliver({.kind = RunEventKind::Reopen, .has_visible_windows = has_visible_windows});
  });
}

void Harness::tray_menu_event(std::string id) {
  app_->run_or_post([app = app_, id = std::move(id)] {
    std::unique_lock lock(app->mutex_);
    if (!app->tray_ || !app->tray_->on_menu_event) return;
    // A copy of the handler allows the unlock before the call; the handler may build a new tray,
    // which locks the mutex and overwrites the spec it came from.
    auto handler = app->tray_->on_menu_event;
    lock.unlock();
    handler(*app, MenuEvent{id});
  });
}

// Reports a page load to the hook without a record; an unknown label or an unset hook makes it do
// nothing.
void Harness::page_load(PageLoadEvent event, std::string label, std::string url) {
  app_->run_or_post([app = app_, event, label = std::move(label), url = std::move(url)] {
    auto window = app->get_window(label);
    if (!window || !app->page_load_hook_) return;
    auto webview = window->webview();
    if (webview) app->page_load_hook_(*webview, PageLoadPayload{url, event});
  });
}

// Makes a window disappear without asking or telling the hooks and without a record, which differs
// from request_close.
void Harness::remove_window(std::string label) {
  app_->run_or_post([app = app_, label = std::move(label)] {
    std::lock_guard lock(app->mutex_);
    app->windows_.erase(label);
  });
}

void Harness::answer_fullscreen(std::vector<Fullscreen> answers) {
  std::lock_guard lock(app_->mutex_);
  // Discards unused answers from an earlier call, so the next is_fullscreen starts with the first
  // answer given here.
  app_->fullscreen_answers_.assign(answers.begin(), answers.end());
}

void Harness::answer_fullscreen_for(int tests) {
  answer_fullscreen(std::vector<Fullscreen>(static_cast<std::size_t>(tests), Fullscreen::Yes));
}

void Harness::fail_fullscreen_test(bool fail) {
  std::lock_guard lock(app_->mutex_);
  app_->fail_fullscreen_test_ = fail;
}

void Harness::fail_set_fullscreen(bool fail) {
  std::lock_guard lock(app_->mutex_);
  app_->fail_set_fullscreen_ = fail;
}

void Harness::fail_build(std::string error) {
  std::lock_guard lock(app_->mutex_);
  // Looked up when build runs, before any plugin is set up.
  app_->build_error_ = std::move(error);
}

void Harness::fail_window_creation(std::string error) {
  std::lock_guard lock(app_->mutex_);
  // Only the loop's first task looks at this, so it must be set before the loop starts to be sure
  // of an effect.
  app_->window_error_ = std::move(error);
}

void Harness::fail_tray(std::string error) {
  std::lock_guard lock(app_->mutex_);
  app_->tray_error_ = std::move(error);
}

void Harness::drop_default_window_icon() {
  std::lock_guard lock(app_->mutex_);
  app_->icon_dropped_ = true;
}

}  // namespace quorvel::platform::headless
