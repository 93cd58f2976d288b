#include "platform/gtk/web_context.hpp"

#include <libsoup/soup.h>

#include <filesystem>

#include "config/assets.hpp"
#include "config/url.hpp"
#include "platform/bridge.hpp"
#include "platform/downloads.hpp"
#include "platform/startup_trace.hpp"

namespace quorvel::platform::gtk {

namespace fs = std::filesystem;

LocalOrigin split_local_origin(const std::string& origin) {
  auto sep = origin.find("://");
  if (sep == std::string::npos) return {origin, ""};
  return {origin.substr(0, sep), origin.substr(sep + 3)};
}

std::string web_data_directory(const std::string& identifier) {
  return (fs::path(g_get_user_data_dir()) / identifier).string();
}

namespace {

struct SchemeData {
  const config::Context* context;
  std::string host;
};

void serve(WebKitURISchemeRequest* request, gpointer data) {
  const auto* scheme = static_cast<const SchemeData*>(data);
  std::string uri = webkit_uri_scheme_request_get_uri(request);
  // Everything after the authority: the path with its query, as it arrived.
  auto authority_start = uri.find("://");
  std::string rest = authority_start == std::string::npos ? "" : uri.substr(authority_start + 3);
  auto path_start = rest.find_first_of("/?#");
  std::string host = rest.substr(0, path_start);
  std::string path = path_start == std::string::npos ? "/" : rest.substr(path_start);
  if (auto hash = path.find('#'); hash != std::string::npos) path.erase(hash);
  if (host != scheme->host || !scheme->context->assets) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "no such asset");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  auto answer = config::serve_asset(*scheme->context->assets, path, scheme->context->content_security_policy);
  GBytes* bytes = g_bytes_new(answer.body.data(), answer.body.size());
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  g_bytes_unref(bytes);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(answer.body.size()));
  g_object_unref(stream);
  webkit_uri_scheme_response_set_status(response, static_cast<guint>(answer.status), nullptr);
  if (!answer.content_type.empty())
    webkit_uri_scheme_response_set_content_type(response, answer.content_type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  for (const auto& [name, value] : answer.headers)
    soup_message_headers_append(headers, name.c_str(), value.c_str());
  if (!answer.content_type.empty())
    soup_message_headers_replace(headers, "Content-Type", answer.content_type.c_str());
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  if (startup_tracing()) trace_startup("asset served " + path);
}

// An engine download is written straight into the Downloads folder as its bytes arrive, into a
// file this process holds open and names only once it is complete (IncomingFile: never through a
// link, never over a file, nothing left by a download that fails or a process that is killed).
// One past kMostDownloadBytes is cancelled as it grows.
struct EngineDownload {
  std::unique_ptr<IncomingFile> file;
  std::string name;
  bool failed = false;
};

void download_received(WebKitDownload* download, guint64, gpointer data) {
  auto* state = static_cast<EngineDownload*>(data);
  if (state->failed || state->file->within_cap(webkit_download_get_received_data_length(download))) return;
  g_warning("%s", state->file->too_big_text(state->name).c_str());
  state->failed = true;
  webkit_download_cancel(download);
}

// The engine could not finish the file (a cancel past the cap has said why already).
void download_failed(WebKitDownload*, GError* error, gpointer data) {
  auto* state = static_cast<EngineDownload*>(data);
  if (!state->failed &&
      !g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER))
    g_warning("Could not save %s: %s", state->name.c_str(), error ? error->message : "the download failed");
  state->failed = true;
}

// "finished" comes last, after "failed" when it failed; the file goes with the download.
void download_finished(WebKitDownload*, gpointer data) {
  auto* state = static_cast<EngineDownload*>(data);
  if (!state->failed) {
    auto saved = state->file->keep(state->name);
    if (!saved.ok()) g_warning("%s", saved.error().c_str());
  }
  state->file.reset();
}

gboolean decide_destination(WebKitDownload* download, gchar* suggested, gpointer) {
  auto file = IncomingFile::open(downloads_folder());
  if (!file.ok()) {
    g_warning("%s", file.error().c_str());
    webkit_download_cancel(download);
    return TRUE;
  }
  auto state = std::make_unique<EngineDownload>();
  state->file = std::move(file.value());
  state->name = plain_file_name(suggested ? suggested : "");
  // The engine opens the file that is already there, through this process's handle of it.
  webkit_download_set_allow_overwrite(download, TRUE);
  gchar* uri = g_filename_to_uri(state->file->writer_path().c_str(), nullptr, nullptr);
  webkit_download_set_destination(download, uri);
  g_free(uri);
  g_signal_connect(download, "failed", G_CALLBACK(download_failed), state.get());
  g_signal_connect(download, "received-data", G_CALLBACK(download_received), state.get());
  g_signal_connect_data(
      download, "finished", G_CALLBACK(download_finished), state.release(),
      +[](gpointer data, GClosure*) { std::unique_ptr<EngineDownload>(static_cast<EngineDownload*>(data)); },
      G_CONNECT_DEFAULT);
  return TRUE;
}

// Only the app's own documents may save files (the client's exports, as blob: addresses of its
// origin); a download from any other origin is cancelled before it asks for a place.
void download_started(WebKitWebContext*, WebKitDownload* download, gpointer data) {
  const auto* local_origin = static_cast<const std::string*>(data);
  const char* uri = webkit_uri_request_get_uri(webkit_download_get_request(download));
  std::string_view address = uri ? uri : "";
  if (address.starts_with("blob:")) address.remove_prefix(5);
  if (config::origin_of(address) != config::origin_of(*local_origin)) {
    webkit_download_cancel(download);
    return;
  }
  g_signal_connect(download, "decide-destination", G_CALLBACK(decide_destination), nullptr);
}

}  // namespace

WebKitWebContext* new_web_context(const config::Context& context) {
  std::string data = web_data_directory(context.identifier);
  std::string cache = (fs::path(data) / "cache").string();
  WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
      "base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr);
  auto* web_context =
      WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", manager, nullptr));
  g_object_unref(manager);

  auto origin = split_local_origin(context.local_origin);
  auto scheme = std::make_unique<SchemeData>(SchemeData{&context, origin.host});
  webkit_web_context_register_uri_scheme(
      web_context, origin.scheme.c_str(), serve, scheme.release(),
      +[](gpointer data) { std::unique_ptr<SchemeData> owned(static_cast<SchemeData*>(data)); });
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(web_context);
  webkit_security_manager_register_uri_scheme_as_secure(security, origin.scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, origin.scheme.c_str());

  g_signal_connect(web_context, "download-started", G_CALLBACK(download_started),
                   const_cast<std::string*>(&context.local_origin));
  return web_context;
}

}  // namespace quorvel::platform::gtk
