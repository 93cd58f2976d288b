// The one answer of a bridge call, as the bridge's tests collect it.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/platform.hpp"

namespace quorvel::platform::testing {

// Collects the one answer of a bridge call.
struct Answer {
  bool resolved = false, rejected = false;
  int answers = 0;
  nlohmann::json value;
  std::string error;
  Reply reply() {
    return Reply{[this](nlohmann::json v) {
                   ++answers;
                   resolved = true;
                   value = std::move(v);
                 },
                 [this](std::string e) {
                   ++answers;
                   rejected = true;
                   error = std::move(e);
                 }};
  }
};

}  // namespace quorvel::platform::testing
