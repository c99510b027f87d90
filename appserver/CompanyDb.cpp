/*
 * The engine-neutral side of the company database: readers that turn a DbValue into text, integer,
 * real or bytes, the failure texts shown to a person, the rollback guard, and the choice of engine
 * and location. OpenCompanyDb picks PostgreSQL or SQLite by the location's scheme, and
 * CompanyDbPath finds that location in the override first, then the environment, then the install
 * folder. The path override and the lock wait are process-wide. The path sits under a mutex and
 * the wait in an atomic, so any thread may read or set them.
 */
#include "appserver/CompanyDb.h"

#include <atomic>

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "appserver/PgCompanyDb.h"
#include "appserver/SqliteCompanyDb.h"
#include "platform/classes/Resources.h"

namespace kw {

namespace {

std::mutex pathMutex;
std::string pathOverride;

// KWT_HOME wins when it is set and non-empty. Otherwise the folder two levels above the running
// program is used, so /opt/kw/bin/kwappserver gives /opt/kw. When /proc/self/exe cannot be read,
// the current folder "." is used.
std::string InstallFolder() {
    if (const char* home = std::getenv("KWT_HOME"); home && *home) return home;
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return ".";
    return exe.parent_path().parent_path().string();
}

}  // namespace

std::string DbText(const DbValue& value) {
    if (auto text = std::get_if<std::string>(&value)) return *text;
    if (auto integer = std::get_if<int64_t>(&value)) return std::to_string(*integer);
    if (auto real = std::get_if<double>(&value)) {
        std::string text = std::to_string(*real);
        // std::to_string writes six decimals, so trailing zeros are cut. 2.5 becomes "2.500000"
        // and then "2.5". 3.0 becomes "3." here, and the dot is dropped below, giving "3".
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.') text.pop_back();
        return text;
    }
    if (auto blob = std::get_if<DbBlob>(&value)) return blob->bytes;
    return "";
}

int64_t DbInt(const DbValue& value, int64_t fallback) {
    if (auto integer = std::get_if<int64_t>(&value)) return *integer;
    // A real is truncated toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (auto real = std::get_if<double>(&value)) return static_cast<int64_t>(*real);
    if (auto text = std::get_if<std::string>(&value)) {
        char* end = nullptr;
        long long parsed = std::strtoll(text->c_str(), &end, 10);
        // Only a text that is wholly a number counts: "42" gives 42, while "42x" and "" give
        // fallback.
        if (!text->empty() && end && *end == '\0') return parsed;
    }
    return fallback;
}

double DbReal(const DbValue& value, double fallback) {
    if (auto real = std::get_if<double>(&value)) return *real;
    if (auto integer = std::get_if<int64_t>(&value)) return static_cast<double>(*integer);
    if (auto text = std::get_if<std::string>(&value)) {
        char* end = nullptr;
        double parsed = std::strtod(text->c_str(), &end);
        if (!text->empty() && end && *end == '\0') return parsed;
    }
    return fallback;
}

std::string DbBytes(const DbValue& value) {
    if (auto blob = std::get_if<DbBlob>(&value)) return blob->bytes;
    if (auto text = std::get_if<std::string>(&value)) return *text;
    return "";
}

bool DbIsNull(const DbValue& value) { return std::holds_alternative<std::nullptr_t>(value); }

std::string DbFailureText(TDbFailure failure) {
    switch (failure) {
        case TDbFailure::CannotOpen: return "the company database cannot be opened";
        case TDbFailure::Busy: return "the database is locked by another user or process; try again later";
        case TDbFailure::Full: return "the database's disk is full";
        case TDbFailure::ReadOnly: return "the database cannot be written to";
        case TDbFailure::Damaged: return "the database file is damaged";
        case TDbFailure::Constraint: return "the change conflicts with data already stored";
        case TDbFailure::Interrupted: return "the database took too long and the operation was stopped";
        case TDbFailure::Disk: return "the database's disk could not be read or written";
        case TDbFailure::Unreachable: return "the database server cannot be reached; try again later";
        // Other breaks out to the general text below.
        case TDbFailure::Other: break;
    }
    return "the database refused the operation";
}

// A transaction neither committed nor ended is rolled back here, so leaving its scope by an
// exception undoes its writes.
TDbTransaction::~TDbTransaction() {
    if (done_) return;
    try {
        db_.Rollback();
    } catch (...) {
        // A destructor must not throw: the connection is going away or already
        // rolled back, and there is nothing to keep.
    }
}

void TDbTransaction::Commit() {
    db_.Commit();
    // done_ is set only after Commit returns, so when Commit throws, the destructor still tries
    // Rollback.
    done_ = true;
}

std::vector<TDbScript> CompanyDbScripts() {
    const std::string prefix = "COMPANYDB";
    std::vector<TDbScript> scripts;
    // Only names starting with COMPANYDB whose bytes FindResource yields are kept, and they stay
    // in ResourceNames' order, which is the order the scripts run.
    for (const std::string& name : ResourceNames()) {  // sorted by name
        std::string_view bytes;
        if (name.compare(0, prefix.size(), prefix) == 0 && FindResource(name, bytes))
            scripts.push_back(TDbScript{name, std::string(bytes)});
    }
    return scripts;
}

std::unique_ptr<TCompanyDb> OpenCompanyDb(const std::string& location) {
    // Any location that is not a PostgreSQL URI, an empty one included, is opened as a SQLite file
    // path.
    if (IsPgLocation(location)) return std::make_unique<TPgCompanyDb>(location);
    return std::make_unique<TSqliteCompanyDb>(location);
}

bool IsPgLocation(const std::string& location) {
    // rfind at position 0 tests only the prefix, and the test is case-sensitive.
    return location.rfind("postgresql://", 0) == 0 || location.rfind("postgres://", 0) == 0;
}

// The password sits between "user:" and "@" in the URI's authority, or in a
// "password=" parameter after "?".
std::string LoggedDbLocation(const std::string& location) {
    if (!IsPgLocation(location)) return location;
    std::string logged = location;
    const size_t authority = logged.find("://") + 3;
    const size_t at = logged.find('@', authority);
    const size_t colon = logged.find(':', authority);
    if (at != std::string::npos && colon < at && logged.find('/', authority) > at) logged.erase(colon, at - colon);
    const size_t query = logged.find('?');
    // p starts at '?' and then moves to each '&'. A password= parameter keeps its name and gets
    // "***" as its value, so "?sslmode=require&password=pw" ends "&password=***". Without a '?'
    // the loop does not run.
    for (size_t p = query; p != std::string::npos; p = logged.find('&', p + 1)) {
        if (logged.compare(p + 1, 9, "password=") != 0) continue;
        const size_t end = logged.find('&', p + 1);
        logged.replace(p + 10, (end == std::string::npos ? logged.size() : end) - (p + 10), "***");
    }
    return logged;
}

std::unique_ptr<TCompanyDb> OpenCompanyDb() { return OpenCompanyDb(CompanyDbPath()); }

std::string CompanyDbPath() {
    {
        std::lock_guard<std::mutex> lock(pathMutex);
        // An empty override counts as unset, so SetCompanyDbPath("") falls back to the environment
        // and the default.
        if (!pathOverride.empty()) return pathOverride;
    }
    if (const char* env = std::getenv("KWT_COMPANY_DB"); env && *env) return env;
    return (std::filesystem::path(InstallFolder()) / "Data" / "Company.db").string();
}

void SetCompanyDbPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(pathMutex);
    pathOverride = path;
}

namespace {

// The value is kept as milliseconds in an atomic, so setting it and reading it from different
// threads needs no lock.
std::atomic<int64_t> lockWaitMs{15000};

}  // namespace

std::chrono::milliseconds CompanyDbLockWait() { return std::chrono::milliseconds(lockWaitMs.load()); }

void SetCompanyDbLockWait(std::chrono::milliseconds wait) { lockWaitMs = wait.count(); }

}  // namespace kw
