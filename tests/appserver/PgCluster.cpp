#include "tests/appserver/PgCluster.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <grp.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/os/ChildProcess.h"

namespace kw::testing {

namespace {

// The programs of the newest PostgreSQL installed: /usr/lib/postgresql/<version>/bin.
std::string ProgramFolder() {
    std::string folder;
    int newest = -1;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
        const std::filesystem::path bin = entry.path() / "bin";
        const int version = std::atoi(entry.path().filename().c_str());
        if (version > newest && std::filesystem::exists(bin / "initdb") && std::filesystem::exists(bin / "postgres")) {
            newest = version;
            folder = bin.string();
        }
    }
    return folder;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int FreePort() {
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool found = bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    close(s);
    if (!found) throw std::runtime_error("no free port for PostgreSQL");
    return ntohs(address.sin_port);
}

// Starts args[0] as the user uid (when the process runs as root), its output
// appended to log. The child gets SIGINT when the calling thread ends.
pid_t SpawnAs(const std::vector<std::string>& args, const std::string& log, uid_t uid, gid_t gid) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const bool asRoot = geteuid() == 0;
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        if (asRoot && (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)) _exit(126);
        // Set after the change of user, which clears it.
        if (prctl(PR_SET_PDEATHSIG, SIGINT) != 0 || getppid() != parent) _exit(125);
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out);
    close(in);
    if (pid < 0) throw std::runtime_error("fork failed");
    return pid;
}

// The folders of clusters whose test process died before it could remove
// them (its server stopped with it): "kwpg-<process id>-XXXXXX".
void RemoveAbandonedFolders(const std::filesystem::path& temp) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(temp, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("kwpg-", 0) != 0) continue;
        const pid_t owner = static_cast<pid_t>(std::atoi(name.c_str() + 5));
        if (owner > 0 && kill(owner, 0) != 0 && errno == ESRCH) std::filesystem::remove_all(entry.path(), error);
    }
}

std::string AdminConnection(int port) {
    return "host=127.0.0.1 port=" + std::to_string(port) + " dbname=postgres user=kw connect_timeout=5";
}

}  // namespace

std::string TPgCluster::Unavailable() {
    if (ProgramFolder().empty())
        return "PostgreSQL is not installed (no initdb under /usr/lib/postgresql/<version>/bin)";
    if (geteuid() == 0 && !getpwnam("postgres") && !getpwnam("nobody"))
        return "PostgreSQL refuses to run as root, and there is no user \"postgres\" or \"nobody\" to run it as";
    return "";
}

namespace {

// Why the shared cluster did not start ("" when it did or was not tried).
std::string& SharedFailure() {
    static std::string why;
    return why;
}

}  // namespace

TPgCluster* TPgCluster::Shared() {
    static std::unique_ptr<TPgCluster> cluster = []() -> std::unique_ptr<TPgCluster> {
        if (!Unavailable().empty()) return nullptr;
        try {
            return std::make_unique<TPgCluster>();
        } catch (const std::runtime_error& e) {
            SharedFailure() = e.what();
            return nullptr;
        }
    }();
    return cluster.get();
}

std::string TPgCluster::SharedMissing() {
    if (std::string why = Unavailable(); !why.empty()) return why;
    if (Shared()) return "";
    return "PostgreSQL is installed, but the tests' server did not start: " + SharedFailure();
}

TPgCluster::TPgCluster(bool durable) : bin_(ProgramFolder()), durable_(durable) {
    if (bin_.empty()) throw std::runtime_error(Unavailable());
    uid_ = geteuid();
    gid_ = getegid();
    if (uid_ == 0) {
        const passwd* user = getpwnam("postgres");
        if (!user) user = getpwnam("nobody");
        if (!user) throw std::runtime_error(Unavailable());
        uid_ = user->pw_uid;
        gid_ = user->pw_gid;
    }
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    RemoveAbandonedFolders(temp);
    std::string pattern = (temp / ("kwpg-" + std::to_string(getpid()) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a folder for PostgreSQL");
    folder_ = pattern;
    try {
        if (chown(folder_.c_str(), uid_, gid_) != 0) throw std::runtime_error("cannot hand " + folder_ + " over");
        MakeData(temp);
        Start();
    } catch (const std::runtime_error&) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        throw;
    }
}

TPgCluster::~TPgCluster() {
    Stop();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

// initdb takes most of a cluster's start, and every test process makes one:
// the first initdb's folder is kept as a template (per PostgreSQL version and
// user, in the temporary folder) that later clusters copy. The template is
// put in place by a rename, so a process never sees half of one, and of
// processes making it at once one wins.
void TPgCluster::MakeData(const std::filesystem::path& temp) {
    const std::string data = folder_ + "/data";
    const std::string log = folder_ + "/initdb.log";
    const std::string version = std::filesystem::path(bin_).parent_path().filename().string();
    const std::string shared = (temp / ("kwpg-template-" + version + "-wal1-" + std::to_string(uid_))).string();
    if (std::filesystem::is_directory(shared + "/data") &&
        WaitChild(SpawnAs({"/bin/cp", "-a", shared + "/data", data}, log, uid_, gid_), 60000) == 0)
        return;
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    const pid_t initdb = SpawnAs({bin_ + "/initdb", "-D", data, "-U", "kw", "--auth=trust", "-E", "UTF8", "--locale=C",
                                  "--no-sync", "--wal-segsize=1"},
                                 log, uid_, gid_);
    if (WaitChild(initdb, 120000) != 0) throw std::runtime_error("initdb failed: " + ReadFile(log));
    // Named as this process's folders, so that it is removed if this process dies.
    const std::string copy = folder_ + "-template";
    if (mkdir(copy.c_str(), 0755) != 0 || chown(copy.c_str(), uid_, gid_) != 0) return;
    if (WaitChild(SpawnAs({"/bin/cp", "-a", data, copy + "/data"}, log, uid_, gid_), 60000) != 0 ||
        rename(copy.c_str(), shared.c_str()) != 0)
        std::filesystem::remove_all(copy, ignored);
}

// A port found free may be taken before the server binds it: then another.
void TPgCluster::Start() {
    const std::string log = folder_ + "/postgres.log";
    for (int attempt = 0; attempt < 5; ++attempt) {
        port_ = FreePort();
        std::vector<std::string> args{
            bin_ + "/postgres",           "-D", folder_ + "/data",     "-p", std::to_string(port_), "-k", "", "-c",
            "listen_addresses=127.0.0.1", "-c", "max_connections=200", "-c", "shared_buffers=32MB"};
        if (!durable_) args.insert(args.end(), {"-c", "fsync=off"});
        pid_ = SpawnAs(args, log, uid_, gid_);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (PQping(AdminConnection(port_).c_str()) != PQPING_OK) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                break;
            }
            if (std::chrono::steady_clock::now() > end) {
                Stop();
                throw std::runtime_error("PostgreSQL did not answer within 60 s: " + ReadFile(log));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (pid_ > 0) return;
    }
    throw std::runtime_error("PostgreSQL did not start: " + ReadFile(log));
}

void TPgCluster::Stop() {
    if (pid_ <= 0) return;
    // An immediate shutdown: the cluster's folder goes with it, so nothing
    // needs to reach the disk first.
    kill(pid_, SIGQUIT);
    WaitChild(pid_, 30000);
    pid_ = -1;
}

std::string TPgCluster::NewDatabase(const std::string& encoding) {
    const std::string name = "kw" + std::to_string(++databases_);
    PGconn* conn = PQconnectdb(AdminConnection(port_).c_str());
    PGresult* result =
        PQexec(conn, ("CREATE DATABASE " + name + " ENCODING '" + encoding + "' TEMPLATE template0").c_str());
    const bool made = PQresultStatus(result) == PGRES_COMMAND_OK;
    const std::string reason = PQerrorMessage(conn);
    PQclear(result);
    PQfinish(conn);
    if (!made) throw std::runtime_error("cannot create the database " + name + ": " + reason);
    return "postgresql://kw@127.0.0.1:" + std::to_string(port_) + "/" + name;
}

}  // namespace kw::testing
