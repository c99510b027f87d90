// Fixture of the condition-form tests: a form of class Form created headless
// with the test host object, no registry or settings files (so it keeps
// its designed server address 127.0.0.1 and runs the report counter in this
// process), and a scratch company database.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Variant.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Forms.h"
#include "tests/classlib/HeadlessFixture.h"
#include "tests/forms_base/FakeHost.h"

namespace kw::testing {

template <class Form>
class FormTest : public HeadlessTest {
protected:
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kwt_forms_" + std::to_string(::getpid()));
    std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>();
    Form* form = nullptr;

    void SetUp() override {
        HeadlessTest::SetUp();
        std::filesystem::create_directories(folder);
        ::setenv("KWT_REGISTRY", (folder / "none.reg").c_str(), 1);
        ::setenv("KWT_COMPANY_DB", (folder / "Company.db").c_str(), 1);
        form = CreateForm<Form>(nullptr);
        form->SetModuleFileName("/opt/kwt/KTXR58C.so");
        form->HostObject = Variant(AutoRef(host));
    }
    void TearDown() override {
        if (form) form->Free();
        Application()->ProcessMessages();
        HeadlessTest::TearDown();
        std::filesystem::remove_all(folder);
    }
    // A control of the test's own on the form's first page.
    template <class T>
    T* Place(const char* name, int top = 0) {
        auto* control = new T(form);
        control->SetName(name);
        control->SetParent(form->tsOption1);
        control->SetTop(top);
        return control;
    }
    static Variant ShellParams(int count) {
        std::vector<Variant> items{Variant("DS"), Variant("DEMO"), Variant("KWDEMO"), Variant(0), Variant()};
        items.resize(static_cast<size_t>(count));
        return Variant::ArrayOf(items);
    }
};

}  // namespace kw::testing
