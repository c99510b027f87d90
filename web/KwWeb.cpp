// kwweb: the stand-in of the company's web side, for now its portal web
// service.
//
//   kwweb (--listen HOST:PORT | --port PORT) --database PATH
//         [--mode normal|down|slow|html|status-error|no-status|huge] [--delay-ms N]
//
// Answers web-service calls POSTed to any path, the method named in the
// "SOAPAction" header (web/PortalAnswer.h): "PORTAL.getAllUser" lists the
// users of the company database's PORTALUSER table (the database is created
// and seeded when missing). --port listens on 127.0.0.1. Prints
// "listening on HOST:PORT" once ready (PORT 0 picks a free port and prints
// the chosen one) and serves until SIGINT or SIGTERM. The modes other than
// "normal" make it misbehave for tests; "slow" waits --delay-ms (default
// 5000) before each answer. Exit codes: 0 after a stop by signal, 2 when the
// database cannot be opened, 3 when the address cannot be listened on,
// CLI11's codes for bad options.
#include <CLI/CLI.hpp>
#include <httplib.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <iostream>
#include <memory>
#include <mutex>
#include <thread>

#include "appserver/CompanyDb.h"
#include "platform/os/ListenAddress.h"
#include "web/PortalAnswer.h"
#include "web/ReportView.h"

namespace {

constexpr size_t MaxRequestBytes = 1024 * 1024;
constexpr size_t ChunkBytes = 64 * 1024;

// Set once the server is told to stop; the slow mode's waits end with it.
class TStopFlag {
public:
    void Raise() {
        std::lock_guard guard(lock_);
        raised_ = true;
        changed_.notify_all();
    }
    // Waits up to the delay; false when the stop came first.
    bool Wait(std::chrono::milliseconds delay) {
        std::unique_lock guard(lock_);
        return !changed_.wait_for(guard, delay, [this] { return raised_; });
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    bool raised_ = false;
};

std::string MethodOf(const httplib::Request& request) {
    std::string method = request.get_header_value("SOAPAction");
    if (method.size() >= 2 && method.front() == '"' && method.back() == '"')
        method = method.substr(1, method.size() - 2);
    return method;
}

// The body goes out in pieces of ChunkBytes, its length never announced.
void SetChunkedContent(httplib::Response& response, const kw::TPortalReply& reply) {
    auto body = std::make_shared<std::string>(reply.body);
    response.set_chunked_content_provider(reply.contentType, [body](size_t offset, httplib::DataSink& sink) {
        if (offset >= body->size()) {
            sink.done();
            return true;
        }
        const size_t length = std::min(ChunkBytes, body->size() - offset);
        return sink.write(body->data() + offset, length);
    });
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Web side stand-in: the portal web service and the web report site of the company database"};
    std::string listen;
    int listenPort = -1;
    std::string database;
    std::string modeName = "normal";
    int delayMs = 5000;
    auto* listenOption = app.add_option("--listen", listen, "address to listen on, HOST:PORT (PORT 0 = any free port)");
    app.add_option("--port", listenPort, "port to listen on at 127.0.0.1 (0 = any free port)")
        ->check(CLI::Range(0, 65535))
        ->excludes(listenOption);
    app.add_option("--database", database,
                   "company database: a SQLite file (created and seeded when missing) or a PostgreSQL connection URI")
        ->required();
    app.add_option("--mode", modeName, "how to answer")->check(CLI::IsMember(kw::PortalModeNames()));
    app.add_option("--delay-ms", delayMs, "wait before each answer in the slow mode")->check(CLI::Range(0, 600000));
    bool announce = false;
    app.add_flag("--register", announce,
                 "once listening, name this web side in the company settings: portal users on, the portal's address and the web report site");
    CLI11_PARSE(app, argc, argv);

    std::string host = "127.0.0.1";
    int port = listenPort;
    if (listenPort < 0) {
        uint16_t listenedPort = 0;
        if (!kw::SplitListenAddress(listen, host, listenedPort)) {
            std::cerr << "kwweb: --listen wants HOST:PORT (or give --port), got \"" << listen << "\"\n";
            return 3;
        }
        port = listenedPort;
    }
    kw::TPortalMode mode = kw::pmNormal;
    kw::PortalModeByName(modeName, mode);

    std::unique_ptr<kw::TCompanyDb> db;
    try {
        db = kw::OpenCompanyDb(database);
    } catch (const kw::Exception& error) {
        std::cerr << "kwweb: " << error.what() << "\n";
        return 2;
    }
    std::mutex dbLock;  // one connection, used by one answer at a time
    auto readUsers = [&] {
        std::lock_guard guard(dbLock);
        return kw::ReadPortalUsers(*db);
    };

    // SIGINT and SIGTERM are taken by a thread of their own (the server's
    // threads inherit the blocked mask).
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    TStopFlag stopping;
    httplib::Server server;
    server.set_payload_max_length(MaxRequestBytes);
    server.Post(R"(/.*)", [&](const httplib::Request& request, httplib::Response& response) {
        if (mode == kw::pmSlow && !stopping.Wait(std::chrono::milliseconds(delayMs))) return;
        const std::string method = MethodOf(request);
        const kw::TPortalReply reply = kw::AnswerPortalRequest(mode, method, request.body, readUsers);
        response.status = reply.httpStatus;
        if (reply.chunked)
            SetChunkedContent(response, reply);
        else
            response.set_content(reply.body, reply.contentType.c_str());
        std::cerr << "kwweb: " << method << " answered " << reply.httpStatus << ", " << reply.body.size() << " bytes\n";
    });

    // The web report site: the page of a report a web report run wrote.
    server.Get("/Server/ReportView.aspx", [&](const httplib::Request& request, httplib::Response& response) {
        kw::TReportPage page;
        {
            std::lock_guard guard(dbLock);
            page = kw::ReportViewPage(*db, request.get_param_value("MainTable"));
        }
        response.status = page.Status;
        response.set_content(page.Html, "text/html; charset=utf-8");
        std::cerr << "kwweb: ReportView answered " << page.Status << "\n";
    });

    const bool bound = port == 0 ? (port = server.bind_to_any_port(host)) > 0 : server.bind_to_port(host, port);
    if (!bound) {
        std::cerr << "kwweb: cannot listen on " << host << ":" << port << "\n";
        return 3;
    }
    if (announce) {
        const std::string site = "http://" + host + ":" + std::to_string(port);
        try {
            std::lock_guard guard(dbLock);
            kw::RegisterPortal(*db, site);
        } catch (const kw::Exception& error) {
            std::cerr << "kwweb: cannot register the portal: " << error.what() << "\n";
            return 2;
        }
    }
    // A stop may come before the server runs, when stopping it does nothing
    // yet: it is repeated until the server has ended.
    std::atomic<bool> ended = false;
    std::thread signalWaiter([&] {
        int received = 0;
        sigwait(&stopSignals, &received);
        stopping.Raise();
        while (!ended) {
            server.stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    std::cout << "listening on " << host << ":" << port << std::endl;
    const bool served = server.listen_after_bind();
    ended = true;
    if (!served) kill(getpid(), SIGTERM);  // lets the signal thread end
    signalWaiter.join();
    return served ? 0 : 3;
}
