// A PostgreSQL server of the tests' own, from Debian's postgresql package: a
// cluster made by initdb in a temporary folder and started on a free loopback
// port, with trust logons for the user "kw". PostgreSQL refuses to run as
// root, so when the tests do, the cluster belongs to an unprivileged user
// (Debian's "postgres", else "nobody"). The server is stopped when its
// object goes, and the kernel stops it (SIGINT, a fast shutdown) when the
// thread that started it ends in any way, so that no server outlives a test
// that failed or was killed: start it from the main thread. The folders such
// tests leave behind are removed when the next cluster is made. The data
// folder of the first cluster made is kept as a template in the temporary
// folder ("kwpg-template-<version>-<user id>") that later clusters copy
// instead of running initdb.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>

namespace kw::testing {

class TPgCluster {
public:
    // Durable keeps PostgreSQL's syncs to disk (for measurements); without
    // it the cluster skips them, which tests need not wait for. Raises
    // std::runtime_error when the cluster cannot be made or started.
    explicit TPgCluster(bool durable = false);
    ~TPgCluster();
    TPgCluster(const TPgCluster&) = delete;
    TPgCluster& operator=(const TPgCluster&) = delete;

    // A new, empty database; answers its connection URI.
    std::string NewDatabase(const std::string& encoding = "UTF8");
    int Port() const { return port_; }

    // Why no cluster can be made on this machine ("" when one can): the
    // postgresql package is not installed, or the process runs as root and
    // there is no unprivileged user to run PostgreSQL as.
    static std::string Unavailable();
    // The process's cluster for tests, started on first use and stopped at
    // exit; nullptr when SharedMissing() says why.
    static TPgCluster* Shared();
    // Why Shared() has no cluster ("" when it has one): Unavailable(), or the
    // reason the cluster did not start. Starts it when it is not yet.
    static std::string SharedMissing();

private:
    // Makes the cluster's data folder: initdb, or a copy of an earlier one.
    void MakeData(const std::filesystem::path& temp);
    void Start();
    void Stop();

    std::string bin_;
    std::string folder_;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
    bool durable_;
    int port_ = 0;
    pid_t pid_ = -1;
    int databases_ = 0;
};

}  // namespace kw::testing
