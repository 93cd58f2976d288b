// Calls a plugin's command as the bridge would and waits for its answer.
#pragma once

#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "platform/platform.hpp"

namespace quorvel::platform::testing {

// Runs one plugin command and hands back its outcome as a value. call() builds the invocation and
// a Reply whose callbacks fill a promise, then waits on the future. rejection() and resolution()
// read the result, each turning the unexpected side into readable text.
struct Rejected {
  std::string message;
};
using Answer = std::variant<nlohmann::json, Rejected>;

// Calls `command` on `plugin` and waits for its answer (resolve or reject).
inline Answer call(Plugin& plugin, App& app, const std::string& command,
                   nlohmann::json args = nlohmann::json::object(),
                   std::chrono::seconds wait = std::chrono::seconds(60)) {
  // The callbacks share ownership, so a plugin that answers after the wait is over still writes to
  // a live promise.
  auto promise = std::make_shared<std::promise<Answer>>();
  // Lets one answer through, whichever callback it comes by; setting the promise twice would
  // throw.
  auto answered = std::make_shared<std::once_flag>();
  auto future = promise->get_future();
  Invocation invocation{std::string(plugin.name()), command, std::move(args), "main", std::nullopt};
  Reply reply{[promise, answered](nlohmann::json value) {
                std::call_once(*answered, [&] { promise->set_value(std::move(value)); });
              },
              [promise, answered](std::string message) {
                std::call_once(*answered, [&] { promise->set_value(Rejected{std::move(message)}); });
              }};
  plugin.invoke(app, invocation, std::move(reply));
  // The wait starts once invoke() has returned, so it doesn't limit a plugin that blocks inside
  // invoke().
  if (future.wait_for(wait) != std::future_status::ready) return Rejected{"<no answer>"};
  return future.get();
}

inline std::string rejection(const Answer& answer) {
  const auto* rejected = std::get_if<Rejected>(&answer);
  return rejected ? rejected->message : "<resolved: " + std::get<nlohmann::json>(answer).dump() + ">";
}

// Never throws for a rejected command: the message comes back inside a JSON string.
inline nlohmann::json resolution(const Answer& answer) {
  const auto* value = std::get_if<nlohmann::json>(&answer);
  return value ? *value : nlohmann::json("<rejected: " + std::get<Rejected>(answer).message + ">");
}

}  // namespace quorvel::platform::testing
