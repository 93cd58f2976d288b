// When the text caret blinks, as the desktop's own text fields decide it: a caret blinks only when
// the desktop has blinking on, and stops blinking, drawn, once the user has done nothing for the
// desktop's blink timeout; the next key press, click or focus starts it blinking again. The engine
// follows the desktop's blink switch and blink time but not its timeout, so a caret left in a field
// would otherwise blink, and wake the window, for as long as the field keeps the focus.
//
// Stopping the engine's caret drawn takes a few steps, because of how it animates: it toggles the
// caret at each half blink time, and with blinking switched off it stays in the phase it is in;
// stopped in its drawn phase it asks for a new frame at every frame (a loop that keeps the page
// busy), stopped hidden it rests. Only a very long blink time stops it in either phase without a
// loop, so the caret has to be drawn when that long time comes in:
//   1. blinking off: a drawn caret starts asking for frames, a hidden one rests;
//   2. a short blink time, once the caret has been still for longer than half of it: the next
//      frame of the drawn caret toggles it, hidden, and its timer runs on; the resting caret, with
//      no frame, sees nothing;
//   3. blinking off again before that timer fires: both are hidden and rest;
//   4. the short blink time again and one frame asked for: both toggle, drawn;
//   5. the very long blink time before their timer fires: the caret stays drawn and nothing runs.
// A step that comes late (a very busy machine) can leave the caret hidden, never a loop: the last
// step always leaves the very long blink time.
#pragma once

#include <chrono>
#include <optional>
#include <vector>

namespace quorvel::platform {

// The desktop's settings: whether carets blink at all, how long one blink takes, and for how long
// after the user's last action they blink (a timeout of zero or less means they never blink).
struct CaretBlinkDesktop {
  bool blink = true;
  std::chrono::milliseconds blink_time{1200};
  std::chrono::seconds timeout{10};
};

// When the caret blinks: from the user's last action until the desktop's timeout after it.
class CaretBlink {
 public:
  using Clock = std::chrono::steady_clock;

  // Starts counting the timeout at `start`, as a field that has just taken the focus does.
  CaretBlink(CaretBlinkDesktop desktop, Clock::time_point start);
  // The user pressed a key or clicked at `now`: the timeout starts over.
  void user_acted(Clock::time_point now);
  // Whether the caret blinks at `now`.
  bool blinks(Clock::time_point now) const;
  // When blinking stops (or stopped) unless the user acts: none when the caret never blinks.
  std::optional<Clock::time_point> stops_at() const;
  void set_desktop(CaretBlinkDesktop desktop) { desktop_ = desktop; }
  const CaretBlinkDesktop& desktop() const { return desktop_; }

 private:
  bool enabled() const { return desktop_.blink && desktop_.timeout > std::chrono::seconds::zero(); }
  CaretBlinkDesktop desktop_;
  Clock::time_point last_action_;
};

// What the process's engine is told, in place of the desktop's own settings.
struct CaretSettings {
  bool blink = true;
  std::chrono::milliseconds blink_time{0};
  bool ask_for_frame = false;  // and every page is asked for one frame after the change
  friend bool operator==(const CaretSettings&, const CaretSettings&) = default;
};

// One step of stopping the caret drawn: the settings to apply, `after` the step before.
struct CaretStopStep {
  std::chrono::milliseconds after;
  CaretSettings settings;
};

// The short blink time of steps 2 and 4, and the very long one of step 5: some four days between
// toggles for the engine, and a third of the toolkit's largest, since its own text fields multiply
// it by up to three in a signed int (a larger one would wrap around, and have them blink at once).
inline constexpr std::chrono::milliseconds kCaretShortBlinkTime{2000};
inline constexpr std::chrono::milliseconds kCaretStillBlinkTime{2147483647 / 3};

// The steps that stop a caret blinking with the desktop's `blink_time` drawn (see above).
std::vector<CaretStopStep> caret_stop_steps(std::chrono::milliseconds blink_time);

// What the timeout needs from the toolkit: the seam its tests replace.
class CaretBlinkHost {
 public:
  virtual ~CaretBlinkHost() = default;
  virtual CaretBlink::Clock::time_point now() = 0;
  virtual CaretBlinkDesktop desktop() = 0;
  // Tells the engine `settings` instead of the desktop's.
  virtual void apply(const CaretSettings& settings) = 0;
  // Gives the engine the desktop's own settings again.
  virtual void restore() = 0;
  // Calls CaretBlinkTimeout::woke after `delay`, in place of any call still to come.
  virtual void wake_in(std::chrono::milliseconds delay) = 0;
};

// Runs the rule over a host: waits out the timeout, then takes the steps; the user's next action
// gives the desktop its settings back and starts the wait again.
class CaretBlinkTimeout {
 public:
  // The timeout counts from now.
  explicit CaretBlinkTimeout(CaretBlinkHost& host);
  // Gives the desktop its settings back, where a stop changed them.
  ~CaretBlinkTimeout();
  CaretBlinkTimeout(const CaretBlinkTimeout&) = delete;
  CaretBlinkTimeout& operator=(const CaretBlinkTimeout&) = delete;

  void user_acted();
  void woke();
  // Whether the engine has the desktop's own settings (no stop under way or done).
  bool desktop_settings() const { return !changed_; }

 private:
  void wait_for_stop();

  CaretBlinkHost& host_;
  CaretBlink rule_;
  std::vector<CaretStopStep> steps_;
  std::size_t next_step_ = 0;
  bool stopping_ = false;  // the steps are under way or done
  bool changed_ = false;   // the engine has settings of ours
  bool waiting_ = false;   // a wake-up is to come
};

}  // namespace quorvel::platform
