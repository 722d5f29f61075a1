/*
 * Opens the native Lua libraries in a script state and tests them through Lua code. Most of it
 * concerns struct: a table of formats is packed and unpacked both ways, and a list of malformed
 * calls must each be refused with an argument error.
 */
#include "script/libraries.h"

#include <gmock/gmock.h>

#include "tests/support/script_test.h"

namespace Lightfoot {
namespace {

class LibrariesTest : public ScriptTest {
protected:
    LibrariesTest() { state->OpenLibrary("struct", OpenStructLibrary); }
};

TEST_F(LibrariesTest, TheOutsideLibrariesWork) {
    state->OpenLibrary("bit", OpenBitLibrary);
    state->OpenLibrary("cjson", OpenJsonLibrary);
    state->OpenLibrary("cjson.safe", OpenSafeJsonLibrary);
    state->PreloadLibrary("mime.core", OpenMimeLibrary);

    Run(R"(assert(bit.band(6, 3) == 2 and require("struct") == struct)
           assert(require("cjson").decode('{"a":[1,2]}').a[2] == 2 and require("cjson.safe").decode("{") == nil)
           assert(require("mime.core").b64("abc") == "YWJj")
    )");
}

TEST_F(LibrariesTest, StructPacksAndUnpacksEachFormat) {
    // Each case holds a format, its bytes and then the values. Unpacking also returns the position
    // after the last byte read, which table.remove takes off before the values are compared. With
    // "!4", the int after a one-byte b starts at offset 4, so three zero bytes fill the gap;
    // likewise "!8 b d c3" takes 1 + 7 + 8 + 3 = 19 bytes. A c0 takes its length from the number
    // before it, which is then not returned.
    Run(R"(for _, case in ipairs{
               {"<hH", "\254\255\1\2", -2, 513},
               {">i3I4", "\255\255\254\255\255\255\255", -2, 4294967295},
               {"<bxB", "\128\0\255", -128, 255},
               {">l", "\255\255\255\0\0\0\0\0", -2 ^ 40},
               {"<L", "\0\0\0\0\0\0\0\128", 2 ^ 63},
               {">i10", ("\255"):rep(10), -1},
               {">f<d", "\63\192\0\0\0\0\0\0\0\0\0\192", 1.5, -2},
               {"<!4 b i h", "\1\0\0\0\2\0\0\0\3\0", 1, 2, 3},
               {"s c2 s", "ab\0cd\0", "ab", "cd", ""},
           } do
               local format, bytes = case[1], case[2]
               assert(struct.pack(format, unpack(case, 3)) == bytes, format)
               local results = {struct.unpack(format, bytes)}
               assert(table.remove(results) == #bytes + 1 and #results == #case - 2, format)
               for i, value in ipairs(results) do assert(value == case[i + 2], format) end
           end
           assert(struct.pack("Bc0", 3, "abc") == "\3abc" and struct.unpack("Bc0", "..\3abcd", 3) == "abc")
           assert(struct.size("!8 b d c3") == 19)
    )");
}

TEST_F(LibrariesTest, StructRefusesShortDataAndBadFormats) {
    // Lengths can come from the data itself: '\9ab' promises nine bytes and has two, and '\255'
    // read as a signed b gives a length of -1.
    for (const char* call :
         {"unpack('i', 'abc')", "unpack('s', 'abc')", "unpack('Bc0', '\\9ab')", "unpack('c0', 'a', 1)",
          "unpack('bc0', '\\255')", "unpack('b', 'a', 0)", "unpack('b', 'a', 1e300)", "unpack('!4 b i', '12345')",
          "pack('c3', 'ab')", "pack('i')", "pack('i0', 1)", "pack('!3')", "pack('c99999999999999999999', '')",
          "pack('q')", "size('s')"}) {
        EXPECT_THAT(ErrorOf(std::string("struct.") + call), testing::HasSubstr("bad argument")) << call;
    }
}

}  // namespace
}  // namespace Lightfoot
