// kwappserver: the application server stand-in.
//
//   kwappserver --listen HOST:PORT --database LOCATION [--threads N]
//               [--max-connections N] [--idle-timeout SECONDS]
//               [--frame-timeout SECONDS] [--lock-wait SECONDS]
//   kwappserver --database LOCATION --set-password USER   (secret on stdin)
//   kwappserver --database URI --import-sqlite FILE
//
// LOCATION is a SQLite file's path or a PostgreSQL connection URI
// ("postgresql://user:secret@host:port/name"); several servers may serve one
// PostgreSQL database. Opens (creating and seeding when new, upgrading when
// older) the company database, then serves
// the remote object "ReportCounterS.dmReportCounter" over TCP until SIGINT or
// SIGTERM. A connection logs on with "@Open" [class, user, secret] and acts
// for that user (appserver/RpcServer.h). Prints "listening on HOST:PORT" once
// ready (PORT 0 picks a free port and prints the chosen one).
//
// The job runner (appserver/JobRunner.h) runs the stored jobs with K queue
// workers (--workers, else BatonS.ini [JobRunner] Workers, else 2; 0 runs
// no jobs). --clock-speed makes the runner's clock run X times faster from
// the start (ServerClock.h), to try out schedules. When the server stops,
// runs in progress get --stop-grace seconds to end. --run-due-jobs runs
// what is due now without listening and ends when nothing is left to do
// now (the demo's ./run uses it after a scripted shell run).
//
// Connections from other machines are TLS with the certificate and key of
// --tls-certificate/--tls-key (BatonS.ini [TLS] Certificate, PrivateKey);
// without them they are refused unless --allow-plain (AllowPlain=1). Those
// from a loopback address stay plain.
//
// --set-password stores the first line of standard input as the user's
// secret (its hash, appserver/UserLogon.h) and ends; the secret never
// appears on a command line or in a log.
//
// --import-sqlite copies a company's data from its SQLite file into the
// database --database names, a new one (appserver/CompanyDbCopy.h), prints
// the rows of each table and ends.
//
// Exit codes: 0 after a stop by signal, a stored secret or a copy, 2 when
// the database cannot be opened, 3 when the address cannot be listened on, 4
// when the secret cannot be stored, 5 when the copy fails, CLI11's codes for
// bad options.
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "appserver/CompanyDb.h"
#include "appserver/CompanyDbCopy.h"
#include "appserver/DataText.h"
#include "appserver/JobRunner.h"
#include "appserver/JobStore.h"
#include "appserver/ReportCounter.h"
#include "appserver/RpcServer.h"
#include "appserver/ServerClock.h"
#include "appserver/UserLogon.h"
#include "platform/os/ListenAddress.h"
#include "services/BatonINI.h"

namespace {

int SetPassword(const std::string& user) {
    std::string secret;
    std::getline(std::cin, secret);
    if (!secret.empty() && secret.back() == '\r') secret.pop_back();
    try {
        auto db = kw::OpenCompanyDb();
        kw::SetUserSecret(*db, user, secret);
    } catch (const kw::EArgumentError& e) {
        std::cerr << "kwappserver: " << e.what() << "\n";
        return 4;
    } catch (const kw::EDbError& e) {
        std::cerr << "kwappserver: " << e.what() << "\n";
        return 4;
    }
    std::cout << "secret of " << user << " stored" << std::endl;
    return 0;
}

int ImportSqlite(const std::string& file) {
    try {
        auto target = kw::OpenCompanyDb();
        int64_t rows = 0;
        const std::vector<kw::TCopiedTable> tables = kw::CopyCompanyDb(file, *target);
        for (const kw::TCopiedTable& table : tables) {
            std::cout << table.Name << ": " << table.Rows << " rows\n";
            rows += table.Rows;
        }
        std::cout << "copied " << rows << " rows of " << tables.size() << " tables from " << file << " into "
                  << kw::LoggedDbLocation(kw::CompanyDbPath()) << std::endl;
    } catch (const kw::EDbError& e) {
        std::cerr << "kwappserver: the copy failed and nothing was copied: " << e.what() << "\n";
        return 5;
    }
    return 0;
}

// Each logon is checked on a database connection of its own, so that logons
// on several workers never wait for one another.
std::optional<kw::TBoundUser> CheckLogon(const std::string& user, const std::string& secret) {
    auto db = kw::OpenCompanyDb();
    return kw::CheckUserSecret(*db, user, secret);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Application server stand-in: serves " + std::string(kw::ReportCounterClassName) + " over TCP"};
    std::string listen;
    std::string database;
    // Submissions spend most of their time waiting for the disk, and the ones
    // waiting together share one sync (JobStore.h): more workers than cores.
    int threads = static_cast<int>(std::max(16u, 4 * std::thread::hardware_concurrency()));
    std::string passwordUser;
    auto* listenOption = app.add_option("--listen", listen, "address to listen on, HOST:PORT (PORT 0 = any free port)");
    auto* passwordOption = app.add_option(
        "--set-password", passwordUser, "store the first line of standard input as the secret of this user, then end");
    std::string importFile;
    auto* importOption = app.add_option(
        "--import-sqlite", importFile,
        "copy the company's data from this SQLite company database file into --database (a new database, whose "
        "seed it replaces), then end");
    listenOption->excludes(passwordOption);
    importOption->excludes(listenOption)->excludes(passwordOption);
    app.add_option("--database", database,
                   "company database: a SQLite file (created and seeded when missing) or a PostgreSQL connection URI "
                   "(postgresql://user:secret@host:port/name)")
        ->required();
    app.add_option("--threads", threads, "worker threads")->check(CLI::Range(1, 256));
    kw::TRpcServerLimits limits;
    double idleSeconds = std::chrono::duration<double>(limits.IdleTimeout).count();
    double frameSeconds = std::chrono::duration<double>(limits.FrameTimeout).count();
    app.add_option("--max-connections", limits.MaxConnections, "connections served at once (default 256)")
        ->check(CLI::Range(1, 100000));
    app.add_option("--idle-timeout", idleSeconds, "seconds a connection may wait between calls (default 7200)")
        ->check(CLI::Range(0.01, 1e7));
    app.add_option("--frame-timeout", frameSeconds,
                   "seconds a call may take to arrive and its answer to be taken (default 30)")
        ->check(CLI::Range(0.01, 1e6));
    double lockWaitSeconds = std::chrono::duration<double>(kw::CompanyDbLockWait()).count();
    app.add_option("--lock-wait", lockWaitSeconds,
                   "seconds a call waits for a database lock held elsewhere before it fails (default 15)")
        ->check(CLI::Range(0.0, 3600.0));
    kw::TRunnerSettings runner = kw::ReadRunnerSettings();
    app.add_option("--workers", runner.QueueWorkers,
                   "queued jobs run at one time (default: BatonS.ini [JobRunner] Workers, else 2; 0: run no jobs)")
        ->check(CLI::Range(0, 64));
    double stopGraceSeconds = 10;
    app.add_option("--stop-grace", stopGraceSeconds,
                   "seconds the runs in progress may take to end when the server stops (default 10)")
        ->check(CLI::Range(0.0, 86400.0));
    bool runDueJobs = false;
    auto* runDueOption = app.add_flag("--run-due-jobs", runDueJobs,
                                      "run the jobs that are due now, then end (no listening)");
    runDueOption->excludes(listenOption)->excludes(passwordOption)->excludes(importOption);
    kw::TRpcServerTls tls;
    {
        const kw::TBatonIniS server;
        tls = kw::TRpcServerTls{server.TlsCertificate, server.TlsPrivateKey, server.TlsAllowPlain};
    }
    app.add_option("--tls-certificate", tls.CertificateFile,
                   "certificate chain (PEM) for connections from other machines (default: BatonS.ini [TLS] Certificate)");
    app.add_option("--tls-key", tls.PrivateKeyFile, "its private key (PEM) (default: BatonS.ini [TLS] PrivateKey)");
    app.add_flag("--allow-plain", tls.AllowPlain,
                 "without a certificate, serve other machines unencrypted (default: BatonS.ini [TLS] AllowPlain)");
    double clockSpeed = 1;
    app.add_option("--clock-speed", clockSpeed, "the job runner's clock runs this many times faster (default 1)")
        ->check(CLI::Range(1.0, 1e7));
    CLI11_PARSE(app, argc, argv);
    kw::SetServerClockSpeed(clockSpeed);
    kw::SetCompanyDbLockWait(std::chrono::milliseconds(static_cast<int64_t>(lockWaitSeconds * 1000)));
    limits.IdleTimeout = std::chrono::milliseconds(static_cast<int64_t>(idleSeconds * 1000));
    limits.FrameTimeout = std::chrono::milliseconds(static_cast<int64_t>(frameSeconds * 1000));

    const bool oneOff = passwordOption->count() != 0 || importOption->count() != 0;
    if (!oneOff && listenOption->count() == 0 && !runDueJobs) {
        std::cerr << "kwappserver: --listen, --run-due-jobs, --set-password or --import-sqlite is needed\n";
        return 3;
    }
    std::string host;
    uint16_t port = 0;
    if (listenOption->count() != 0 && !kw::SplitListenAddress(listen, host, port)) {
        std::cerr << "kwappserver: --listen wants HOST:PORT, got \"" << listen << "\"\n";
        return 3;
    }
    try {
        kw::SetCompanyDbPath(database);
        kw::OpenCompanyDb();
    } catch (const std::exception& e) {
        std::cerr << "kwappserver: " << e.what() << "\n";
        return 2;
    }
    if (passwordOption->count() != 0) return SetPassword(passwordUser);
    if (importOption->count() != 0) return ImportSqlite(importFile);
    // The run processes open the same database, and a process that ended
    // must not end the server when a run is handed to it.
    ::setenv("KWT_COMPANY_DB", database.c_str(), 1);
    std::signal(SIGPIPE, SIG_IGN);
    if (runDueJobs) {
        runner.QueueWorkers = std::max(runner.QueueWorkers, 1);
        kw::TJobRunner jobRunner(runner);
        jobRunner.RunDueJobs();
        return 0;
    }
    try {
        kw::TRpcServer server(host, port, threads, kw::LogToStderr, limits, CheckLogon, tls);
        server.StopOnSignals();
        std::unique_ptr<kw::TJobRunner> jobRunner;
        if (runner.QueueWorkers > 0) {
            jobRunner = std::make_unique<kw::TJobRunner>(runner);
            kw::SetJobSubmittedListener([runner = jobRunner.get()] { runner->Wake(); });
            jobRunner->Start();
        }
        std::cout << "listening on " << host << ":" << server.Port() << std::endl;
        kw::LogToStderr("serving " + kw::LoggedDbLocation(database) + " on " + host + ":" +
                        std::to_string(server.Port()));
        kw::LogToStderr(!tls.CertificateFile.empty() ? "connections from other machines: TLS with " + tls.CertificateFile
                        : tls.AllowPlain ? std::string("connections from other machines: unencrypted (allowed)")
                                         : std::string("connections from other machines: refused (no certificate)"));
        server.Run();
        kw::SetJobSubmittedListener(nullptr);
        if (jobRunner) jobRunner->Stop(std::chrono::milliseconds(static_cast<int64_t>(stopGraceSeconds * 1000)));
    } catch (const std::exception& e) {
        std::cerr << "kwappserver: " << e.what() << "\n";
        return 3;
    }
    return 0;
}
