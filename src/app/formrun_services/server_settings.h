#pragma once
// The server's settings file (--settings FILE): limits, quotas, storage, TLS and the web pages
// allowed to call (added to those of --allow-origin), each optional,
// the defaults of ServerOptions where absent:
//
//   {"version": 1,
//    "http": {"requestDeadlineMs": 10000, "idleTimeoutMs": 30000, "answerDeadlineMs": 10000,
//             "maxHeaderBytes": 16384, "maxHeaderLines": 64, "maxConnections": 10000,
//             "ioThreads": 2},
//    "quotas": {"signUpsPerAddress": {"count": 20, "seconds": 60}, "reviewsPerAddress": ...,
//               "eventsPerPlayer": ..., "eventsPerAddress": ..., "documentsPerPlayer": ...,
//               "documentsPerAddress": ...},
//    "storage": {"durable": true, "maxBytes": 0},
//    "allowedOrigins": ["http://localhost:8080"],
//    "tls": {"certificateChain": "server.pem", "privateKey": "server.key"}}
//
// Relative paths are taken from the file's folder.
#include <filesystem>

#include "services_server.h"

namespace formrun_services {

class ServerSettings {
public:
    // Throws engine::JsonError naming the file and the field that is wrong.
    static void Apply(const std::filesystem::path& file, ServerOptions& options);
};

}  // namespace formrun_services
