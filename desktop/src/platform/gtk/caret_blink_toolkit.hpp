// The desktop's caret blink timeout for the engine's carets (platform/caret_blink.hpp holds the
// rule and the steps): the toolkit's settings for this process, a timer, and the user's key
// presses, clicks and focus, watched in every window of the process.
#pragma once

#include <gtk/gtk.h>

#include <optional>
#include <utility>
#include <vector>

#include "platform/caret_blink.hpp"
#include "platform/gtk/gobject_ptr.hpp"

namespace quorvel::platform::gtk {

class ToolkitCaretBlink final : public CaretBlinkHost {
 public:
  // Main thread, once the toolkit is ready; the timeout counts from now.
  ToolkitCaretBlink();
  ~ToolkitCaretBlink() override;
  ToolkitCaretBlink(const ToolkitCaretBlink&) = delete;
  ToolkitCaretBlink& operator=(const ToolkitCaretBlink&) = delete;

  CaretBlink::Clock::time_point now() override;
  CaretBlinkDesktop desktop() override;
  void apply(const CaretSettings& settings) override;
  void restore() override;
  void wake_in(std::chrono::milliseconds delay) override;

 private:
  static gboolean on_user_event(GSignalInvocationHint*, guint, const GValue*, gpointer data);
  static gboolean on_wake(gpointer data);

  GObjectPtr<GtkSettings> settings_;
  guint timer_ = 0;
  std::vector<std::pair<guint, gulong>> hooks_;  // signal id, emission hook id
  std::optional<CaretBlinkTimeout> timeout_;     // last, so it goes first and can still restore
};

}  // namespace quorvel::platform::gtk
