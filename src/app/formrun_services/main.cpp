// formrun-services: the game's online services on one machine (see services_server.h).
#include <CLI/CLI.hpp>

#include <pthread.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "app/common/command_line.h"
#include "engine/core/log.h"
#include "server_settings.h"
#include "services_server.h"

namespace {

// Tries XDG_DATA_HOME, then HOME, and treats a variable that is set but empty as unset.
// XDG_DATA_HOME=/srv/x gives /srv/x/formrun-services; with neither variable the folder is relative
// to the working directory.
std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "formrun-services";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "formrun-services";
    return ".formrun-services";
}

// Every connection is a descriptor: take as many as the system allows this process.
void RaiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        // Raises the soft limit to the hard one, which needs no privilege. A soft limit of 1024
        // would run out long before the 10,000 connections HttpLimits allows by default. Failure
        // is ignored: the process goes on with the limit it had.
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Serves Formrun's configuration, sign-in, analytics, reviews and pictures.\n"
        "The admin endpoint takes its credential from FORMRUN_SERVICES_ADMIN_TOKEN (at least 16 "
        "characters); without it the endpoint is off.",
        "formrun-services"};
    formrun_services::ServerOptions options;
    std::string dataDir;
    // Defaults go in before parsing, since an option that is not given leaves its variable as it
    // was.
    options.valuesFile =
        std::filesystem::path(FORMRUN_SOURCE_DIR) / "config" / "services-values.json";
    options.picturesDir =
        std::filesystem::path(FORMRUN_SOURCE_DIR) / "assets" / "services" / "pictures";
    app.add_option("--host", options.host, "address to listen on (default 127.0.0.1)");
    app.add_option("--port", options.port, "port to listen on (default 8787; 0 = any free port)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--data-dir", dataDir,
                   "folder of the database (default $XDG_DATA_HOME/formrun-services, else "
                   "~/.local/share/formrun-services)");
    app.add_option("--database", options.database,
                   "sqlite:PATH (one server; the default is services.db in the data folder) or "
                   "postgresql://USER@HOST:PORT/NAME (many servers on one database; a password "
                   "comes from PGPASSWORD or ~/.pgpass, never the command line)");
    app.add_option("--database-connections", options.databaseConnections,
                   "PostgreSQL: connections this server opens at most (default 16)")
        ->check(CLI::Range(1, 1000));
    app.add_option("--values", options.valuesFile,
                   "configuration values, watched for changes (default "
                   "config/services-values.json)");
    app.add_option("--pictures", options.picturesDir,
                   "folder of the pictures served (default assets/services/pictures)");
    app.add_option("--threads", options.threads,
                   "request threads, which read the database and wait for commits (default 64)")
        ->check(CLI::Range(1, 1024));
    // The TLS paths stay in locals until the settings file has been applied, so that the flags can
    // replace what it set.
    std::string settings, certificate, key;
    app.add_option("--settings", settings,
                   "settings file: limits, quotas, storage and TLS (see README.md)");
    app.add_option("--tls-cert", certificate,
                   "serve HTTPS with this certificate chain (PEM); needs --tls-key");
    app.add_option("--tls-key", key, "the certificate's private key (PEM)");
    // A value here ends the process with that exit code; without one, the options are filled in
    // and startup goes on.
    if (const auto code = app_common::ParseCommandLine(app, argc, argv)) return *code;
    options.dataDir = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
    if (!settings.empty()) {
        try {
            // Apply receives options that already hold the command line's values, except for the
            // TLS pair. Unusable settings exit with 2, a failure while serving with 1.
            formrun_services::ServerSettings::Apply(settings, options);
        } catch (const std::exception& e) {
            std::cerr << "formrun-services: " << e.what() << '\n';
            return 2;
        }
    }
    // Either flag replaces the whole pair: --tls-cert alone also clears a key named in the
    // settings file, and the check below then refuses to start.
    if (!certificate.empty() || !key.empty()) options.tls = {certificate, key};
    if (options.tls.enabled() &&
        (options.tls.certificateChain.empty() || options.tls.privateKey.empty())) {
        std::cerr << "formrun-services: HTTPS needs both a certificate and its key\n";
        return 2;
    }
    RaiseDescriptorLimit();
    if (const char* token = std::getenv("FORMRUN_SERVICES_ADMIN_TOKEN")) options.adminToken = token;

    // Interrupts are taken by one thread that stops the server, not by whatever thread they hit.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Must come before the server is built: a new thread inherits its creator's signal mask, so
    // threads started from here on leave both signals to the stopper's sigwait. A thread with
    // SIGTERM unblocked could take it, and the default action would end the process without
    // Stop().
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    try {
        formrun_services::ServicesServer server(options);
        server.Bind();
        // Captures the server and the signal set by reference, so it has to be joined before
        // either goes out of scope.
        std::thread stopper([&] {
            int signal = 0;
            // A signal that arrived after the block above but before this call stays pending and
            // is picked up here, not lost.
            sigwait(&stopSignals, &signal);
            server.Stop();
        });
        // The database's URL may hold a password: only its kind is logged.
        engine::Log::Info("formrun-services on {} (database {}, admin endpoint {})",
                          server.BaseUrl(),
                          options.database.starts_with("postgres") ? std::string("PostgreSQL")
                                                                   : server.databaseFile().string(),
                          options.adminToken.empty() ? "off" : "on");
        server.Run();
        // The handle stays valid until join, even if the thread has already finished. When Run()
        // returned without a signal, the stopper now calls Stop() on a server that has ended, so
        // Stop() has to accept that.
        pthread_kill(stopper.native_handle(), SIGTERM);  // wakes it if the server ended alone
        stopper.join();
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "formrun-services: " << e.what() << '\n';
        return 1;
    }
}
