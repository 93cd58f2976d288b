/*
 * Routes the reopen event and a second launch to show_main_window, so both bring the window back
 * the same way.
 */
#include "shell/reopen.hpp"

#include "shell/tray.hpp"

namespace quorvel::shell {

void on_run_event(platform::App& app, const platform::RunEvent& event) {
  if (event.kind == platform::RunEventKind::Reopen) show_main_window(app);
}

void on_second_instance(platform::App& app, std::vector<std::string> /*args*/, std::string /*cwd*/) {
  show_main_window(app);
}

}  // namespace quorvel::shell
