// The single-instance plugin: at build time it either hands this launch's working directory and
// arguments to the running instance and ends the process, or becomes the running instance and
// calls the second-launch callback for every later launch.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/plugins.hpp"
#include "platform/plugins/single_instance_socket.hpp"

namespace quorvel::platform::plugins {

struct SingleInstanceOptions {
  std::string socket_dir = "/tmp/";
  OwnerCheck trusted = own_user_only();
  // This launch's message; by default the process's working directory and its arguments.
  std::function<LaunchMessage()> launch_message;
  // Ends a launch whose message was handed over; by default the process ends at once.
  std::function<void(int code)> exit_process;
};

// This launch's working directory (empty when unreadable or not UTF-8) and arguments.
LaunchMessage current_launch_message();

std::unique_ptr<Plugin> single_instance(SecondInstanceCallback on_second_instance,
                                        SingleInstanceOptions options);

}  // namespace quorvel::platform::plugins
