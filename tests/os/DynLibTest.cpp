/*
 * Loads the test library named by KWT_OS_TESTLIB through DynLib and calls an export by name. Also
 * checks loader error texts for missing exports and libraries, the hand-over of a loaded library
 * by move, and module file names reported for addresses in the library and in the test executable.
 */
#include "platform/os/DynLib.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kw {
namespace {

const std::string TestLib = KWT_OS_TESTLIB;

TEST(DynLibTest, LoadsALibraryAndCallsAnExportByName) {
    DynLib lib(TestLib);
    ASSERT_TRUE(lib.IsLoaded()) << lib.ErrorText();
    auto twice = lib.Function<int(int)>("KwtTwice");
    ASSERT_NE(twice, nullptr) << lib.ErrorText();
    EXPECT_EQ(twice(21), 42);
}

// ErrorText holds the loader's message, which names the missing symbol or file. An unloaded DynLib
// returns null for any export.
TEST(DynLibTest, MissingExportAndLibraryAnswerWithTheLoadersMessage) {
    DynLib lib(TestLib);
    ASSERT_TRUE(lib.IsLoaded());
    EXPECT_EQ(lib.Export("NoSuchExport"), nullptr);
    EXPECT_NE(lib.ErrorText().find("NoSuchExport"), std::string::npos) << lib.ErrorText();

    DynLib missing;
    EXPECT_FALSE(missing.Load("/nonexistent/libNothing.so"));
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_NE(missing.ErrorText().find("libNothing.so"), std::string::npos) << missing.ErrorText();
    EXPECT_EQ(missing.Export("KwtTwice"), nullptr);
}

// After a move, the source reports not loaded. Move assignment also keeps the library callable.
TEST(DynLibTest, MovingHandsOverTheLibrary) {
    DynLib first(TestLib);
    DynLib second(std::move(first));
    EXPECT_FALSE(first.IsLoaded());
    ASSERT_TRUE(second.IsLoaded());
    DynLib third;
    third = std::move(second);
    EXPECT_EQ(third.Function<int(int)>("KwtTwice")(4), 8);
}

// ModuleFileName maps an address to the canonical path of the module holding it. A static variable
// maps to the executable, and null gives "".
TEST(DynLibTest, ModuleFileNamesOfTheLibraryAndTheExecutable) {
    DynLib lib(TestLib);
    auto ownName = lib.Function<const char*()>("KwtOwnModuleName");
    ASSERT_NE(ownName, nullptr);
    const auto expected = std::filesystem::canonical(TestLib).string();
    EXPECT_EQ(ownName(), expected);
    EXPECT_EQ(ModuleFileName(lib.Export("KwtTwice")), expected);

    const std::string exe = ExecutableFileName();
    EXPECT_EQ(std::filesystem::path(exe).filename(), "test_os");
    static int insideExecutable = 0;
    EXPECT_EQ(ModuleFileName(&insideExecutable), exe);
    EXPECT_EQ(ModuleFileName(nullptr), "");
}

}  // namespace
}  // namespace kw
