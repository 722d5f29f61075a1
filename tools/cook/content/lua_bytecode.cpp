#include "cook/content/lua_bytecode.h"

#include <lua.hpp>

#include "base/byte_reader.h"
#include "base/errors.h"
#include "cook/cook_error.h"

namespace Lightfoot::Cook {
namespace {

/// The interpreter dumps the keys of a constant table in the order of its hash, which differs from run to run. This
/// walks a dump and sorts them where they lie.
class TableKeySorter {
public:
    explicit TableKeySorter(Bytes& dump) : dump(dump), reader(dump) {}

    void SortAll() {
        reader.Skip(kSignatureSize);
        SkipNumbers(1);             // Flags.
        reader.Skip(ReadNumber());  // The chunk's name.
        while (const size_t size = ReadNumber()) {
            const size_t end = reader.GetPosition() + size;
            WalkFunction();
            Require(reader.GetPosition() <= end, "the interpreter's bytecode has an unknown form");
            reader.Seek(end);
        }
        Require(!reader.IsFailed(), "the interpreter's bytecode has an unknown form");
    }

private:
    static constexpr size_t kSignatureSize = 4;
    static constexpr size_t kInstructionSize = 4;
    static constexpr size_t kUpvalueSize = 2;
    /// The kind of a string is this plus its length, among a function's constants as in a table.
    static constexpr size_t kStringKind = 5;
    static constexpr size_t kTableKind = 1;
    /// How many numbers follow each kind below that of strings.
    static constexpr size_t kNumbersInConstant[kStringKind] = {0, 0, 2, 2, 4};
    static constexpr size_t kNumbersInTableValue[kStringKind] = {0, 0, 0, 1, 2};

    /// Seven bits a byte, lowest first; the top bit says that more follow.
    size_t ReadNumber() {
        constexpr int kBitsPerByte = 7;
        constexpr uint8_t kMore = 1 << kBitsPerByte;
        size_t number = 0;
        uint8_t byte = kMore;
        for (int shift = 0; byte >= kMore; shift += kBitsPerByte) {
            byte = reader.Read<uint8_t>();
            number |= static_cast<size_t>(byte % kMore) << shift;
        }
        return number;
    }

    void SkipNumbers(size_t count) {
        for (size_t index = 0; index < count; ++index) {
            ReadNumber();
        }
    }

    /// Returns its kind.
    size_t SkipValue(std::span<const size_t> numbersByKind) {
        const size_t kind = ReadNumber();
        if (kind >= kStringKind) {
            reader.Skip(kind - kStringKind);
        } else {
            SkipNumbers(numbersByKind[kind]);
        }
        return kind;
    }

    void WalkFunction() {
        reader.Skip(3);  // Flags, parameters and frame size.
        const size_t upvalueCount = reader.Read<uint8_t>();
        const size_t constantCount = ReadNumber();
        SkipNumbers(1);  // The count of numeric constants.
        const size_t instructionCount = ReadNumber();
        if (const size_t debugSize = ReadNumber(); debugSize > 0) {
            SkipNumbers(2);  // The range of lines.
        }
        reader.Skip(instructionCount * kInstructionSize + upvalueCount * kUpvalueSize);
        for (size_t index = 0; index < constantCount; ++index) {
            if (SkipValue(kNumbersInConstant) == kTableKind) {
                SortTable();
            }
        }
    }

    void SortTable() {
        const size_t arrayCount = ReadNumber();
        std::vector<std::string> pairs(ReadNumber());
        for (size_t index = 0; index < arrayCount; ++index) {
            SkipValue(kNumbersInTableValue);
        }
        uint8_t* place = dump.data() + reader.GetPosition();
        for (std::string& pair : pairs) {
            const size_t start = reader.GetPosition();
            SkipValue(kNumbersInTableValue);
            SkipValue(kNumbersInTableValue);
            pair = AsText(dump).substr(start, reader.GetPosition() - start);
        }
        std::ranges::sort(pairs);
        for (const std::string& pair : pairs) {
            place = std::ranges::copy(AsBytes(pair), place).out;
        }
    }

    Bytes& dump;
    ByteReader reader;
};

int AppendToDump(lua_State*, const void* piece, size_t size, void* target) {
    const auto* first = static_cast<const uint8_t*>(piece);
    Bytes& dump = *static_cast<Bytes*>(target);
    dump.insert(dump.end(), first, first + size);
    return 0;
}

}  // namespace

Bytes CompileLua(const std::string& path, ByteSpan source) {
    const std::unique_ptr<lua_State, decltype(&lua_close)> lua(luaL_newstate(), lua_close);
    if (luaL_loadbufferx(lua.get(), AsText(source).data(), source.size(), ("@" + path).c_str(), "t") != 0) {
        throw CookError(path, {}, lua_tostring(lua.get(), -1));
    }
    Bytes dump;
    lua_dump(lua.get(), AppendToDump, &dump);
    TableKeySorter(dump).SortAll();
    return dump;
}

}  // namespace Lightfoot::Cook
