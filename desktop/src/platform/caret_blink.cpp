#include "platform/caret_blink.hpp"

#include <algorithm>

namespace quorvel::platform {

using std::chrono::milliseconds;

CaretBlink::CaretBlink(CaretBlinkDesktop desktop, Clock::time_point start)
    : desktop_(desktop), last_action_(start) {}

void CaretBlink::user_acted(Clock::time_point now) {
  if (now > last_action_) last_action_ = now;
}

bool CaretBlink::blinks(Clock::time_point now) const {
  const auto end = stops_at();
  return end && now < *end;
}

std::optional<CaretBlink::Clock::time_point> CaretBlink::stops_at() const {
  if (!enabled()) return std::nullopt;
  return last_action_ + desktop_.timeout;
}

std::vector<CaretStopStep> caret_stop_steps(milliseconds blink_time) {
  // The engine toggles the caret at each half blink time.
  const milliseconds short_half = kCaretShortBlinkTime / 2;
  const milliseconds desktop_half = std::max(blink_time / 2, milliseconds::zero());
  const CaretSettings off{false, blink_time};
  return {
      {milliseconds::zero(), off},
      // The desktop's toggle still to come has come, and the caret has been still for longer than
      // the short half blink time, so the first frame after the change toggles it.
      {std::max(desktop_half, short_half) + short_half / 4, {true, kCaretShortBlinkTime}},
      // Half way to the toggle the drawn caret's frames started.
      {short_half / 2, {false, kCaretShortBlinkTime}},
      // Half a toggle past it: that toggle came while blinking was off.
      {short_half, {true, kCaretShortBlinkTime, /*ask_for_frame=*/true}},
      // Half way to the next toggle.
      {short_half / 2, {true, kCaretStillBlinkTime}},
  };
}

CaretBlinkTimeout::CaretBlinkTimeout(CaretBlinkHost& host) : host_(host), rule_(host.desktop(), host.now()) {
  wait_for_stop();
}

CaretBlinkTimeout::~CaretBlinkTimeout() {
  if (changed_) host_.restore();
}

void CaretBlinkTimeout::user_acted() {
  rule_.user_acted(host_.now());
  if (stopping_) {
    stopping_ = false;
    steps_.clear();
    if (changed_) host_.restore();
    changed_ = false;
  } else if (waiting_) {
    // The wait that is on looks again when it ends: typing adds and removes no timer.
    return;
  }
  // The desktop's settings may have changed meanwhile (blinking switched on, a new timeout).
  rule_.set_desktop(host_.desktop());
  wait_for_stop();
}

void CaretBlinkTimeout::woke() {
  waiting_ = false;
  if (!stopping_) {
    rule_.set_desktop(host_.desktop());
    if (rule_.blinks(host_.now())) {
      wait_for_stop();
      return;
    }
    if (!rule_.stops_at()) return;  // the desktop switched blinking off: its caret stays as it is
    stopping_ = true;
    steps_ = caret_stop_steps(rule_.desktop().blink_time);
    next_step_ = 0;
  }
  if (next_step_ >= steps_.size()) return;
  host_.apply(steps_[next_step_].settings);
  changed_ = true;
  if (++next_step_ < steps_.size()) {
    waiting_ = true;
    host_.wake_in(steps_[next_step_].after);
  }
}

void CaretBlinkTimeout::wait_for_stop() {
  const auto end = rule_.stops_at();
  if (!end) return;
  const auto left = std::chrono::ceil<milliseconds>(*end - host_.now());
  waiting_ = true;
  host_.wake_in(std::max(left, milliseconds::zero()));
}

}  // namespace quorvel::platform
