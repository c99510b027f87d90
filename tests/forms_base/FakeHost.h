// A shell host object for form tests: answers the host calls from tables
// the test fills, and counts what it was asked.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Automation.h"
#include "platform/core/CodePage.h"

namespace kw::testing {

class FakeCounter : public DispatchObject {
public:
    std::vector<std::pair<std::string, std::string>> SysInfo{{"Sys001", "1"}, {"Sys002", "/"}, {"KWT002", "Demo Co."}};
    std::vector<Args> CounterCalls;
    Variant CounterAnswer;
    FakeCounter() : DispatchObject("Fake.Counter") {
        AddMethod("GetCounter", [this](Args& args) {
            CounterCalls.push_back(args);
            return CounterAnswer;
        });
        AddMethod("GetSysInfo", [this](Args&) {
            Variant table(VarArray({{0, 1}, {0, static_cast<int>(SysInfo.size()) - 1}}));
            for (int i = 0; i < static_cast<int>(SysInfo.size()); ++i) {
                table.array().at({0, i}) = Variant(SysInfo[i].first);
                table.array().at({1, i}) = Variant(SysInfo[i].second);
            }
            return table;
        });
    }
};

class FakeValidator : public DispatchObject {
public:
    // Answers of CheckValue by table name.
    std::map<std::string, Variant> Records;
    int Calls = 0;
    FakeValidator() : DispatchObject("Fake.Validator") {
        AddProperty("ProductID", nullptr, [](const Variant&) {});
        AddProperty("BaseLimited", nullptr, [](const Variant&) {});
        auto answer = [this](Args& args) {
            RequireArgs("CheckValue", args, 5);
            ++Calls;
            const auto it = Records.find(args[0].toString());
            if (it == Records.end()) return Variant(false);
            args[4] = it->second;
            return Variant(true);
        };
        AddMethod("CheckValue", answer);
        AddMethod("QueryData", answer);
    }
};

// The shell's lookup window: answers every lookup and date picker with
// what the test set, and keeps the arguments it was given.
class FakeLookupWindow : public DispatchObject {
public:
    Variant LookupAnswer;
    std::string PickedDay;
    std::vector<Variant> LookupCalls, PickerCalls;
    FakeLookupWindow() : DispatchObject("Fake.F2Window") {
        AddMethod("F2GetData", [this](Args& args) {
            // The arguments with each object among them kept as its class
            // name (the host object holds this window: keeping the object
            // would make a cycle that is never freed).
            Variant call = args[0];
            if (call.isArray())
                for (int i = call.low(); i <= call.high(); ++i)
                    if (call[i].isDispatch()) call[i] = Variant(call[i].toObject()->className());
            LookupCalls.push_back(call);
            return LookupAnswer;
        });
        AddMethod("ShowInputDay", [this](Args& args) {
            PickerCalls.push_back(args[0]);
            return Variant(PickedDay);
        });
    }
};

class FakeHost : public DispatchObject {
public:
    std::shared_ptr<FakeCounter> Counter = std::make_shared<FakeCounter>();
    std::shared_ptr<FakeValidator> Checker = std::make_shared<FakeValidator>();
    std::shared_ptr<FakeLookupWindow> Window = std::make_shared<FakeLookupWindow>();
    int Product = 1;
    std::vector<Variant> HelpCalls;
    std::function<void()> HelpFault;  // raises what CallHelp fails with
    std::vector<Variant> FileListCalls;
    // What GetFileList answers: by default a stamp that names no server copy.
    std::string FileListRecord = "<Modify>0</Modify><Path></Path>";

    FakeHost() : DispatchObject("Fake.Host") {
        AddMethod("VersionType", [](Args&) { return Variant(9); });
        AddMethod("ProductID", [this](Args&) { return Variant(Product); });
        AddMethod("Com_Counter", [this](Args&) { return Variant(AutoRef(Counter)); });
        AddMethod("Com_Validator", [this](Args&) { return Variant(AutoRef(Checker)); });
        AddMethod("Com_F2Window", [this](Args&) { return Variant(AutoRef(Window)); });
        AddMethod("GetMessage", [](Args& args) {
            // The catalogue text names its code so tests can see which one came.
            return Variant("MSG " + args[0].toString() + ";" + args[1].toString() + " %s");
        });
        AddMethod("CallHelp", [this](Args& args) {
            HelpCalls.push_back(args[0]);
            if (HelpFault) HelpFault();
            return Variant();
        });
        AddMethod("GetFileList", [this](Args& args) {
            FileListCalls.push_back(args[0]);
            return Variant(FileListRecord);
        });
    }
};

}  // namespace kw::testing
