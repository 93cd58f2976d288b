// The deployment values and the version, compiled in from the deployment file and the version
// file (see deployment_values.cmake). Only the generated context reads them.
#pragma once

namespace quorvel::config::deployment {

extern const char* const kServiceOrigin;
// The content-security policy that the shell sends with its pages, without script hashes: the
// header text of the page's one policy (client/page-policy.ts).
extern const char* const kPagePolicy;
extern const char* const kUpdatePublicKey;
// True only for the local stand-in on loopback, which speaks plain http (see deploy/README.md).
extern const bool kPlainHttpService;
extern const char* const kVersion;

}  // namespace quorvel::config::deployment
