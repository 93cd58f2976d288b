// The resolved permission table, as data: every allowed bridge command with its execution
// context, window patterns and scope, the refused rows, and the command scopes.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace quorvel::config {

enum class ExecutionContext { kLocal };

struct PermissionEntry {
  std::string_view plugin;
  std::string_view command;
  ExecutionContext context = ExecutionContext::kLocal;
  std::string_view window_pattern = "main";
  std::optional<int> scope;  // key into command_scopes()
};

// A refused row: one command, or (when `prefix` is set) every command of the plugin whose name
// begins with `command`. Refusal is the default; these rows document what the grant leaves out.
struct RefusedEntry {
  std::string_view plugin;
  std::string_view command;
  bool prefix = false;
};

struct CommandScope {
  int key;
  std::span<const std::string_view> allow;  // patterns over the canonical address, "*" any run
  std::span<const std::string_view> deny;
};

std::span<const PermissionEntry> allowed_commands();
std::span<const RefusedEntry> refused_commands();
std::span<const CommandScope> command_scopes();
const CommandScope* find_command_scope(int key);

// Glob match where "*" stands for any run of characters (also none).
bool pattern_matches(std::string_view pattern, std::string_view text);

}  // namespace quorvel::config
