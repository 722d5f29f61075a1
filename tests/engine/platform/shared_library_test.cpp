/*
 * Resolves functions from shared libraries found by name, then checks both the pointer handed back
 * and the text that says what went wrong.
 */
#include <gmock/gmock.h>

#include <cstring>

#include "engine/platform/shared_library.h"

namespace Vellum {
namespace {

using testing::HasSubstr;

TEST(SharedLibraryTest, TakesFunctionsOrSaysWhatIsMissing) {
    struct Case {
        const char* library;
        const char* function;
        const char* problem;  ///< Empty when the function is found.
    };
    const Case cases[] = {
        {"libc.so.6", "strlen", ""},
        {"libc.so.6", "no_such_function", "libc.so.6 lacks no_such_function"},
        {"libno-such-library.so.1", "strlen", "libno-such-library.so.1"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.function);
        SharedLibrary library(each.library);
        // Resolve fills this variable in place, and its type gives the signature, so a found
        // function can be called directly. It starts null, which tells a miss from a hit.
        decltype(&std::strlen) function = nullptr;
        library.Resolve(each.function, function);
        if (*each.problem == '\0') {
            ASSERT_NE(function, nullptr);
            EXPECT_EQ(function("four"), 4u);
            EXPECT_EQ(library.GetProblem(), "");
        } else {
            EXPECT_EQ(function, nullptr);
            EXPECT_THAT(library.GetProblem(), HasSubstr(each.problem));
        }
    }
}

TEST(SharedLibraryTest, KeepsTheFirstProblem) {
    SharedLibrary library("libc.so.6");
    decltype(&std::strlen) function = nullptr;
    library.Resolve("first_missing", function);
    // This name exists, so its success must not clear the problem already noted; the failure after
    // it must not replace that problem either.
    library.Resolve("strlen", function);
    library.Resolve("second_missing", function);
    EXPECT_EQ(library.GetProblem(), "libc.so.6 lacks first_missing");
}

}  // namespace
}  // namespace Vellum
