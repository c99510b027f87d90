#include "appserver/CompanySchema.h"

#include <algorithm>
#include <string_view>

#include "platform/classes/Resources.h"

namespace kw {

namespace {

int LatestVersion(const std::vector<TDbUpgrade>& upgrades) { return upgrades.empty() ? 1 : upgrades.back().Version; }

}  // namespace

std::vector<TDbUpgrade> CompanyDbUpgrades() {
    const std::string prefix = "COMPANYUPGRADE";
    std::vector<TDbUpgrade> upgrades;
    for (const std::string& name : ResourceNames()) {
        std::string_view bytes;
        if (name.compare(0, prefix.size(), prefix) != 0 || !FindResource(name, bytes)) continue;
        upgrades.push_back(TDbUpgrade{std::stoi(name.substr(prefix.size())), TDbScript{name, std::string(bytes)}});
    }
    std::sort(upgrades.begin(), upgrades.end(),
              [](const TDbUpgrade& a, const TDbUpgrade& b) { return a.Version < b.Version; });
    return upgrades;
}

int CompanySchemaVersion() { return LatestVersion(CompanyDbUpgrades()); }

void TCompanyDbEngine::PrepareSchema() {
    const std::vector<TDbUpgrade> upgrades = CompanyDbUpgrades();
    const int current = LatestVersion(upgrades);
    auto storedVersion = [&] {
        const int version = StoredSchemaVersion();
        if (version > current)
            throw EDbError("the database is at schema version " + std::to_string(version) +
                               ", newer than this program's " + std::to_string(current),
                           TDbFailure::CannotOpen);
        return version;
    };
    // A first look without the lock, so that opening a current database
    // writes nothing. Its statements may each see another process's filling
    // at a different point (on PostgreSQL each sees what was committed
    // before it started), so only the look under the lock refuses.
    try {
        if (storedVersion() == current) return;
    } catch (const EDbError&) {
    }
    TDbTransaction transaction(*this);
    LockSchema();
    // Another process may have prepared the database while this one waited.
    int version = storedVersion();
    if (version == current) return;
    if (version == 0) {
        const std::vector<TDbScript> scripts = CompanyDbScripts();
        if (scripts.empty()) throw EDbError("the database scripts are missing from this build");
        for (const TDbScript& script : scripts) RunScript(script);
        MarkFilled();
        version = 1;
    }
    for (const TDbUpgrade& upgrade : upgrades)
        if (upgrade.Version > version) RunScript(upgrade.Script);
    Execute("CREATE TABLE IF NOT EXISTS SCHEMAVERSION (VERSION INTEGER NOT NULL)");
    Execute("DELETE FROM SCHEMAVERSION");
    Execute("INSERT INTO SCHEMAVERSION (VERSION) VALUES (?)", {static_cast<int64_t>(current)});
    transaction.Commit();
}

}  // namespace kw
