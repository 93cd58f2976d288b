// The deployment values and the version, compiled in from the deployment file and the version
// file (see deployment_values.cmake). Only the generated context reads them.
#pragma once

namespace quorvel::config::deployment {

extern const char* const kServiceOrigin;
extern const char* const kWebSiteOrigin;
extern const char* const kObjectStorageDomain;
extern const char* const kTileServer;
extern const char* const kUpdatePublicKey;
// True only for the local stand-in on loopback, which speaks plain http (see deploy/README.md).
extern const bool kPlainHttpService;
extern const char* const kVersion;

}  // namespace quorvel::config::deployment
