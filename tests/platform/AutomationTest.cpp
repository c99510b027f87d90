/*
 * Tests the automation layer with a Counter class registered under a class name during static
 * initialisation. Objects are created by class name, methods and properties are found by name
 * without regard to case, and by-reference arguments are written back into the caller's argument
 * list. Unknown names or missing arguments raise EOleError naming the culprit. A code-page test
 * checks conversions between UTF-16 and Big5, GBK and CP_US.
 */
#include "platform/core/Automation.h"

#include <gtest/gtest.h>

#include "platform/core/CodePage.h"

using namespace kw;

namespace {

class Counter : public DispatchObject {
public:
    Counter() : DispatchObject("Test.Counter") {
        // Each call adds to the running total_ and answers the new total, so calls accumulate: Add
        // 2 then Add 3 gives 5.
        AddMethod("Add", [this](Args& args) {
            RequireArgs("Add", args, 1);
            total_ += args[0].toInt();
            return Variant(total_);
        });
        // Writes its result into the second argument, as by-reference calls do.
        AddMethod("Split", [this](Args& args) {
            RequireArgs("Split", args, 2);
            const std::string text = args[0].toString();
            // For "head;tail", find gives 4, so args[1] becomes "tail" and the result is "head".
            // Without a ';', npos+1 wraps to 0 and args[1] gets the whole text.
            args[1] = text.substr(text.find(';') + 1);
            return Variant(text.substr(0, text.find(';')));
        });
        AddProperty(
            "Total", [this] { return Variant(total_); }, [this](const Variant& v) { total_ = v.toInt(); });
    }

private:
    int total_ = 0;
};

// A namespace-scope object, so the class is registered before any test creates it.
AutoClassRegistrar registerCounter("Test.Counter", [] { return std::make_shared<Counter>(); });

}  // namespace

TEST(Automation, CreatesByClassNameAndCallsByName) {
    AutoRef counter = CreateOleObject("test.counter");  // class names ignore case
    EXPECT_EQ(CallMethod(counter, "Add", {Variant(2)}).toInt(), 2);
    EXPECT_EQ(CallMethod(counter, "ADD", {Variant(3)}).toInt(), 5);
    counter->PutProperty("Total", Variant(10));
    EXPECT_EQ(counter->GetProperty("total").toInt(), 10);
}

TEST(Automation, ByReferenceArgumentsReachTheCaller) {
    AutoRef counter = CreateOleObject("Test.Counter");
    Args args{Variant("head;tail"), Variant()};
    EXPECT_EQ(counter->Invoke("Split", args).toString(), "head");
    EXPECT_EQ(args[1].toString(), "tail");
}

TEST(Automation, UnknownNamesRaiseNamingThem) {
    AutoRef counter = CreateOleObject("Test.Counter");
    try {
        CallMethod(counter, "Multiply", {});
        FAIL();
    } catch (const EOleError& e) {
        EXPECT_NE(std::string(e.what()).find("Multiply"), std::string::npos);
    }
    EXPECT_THROW(counter->GetProperty("Colour"), EOleError);
    EXPECT_THROW(CallMethod(counter, "Add", {}), EOleError);  // too few arguments
    try {
        CreateOleObject("No.SuchClass");
        FAIL();
    } catch (const EOleError& e) {
        EXPECT_NE(std::string(e.what()).find("No.SuchClass"), std::string::npos);
    }
    // A Variant that holds no object cannot take a call.
    EXPECT_THROW(CallMethod(Variant(5), "Add", {}), EOleError);
}

TEST(Automation, ObjectReferencesTravelInVariants) {
    Variant holder(CreateOleObject("Test.Counter"));
    EXPECT_TRUE(holder.isDispatch());
    EXPECT_EQ(CallMethod(holder, "Add", {Variant(4)}).toInt(), 4);
    Variant copy = holder;  // same object, not a copy of it
    EXPECT_EQ(CallMethod(copy, "Add", {Variant(1)}).toInt(), 5);
    EXPECT_EQ(copy, holder);
}

TEST(CodePage, ConvertsBetweenTheSystemsCodePages) {
    const std::u16string wide = u"條件方案";
    const std::string big5 = WideToMultiByte(wide, CP_BIG5);
    // Four characters of two bytes each in Big5.
    EXPECT_EQ(big5.size(), 8u);
    EXPECT_EQ(MultiByteToWide(big5, CP_BIG5), wide);
    EXPECT_EQ(WideToMultiByte(u"条", CP_US), "?");  // not representable
    std::string out = "untouched";
    EXPECT_FALSE(TryWideToMultiByte(u"条", CP_US, out));
    // The Try form reports failure and leaves out unchanged, while the plain form substitutes '?'.
    EXPECT_EQ(out, "untouched");
    EXPECT_EQ(CodePageOfCharset(136), CP_BIG5);
    EXPECT_EQ(CodePageOfCharset(134), CP_GBK);
    // Charset 0 falls back to the current system code page.
    EXPECT_EQ(CodePageOfCharset(0), SystemCodePage());
    // A truncated double-byte character does not stop the rest.
    EXPECT_EQ(MultiByteToWide(std::string("a\xb0", 2), CP_GBK), u"a?");
}
