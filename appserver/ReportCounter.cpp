#include "appserver/ReportCounter.h"

#include "appserver/DataText.h"
#include "appserver/JobParams.h"
#include "appserver/ServerLog.h"
#include "appserver/UserRights.h"

namespace kw {

namespace {

const char* const JobError = "ERROR";
const char* const SchemeFields[] = {"NCONDITION", "CREATOR", "CREATE_DATE", "PROGRAMME", "SCONDITION", "VCONDITION"};
const char* const SchemeFieldKinds[] = {"String", "String", "String", "String", "Memo", "Memo"};
// A packet's limits: well inside a frame (platform/data/RpcCodec.h) even
// with the encoding's overhead per value.
constexpr size_t MaxPacketRows = 10000;
constexpr size_t MaxPacketBytes = 1 << 20;

// Element i (counted from the array's low bound) of an array argument.
const Variant& Item(const Variant& array, int index, const std::string& what) {
    if (!array.isArray() || array.dimCount() != 1) throw EArgumentError(what + " must be an array");
    if (array.array().size() <= static_cast<size_t>(index))
        throw EArgumentError(what + " has " + std::to_string(array.array().size()) + " elements, at least " +
                             std::to_string(index + 1) + " expected");
    return array[array.low() + index];
}

void ExpectLength(const Variant& array, size_t count, const std::string& what) {
    if (!array.isArray() || array.dimCount() != 1) throw EArgumentError(what + " must be an array");
    if (array.array().size() != count)
        throw EArgumentError(what + " must have " + std::to_string(count) + " elements, not " +
                             std::to_string(array.array().size()));
}

TSchemeKey SchemeKeyArg(const Variant& key, const std::string& what) {
    ExpectLength(key, 3, what);
    return TSchemeKey{DataTextToUtf8(Item(key, 0, what), what + ": name"),
                      DataTextToUtf8(Item(key, 1, what), what + ": user"),
                      DataTextToUtf8(Item(key, 2, what), what + ": program code")};
}

bool FlagArg(const Variant& value, const std::string& what) {
    if (value.type() == VarType::Boolean || value.type() == VarType::Int32 || value.type() == VarType::Int64)
        return value.toBool();
    throw EArgumentError(what + " must be a Boolean, not " + value.typeName());
}

// What a client is told of a database failure: the operation and the reason
// in words. The statement and the file, which the error's own message may
// name, go to the server's log only.
std::string DbFailureAnswer(const std::string& operation, const EDbError& e) {
    ServerLog("cannot " + operation + ": " + e.what());
    return "cannot " + operation + ": " + DbFailureText(e.Failure());
}

}  // namespace

TdmReportCounter::TdmReportCounter(std::unique_ptr<TCompanyDb> db)
    : DispatchObject(ReportCounterClassName), db_(std::move(db)), schemes_(*db_), jobs_(*db_) {
    AddMethod("LoadTable", [this](Args& a) { return LoadTable(a); });
    AddMethod("InsertConTable", [this](Args& a) { return InsertConTable(a); });
    AddMethod("DeleteConTable", [this](Args& a) { return DeleteConTable(a); });
    AddMethod("ChangeConName", [this](Args& a) { return ChangeConName(a); });
    AddMethod("SQLType", [this](Args& a) { return SQLType(a); });
    AddMethod("GetPower", [this](Args& a) { return GetPower(a); });
    AddMethod("Request", [this](Args& a) { return Request(a); });
    AddMethod("Request1", [this](Args& a) { return Request1(a); });
    AddMethod("ErrorDescript", [this](Args& a) { return ErrorDescript(a); });
    AddMethod("UpdateStatus1", [this](Args& a) { return UpdateStatus1(a); });
    AddMethod("AS_GetRecords", [this](Args& a) { return GetRecords(a); });
    AddMethod("ListJobs", [this](Args& a) { return ListJobs(a); });
    AddMethod("ListRuns", [this](Args& a) { return ListRuns(a); });
    AddMethod("CancelJob", [this](Args& a) { return CancelJob(a); });
    AddMethod("ReadNotices", [this](Args& a) { return ReadNotices(a); });
}

void TdmReportCounter::BindUser(const TBoundUser& user) { bound_ = user; }

void TdmReportCounter::CheckActingFor(const std::string& user, const std::string& what) const {
    if (!bound_ || bound_->Administrator || user == bound_->User) return;
    throw EArgumentError(what + " names the user " + user + ", but this connection acts for " + bound_->User +
                         ", who may not act for other users");
}

TStoredJob TdmReportCounter::OwnJob(const std::string& jobNo) {
    std::optional<TStoredJob> job = jobs_.Find(jobNo);
    if (!job) throw EArgumentError("there is no job " + jobNo);
    CheckActingFor(job->UserId, "the job " + jobNo);
    return std::move(*job);
}

void TdmReportCounter::ExpectArgs(const std::string& method, const Args& args, size_t count) const {
    if (args.size() != count)
        throw EOleError(method + " takes " + std::to_string(count) + " argument" + (count == 1 ? "" : "s") + ", " +
                        std::to_string(args.size()) + " given");
}

Variant TdmReportCounter::ErrorTextOf(const std::string& operation, const std::function<std::string()>& body) {
    std::string error;
    try {
        error = body();
    } catch (const EArgumentError& e) {
        error = e.what();
    } catch (const EDbError& e) {
        error = DbFailureAnswer(operation, e);
    }
    if (!error.empty()) lastError_ = error;
    return Utf8ToDataText(error);
}

Variant TdmReportCounter::JobNumberOf(const std::function<std::string()>& body) {
    try {
        return Utf8ToDataText(body());
    } catch (const EDbError& e) {
        lastError_ = DbFailureAnswer("submit the job", e);
    } catch (const std::exception& e) {
        lastError_ = e.what();
    }
    return Utf8ToDataText(JobError);
}

Variant TdmReportCounter::Raising(const std::string& method, const std::string& operation,
                                  const std::function<Variant()>& body) {
    try {
        return body();
    } catch (const EOleError&) {
        throw;
    } catch (const EDbError& e) {
        lastError_ = DbFailureAnswer(operation, e);
        throw EOleError(method + ": " + lastError_);
    } catch (const std::exception& e) {
        lastError_ = e.what();
        throw EOleError(method + ": " + e.what());
    }
}

Variant TdmReportCounter::LoadTable(Args& args) {
    ExpectArgs("LoadTable", args, 1);
    return Raising("LoadTable", "choose the schemes", [&] {
        ExpectLength(args[0], 2, "the user and program");
        std::string user = DataTextToUtf8(Item(args[0], 0, "the user and program"), "the user");
        std::string program = DataTextToUtf8(Item(args[0], 1, "the user and program"), "the program code");
        CheckActingFor(user, "the scheme list");
        providerUser_ = std::move(user);
        providerProgram_ = std::move(program);
        providerLoaded_ = true;
        providerAfter_.clear();
        providerMore_ = false;
        return Variant();
    });
}

Variant TdmReportCounter::InsertConTable(Args& args) {
    ExpectArgs("InsertConTable", args, 1);
    return ErrorTextOf("save the scheme", [&] {
        const std::string what = "the scheme record";
        ExpectLength(args[0], 7, what);
        TScheme scheme;
        scheme.Key.Name = DataTextToUtf8(Item(args[0], 0, what), "the scheme name");
        scheme.Key.User = DataTextToUtf8(Item(args[0], 1, what), "the user");
        scheme.CreateDate = DataTextToUtf8(Item(args[0], 2, what), "the creation date");
        scheme.Key.Program = DataTextToUtf8(Item(args[0], 3, what), "the program code");
        scheme.Properties = OptionalDataTextToUtf8(Item(args[0], 4, what), "the property list");
        scheme.Values = OptionalDataTextToUtf8(Item(args[0], 5, what), "the value text");
        bool replace = FlagArg(Item(args[0], 6, what), "the replace flag");
        CheckActingFor(scheme.Key.User, what);
        return schemes_.Insert(scheme, replace);
    });
}

Variant TdmReportCounter::DeleteConTable(Args& args) {
    ExpectArgs("DeleteConTable", args, 1);
    return ErrorTextOf("delete the scheme", [&] {
        const TSchemeKey key = SchemeKeyArg(args[0], "the scheme key");
        CheckActingFor(key.User, "the scheme key");
        return schemes_.Delete(key);
    });
}

Variant TdmReportCounter::ChangeConName(Args& args) {
    ExpectArgs("ChangeConName", args, 2);
    return ErrorTextOf("rename the scheme", [&] {
        const TSchemeKey from = SchemeKeyArg(args[0], "the old scheme key");
        const TSchemeKey to = SchemeKeyArg(args[1], "the new scheme key");
        CheckActingFor(from.User, "the old scheme key");
        CheckActingFor(to.User, "the new scheme key");
        return schemes_.Rename(from, to);
    });
}

Variant TdmReportCounter::SQLType(Args& args) {
    ExpectArgs("SQLType", args, 0);
    return Utf8ToDataText(db_->Dialect());
}

Variant TdmReportCounter::GetPower(Args& args) {
    ExpectArgs("GetPower", args, 1);
    return Raising("GetPower", "read the user's rights", [&] {
        const std::string what = "the rights query";
        std::string user = DataTextToUtf8(Item(args[0], 1, what), "the user");
        std::string program = DataTextToUtf8(Item(args[0], 2, what), "the program code");
        CheckActingFor(user, what);
        return LoadUserRights(*db_, user, program);
    });
}

Variant TdmReportCounter::Request(Args& args) {
    ExpectArgs("Request", args, 1);
    return JobNumberOf([&] {
        if (std::string problem = CheckJobParams(args[0]); !problem.empty()) throw EArgumentError(problem);
        const TJobSummary summary = SummarizeJobParams(args[0]);
        CheckActingFor(summary.UserId, "the job's header");
        return jobs_.Submit(args[0], summary, TJobOrigin::Queued, "");
    });
}

Variant TdmReportCounter::Request1(Args& args) {
    ExpectArgs("Request1", args, 2);
    return JobNumberOf([&] {
        if (std::string problem = CheckJobParams(args[0]); !problem.empty()) throw EArgumentError(problem);
        std::string computer = OptionalDataTextToUtf8(args[1], "the computer name");
        const TJobSummary summary = SummarizeJobParams(args[0]);
        CheckActingFor(summary.UserId, "the job's header");
        return jobs_.Submit(args[0], summary, TJobOrigin::LocalRun, computer);
    });
}

Variant TdmReportCounter::ErrorDescript(Args& args) {
    ExpectArgs("ErrorDescript", args, 0);
    return Utf8ToDataText(lastError_);
}

Variant TdmReportCounter::UpdateStatus1(Args& args) {
    ExpectArgs("UpdateStatus1", args, 3);
    return Raising("UpdateStatus1", "record the job's run", [&] {
        std::string jobNo = DataTextToUtf8(args[0], "the job number");
        std::string messages = OptionalDataTextToUtf8(args[1], "the messages");
        if (args[2].type() != VarType::Date && args[2].type() != VarType::Double)
            throw EArgumentError(std::string("the moment must be a date, not ") + args[2].typeName());
        if (bound_ && !bound_->Administrator) OwnJob(jobNo);
        if (!jobs_.AddStatus(jobNo, messages, args[2].toDate())) throw EArgumentError("there is no job " + jobNo);
        return Variant();
    });
}

Variant TdmReportCounter::GetRecords(Args& args) {
    if (args.empty() || args.size() > 3)
        throw EOleError("AS_GetRecords takes 1 to 3 arguments, " + std::to_string(args.size()) + " given");
    return Raising("AS_GetRecords", "read the schemes", [&] {
        std::string provider = DataTextToUtf8(args[0], "the provider name");
        if (provider != SchemeProviderName) throw EArgumentError("there is no provider " + provider);
        const bool paged = args.size() >= 2;
        int64_t count = 0;
        if (paged) {
            if (!args[1].isNumeric())
                throw EArgumentError(std::string("the count must be a number, not ") + args[1].typeName());
            count = args[1].toInt64();
        }
        const bool resume = args.size() == 3 && FlagArg(args[2], "the resume flag");
        std::vector<Variant> rows;
        bool more = false;
        auto add = [&](const TScheme& s) {
            rows.push_back(
                DataTextArray({s.Key.Name, s.Key.User, s.CreateDate, s.Key.Program, s.Properties, s.Values}));
        };
        if (!paged) {
            if (providerLoaded_)
                for (const TScheme& s : schemes_.Load(providerUser_, providerProgram_)) add(s);
        } else if (providerLoaded_ && (!resume || providerMore_)) {
            if (!resume) providerAfter_.clear();
            const size_t maxRows =
                count > 0 ? std::min<size_t>(static_cast<size_t>(count), MaxPacketRows) : MaxPacketRows;
            TSchemePacket packet =
                schemes_.LoadPacket(providerUser_, providerProgram_, providerAfter_, maxRows, MaxPacketBytes);
            for (const TScheme& s : packet.Schemes) add(s);
            if (!packet.Schemes.empty()) providerAfter_ = packet.Schemes.back().Key.Name;
            more = providerMore_ = packet.More;
        }
        Variant packet = Variant::Array(0, 3);
        packet[0] = DataTextArray(std::vector<std::string>(std::begin(SchemeFields), std::end(SchemeFields)));
        packet[1] = rows.empty() ? Variant::Array(0, -1) : Variant::ArrayOf(std::move(rows));
        packet[2] = DataTextArray(std::vector<std::string>(std::begin(SchemeFieldKinds), std::end(SchemeFieldKinds)));
        packet[3] = Variant(more);
        return packet;
    });
}

namespace {

AutoClassRegistrar registrar(ReportCounterClassName, [] {
    try {
        return std::static_pointer_cast<AutoObject>(std::make_shared<TdmReportCounter>(OpenCompanyDb()));
    } catch (const EDbError& e) {
        ServerLog(std::string(ReportCounterClassName) + ": " + e.what());
        throw EOleError(std::string(ReportCounterClassName) + ": " + DbFailureText(e.Failure()));
    }
});

}  // namespace

}  // namespace kw
