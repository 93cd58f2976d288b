/*
 * Builds the content manager that decides which scripts a page gets, in which frames and in which
 * script world. Injection follows the order of the add calls: frame guard, bridge listener, then
 * the page scripts with the run key filled in.
 */
#include "platform/gtk/page_channel.hpp"

#include <nlohmann/json.hpp>

#include "platform/gtk/bridge_world_script.hpp"

namespace quorvel::platform::gtk {

std::string with_run_key(std::string source, const std::string& run_key) {
  const std::string placeholder = kRunKeyPlaceholder;
  // dump() adds quotes and escapes, so the key ab12 becomes "ab12" and replaces the placeholder
  // together with its own quotes.
  const std::string literal = nlohmann::json(run_key).dump();
  // The search resumes behind the inserted literal, so text inside the key is never taken for
  // another placeholder.
  for (auto at = source.find(placeholder); at != std::string::npos;
       at = source.find(placeholder, at + literal.size()))
    source.replace(at, placeholder.size(), literal);
  return source;
}

WebKitUserContentManager* new_content_manager(const std::vector<config::PageScript>& scripts,
                                              const std::string& run_key, const std::string& local_origin) {
  WebKitUserContentManager* manager = webkit_user_content_manager_new();
  const std::string pattern = local_origin + "/*";
  const char* const own_origin_only[] = {pattern.c_str(), nullptr};
  auto add = [&](const std::string& source, const char* world,
                 WebKitUserContentInjectedFrames frames = WEBKIT_USER_CONTENT_INJECT_TOP_FRAME) {
    WebKitUserScript* script =
        world ? webkit_user_script_new_for_world(source.c_str(), frames,
                                                 WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, world,
                                                 own_origin_only, nullptr)
              : webkit_user_script_new(source.c_str(), frames, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
                                       own_origin_only, nullptr);
    webkit_user_content_manager_add_script(manager, script);
    webkit_user_script_unref(script);
  };
  add(kFrameGuardScript, nullptr, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES);
  // The isolated world listens before the page's global can send anything.
  add(kBridgeWorldScript, kBridgeWorld);
  for (const auto& script : scripts) add(with_run_key(script.source, run_key), nullptr);
  return manager;
}

}  // namespace quorvel::platform::gtk
