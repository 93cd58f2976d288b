/*
 * Wires the plugins and hooks into the builder, has the configuration built on a deep-stack
 * thread, then builds the app and runs its event loop on the calling thread. Failed steps end the
 * process through stop(), so run() returns only the event loop's exit code. The tray's poll thread
 * and the close handler share the clock from `startup`.
 */
#include "shell/run.hpp"

#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "config/assets.hpp"
#include "platform/plugins.hpp"
#include "platform/startup_trace.hpp"
#include "shell/close_to_tray.hpp"
#include "shell/page.hpp"
#include "shell/reopen.hpp"
#include "shell/stop.hpp"
#include "shell/tray.hpp"

namespace quorvel::shell {

namespace {

constexpr const char* kConfigurationFailed = "the generated configuration failed during its creation";

// Builds the configuration on its own thread with a deep stack, and waits for it.
config::Context build_configuration(const Startup& startup) {
  std::optional<config::Context> context;
  auto make = startup.make_context ? startup.make_context
                                   : [] { return config::run_context_on_thread(config::embedded_assets()); };
  // The body may capture locals by reference because run_on_new_thread joins the thread before it
  // returns success.
  int error = run_on_new_thread(
      [&] {
        // An exception that left the thread's start function would end the process through
        // std::terminate, so it becomes an empty optional that the waiting thread can report.
        try {
          context = make();
        } catch (...) {
          context.reset();
        }
      },
      kConfigurationStackSize, startup.create_thread);
  // Tested before `context`: a thread that never started also leaves it empty and would be
  // reported as a failed configuration.
  if (error != 0) stop("unable to create thread with 8MiB stack: " + std::generic_category().message(error));
  if (!context) stop(kConfigurationFailed, kConfigurationFailureStatus);
  platform::trace_startup("configuration built");
  return std::move(*context);
}

}  // namespace

int run(std::unique_ptr<platform::Builder> builder, Startup startup) {
  namespace plugins = platform::plugins;
  builder->plugin(plugins::updater())
      .plugin(plugins::process())
      .plugin(plugins::notification())
      .plugin(plugins::single_instance(on_second_instance))
      .plugin(plugins::window_state())
      .plugin(plugins::opener());

  auto clock = startup.clock;
  builder->on_page_load(inject_page_script)
      .setup([clock](platform::App& app) {
        platform::Status status = setup_tray(app, clock);
        if (status.ok()) return status;
        return platform::Status::failure("error encountered during setup hook: " + status.error());
      })
      .on_window_event([clock](platform::Window& window, const platform::WindowEvent& event) {
        hide_to_tray(window, event, clock);
      });

  auto built = builder->build(build_configuration(startup));
  if (!built.ok()) stop("error while building Quorvel: " + built.error());

  auto ran = built.value()->run(on_run_event);
  if (!ran.ok()) stop("Failed to setup app: " + ran.error());
  return ran.value();
}

}  // namespace quorvel::shell
