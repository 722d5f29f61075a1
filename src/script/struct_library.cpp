/*
 * Gives scripts a global table that turns numbers and strings into packed bytes and back, steered
 * by a format text in argument 1. Packing, unpacking and measuring all walk that text with one
 * reader, which hands out an item at a time. The reader also holds the byte order and alignment in
 * force, so padding and byte places must be asked for before the next item is fetched. Alignment
 * counts from the first byte of the whole string, even when unpacking starts further in.
 */
#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdint>
#include <lua.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "script/libraries.h"
#include "script/script_stack.h"

namespace Lightfoot {
namespace {

constexpr size_t kMaxIntegerSize = 32;
// Bounds both the counts written in a format and the string lengths that are read out of data.
constexpr size_t kMaxCount = 1u << 30;
constexpr size_t kDefaultAlignment = alignof(double);
constexpr size_t kBitsPerByte = 8;

// The order matters: IsNumber takes everything up to Double as a number, so a new kind that is not
// one belongs after it.
enum class ItemKind { Signed, Unsigned, Float, Double, Padding, Chars, Terminated };

struct Item {
    ItemKind kind;
    // Bytes taken in the data. Zero marks a length that the format does not tell: a string up to
    // its zero byte, or, when unpacking, one whose length is the number before it.
    size_t size;

    bool IsNumber() const { return kind <= ItemKind::Double; }
};

/// Walks a format text item by item, and keeps the byte order and alignment that it has chosen so far.
class FormatReader {
public:
    explicit FormatReader(lua_State* lua) : lua(lua), rest(luaL_checkstring(lua, 1)) {}

    // Settings are used up here and hold for all items after them. Empty at the end of the format.
    std::optional<Item> Next() {
        while (!rest.empty()) {
            const char letter = rest.front();
            rest.remove_prefix(1);
            if (!ReadSetting(letter)) {
                return ReadItem(letter);
            }
        }
        return std::nullopt;
    }

    size_t GetPadding(const Item& item, size_t offset) const {
        // Numbers align to the smaller of their size and the alignment. With "!4", an 8-byte
        // number at offset 6 has step 4 and gets (4 - 2) % 4 = 2 bytes; at offset 8 the outer
        // modulo turns 4 into 0.
        const size_t step = item.IsNumber() ? std::min(item.size, alignment) : 1;
        return (step - offset % step) % step;
    }

    /// Where the byte of the given significance lies within a number of `size` bytes.
    size_t GetPlace(size_t significance, size_t size) const {
        return isBigEndian ? size - 1 - significance : significance;
    }

private:
    // Tells a missing count from a written zero, so "c" is one character while "c0" has size 0.
    size_t ReadCount(size_t absent) {
        size_t count = 0;
        const size_t lengthBefore = rest.size();
        for (; !rest.empty() && std::isdigit(static_cast<unsigned char>(rest.front())); rest.remove_prefix(1)) {
            count = count * 10 + (rest.front() - '0');
            // Checked after each digit, so a long row of digits is refused early instead of
            // wrapping round.
            luaL_argcheck(lua, count <= kMaxCount, 1, "size too large");
        }
        return rest.size() == lengthBefore ? absent : count;
    }

    bool ReadSetting(char letter) {
        if (letter == '<' || letter == '>' || letter == '=') {
            isBigEndian = letter == '>';
        } else if (letter == '!') {
            alignment = ReadCount(kDefaultAlignment);
            // This refuses zero too, which keeps GetPadding from dividing by it.
            luaL_argcheck(lua, std::has_single_bit(alignment), 1, "alignment is not a power of 2");
        } else {
            return letter == ' ';
        }
        return true;
    }

    Item ReadItem(char letter) {
        // Small letters come after capitals in ASCII, so "h" is signed and "H" unsigned. The other
        // kinds ignore this value.
        const ItemKind integer = letter >= 'a' ? ItemKind::Signed : ItemKind::Unsigned;
        switch (letter) {
            case 'b':
            case 'B':
                return {integer, sizeof(int8_t)};
            case 'h':
            case 'H':
                return {integer, sizeof(int16_t)};
            case 'l':
            case 'L':
            case 'T':
                return {integer, sizeof(int64_t)};
            case 'i':
            case 'I':
                return {integer, ReadIntegerSize()};
            case 'f':
                return {ItemKind::Float, sizeof(float)};
            case 'd':
                return {ItemKind::Double, sizeof(double)};
            case 'x':
                return {ItemKind::Padding, 1};
            case 'c':
                return {ItemKind::Chars, ReadCount(1)};
            case 's':
                return {ItemKind::Terminated, 0};
            default:
                // luaL_argerror does not return; the empty item below only completes the function.
                luaL_argerror(lua, 1, lua_pushfstring(lua, "invalid format option '%c'", letter));
                return {};
        }
    }

    size_t ReadIntegerSize() {
        const size_t size = ReadCount(sizeof(int32_t));
        luaL_argcheck(lua, size >= 1 && size <= kMaxIntegerSize, 1, "integer size out of limits");
        return size;
    }

    lua_State* lua;
    std::string_view rest;
    bool isBigEndian = false;
    size_t alignment = 1;
};

// The view points into the Lua string, so the argument must stay on the stack while it is used.
// Zero bytes within the text are kept.
std::string_view CheckBytes(lua_State* lua, int argument) {
    size_t size = 0;
    const char* data = luaL_checklstring(lua, argument, &size);
    return {data, size};
}

uint64_t ToBits(ItemKind kind, double number) {
    if (kind == ItemKind::Float) {
        return std::bit_cast<uint32_t>(static_cast<float>(number));
    }
    return kind == ItemKind::Double ? std::bit_cast<uint64_t>(number) : ScriptNumberToInteger(number);
}

double FromBits(const Item& item, uint64_t bits) {
    // For a 2-byte item this is (8 - 2) * 8 = 48. Shifting 0xFFFE up and back down by 48 copies
    // the sign bit along and gives -2. Items of eight bytes or more shift by 0.
    const size_t unusedBits = (sizeof(bits) - std::min(item.size, sizeof(bits))) * kBitsPerByte;
    switch (item.kind) {
        case ItemKind::Float:
            return std::bit_cast<float>(static_cast<uint32_t>(bits));
        case ItemKind::Double:
            return std::bit_cast<double>(bits);
        case ItemKind::Signed:
            return static_cast<double>(static_cast<int64_t>(bits << unusedBits) >> unusedBits);
        default:
            // A double holds integers exactly up to 2^53, so larger ones are rounded.
            return static_cast<double>(bits);
    }
}

void PackNumber(std::string& out, const FormatReader& format, const Item& item, double number) {
    const uint64_t bits = ToBits(item.kind, number);
    const size_t start = out.size();
    // The fill shows only in integers wider than eight bytes, since the loop overwrites the lowest
    // eight. It carries on the sign: -2 as "i16" has 0xff in its upper eight bytes.
    out.append(item.size, number <= -1 ? '\xff' : '\0');
    for (size_t i = 0; i < std::min(item.size, sizeof(bits)); ++i) {
        // For 258 as ">i2", byte 2 goes to place 1 and byte 1 to place 0.
        out[start + format.GetPlace(i, item.size)] = static_cast<char>(bits >> (i * kBitsPerByte));
    }
}

double UnpackNumber(std::string_view data, const FormatReader& format, const Item& item) {
    uint64_t bits = 0;
    for (size_t i = 0; i < std::min(item.size, sizeof(bits)); ++i) {
        // Going through uint8_t keeps a byte above 127 from spreading its sign over the higher
        // bits. Bytes beyond the lowest eight are ignored.
        bits |= uint64_t{static_cast<uint8_t>(data[format.GetPlace(i, item.size)])} << (i * kBitsPerByte);
    }
    return FromBits(item, bits);
}

void PackString(lua_State* lua, std::string& out, const Item& item, int argument) {
    const std::string_view text = CheckBytes(lua, argument);
    luaL_argcheck(lua, text.size() >= item.size, argument, "string too short");
    // Size 0 takes the whole text. Otherwise longer text is cut, so "c2" packs "ab" from "abc".
    out += item.size == 0 ? text : text.substr(0, item.size);
    if (item.kind == ItemKind::Terminated) {
        out += '\0';
    }
}

int Pack(lua_State* lua) {
    FormatReader format(lua);
    std::string out;
    int argument = 2;
    while (const std::optional<Item> item = format.Next()) {
        out.append(format.GetPadding(*item, out.size()), '\0');
        if (item->IsNumber()) {
            PackNumber(out, format, *item, luaL_checknumber(lua, argument++));
        } else if (item->kind == ItemKind::Padding) {
            out += '\0';
        } else {
            PackString(lua, out, *item, argument++);
        }
    }
    lua_pushlstring(lua, out.data(), out.size());
    return 1;
}

/// Takes the number that was unpacked last as the length of the string that follows it.
size_t PopLength(lua_State* lua, int argumentCount) {
    // Comparing with the argument count keeps the call's own arguments from passing as a length
    // when "c0" comes first.
    luaL_argcheck(lua, lua_gettop(lua) > argumentCount && lua_type(lua, -1) == LUA_TNUMBER, 1,
                  "format 'c0' needs a previous size");
    const double length = lua_tonumber(lua, -1);
    luaL_argcheck(lua, length >= 0 && length <= kMaxCount, 2, "data string too short");
    // The length is not a result of its own: "i4c0" gives back just the string and the next
    // position.
    lua_pop(lua, 1);
    return static_cast<size_t>(length);
}

int Unpack(lua_State* lua) {
    FormatReader format(lua);
    const std::string_view data = CheckBytes(lua, 2);
    const double start = luaL_optnumber(lua, 3, 1);
    // One past the end is allowed, so reading can go on from the position returned after the last
    // item.
    luaL_argcheck(lua, start >= 1 && start <= data.size() + 1, 3, "offset out of range");
    const int argumentCount = lua_gettop(lua);

    size_t offset = static_cast<size_t>(start) - 1;
    while (std::optional<Item> item = format.Next()) {
        // One slot for the item and one for the closing position.
        luaL_checkstack(lua, 2, "too many results");
        offset += format.GetPadding(*item, offset);
        if (item->kind == ItemKind::Chars && item->size == 0) {
            item->size = PopLength(lua, argumentCount);
        }
        // Padding may have moved the offset past the end. This must come before substr, which
        // throws for such an offset, and before UnpackNumber, which does not check its bytes.
        luaL_argcheck(lua, offset + item->size <= data.size(), 2, "data string too short");

        const std::string_view rest = data.substr(offset);
        if (item->IsNumber()) {
            lua_pushnumber(lua, UnpackNumber(rest, format, *item));
        } else if (item->kind == ItemKind::Chars) {
            lua_pushlstring(lua, rest.data(), item->size);
        } else if (item->kind == ItemKind::Terminated) {
            const size_t length = rest.find('\0');
            luaL_argcheck(lua, length != std::string_view::npos, 2, "unfinished string in data");
            lua_pushlstring(lua, rest.data(), length);
            // Counts the zero byte too, so that the next item starts behind it.
            item->size = length + 1;
        }
        offset += item->size;
    }
    // Counted from 1, so it can be given as the third argument of the next call.
    lua_pushnumber(lua, static_cast<double>(offset + 1));
    return lua_gettop(lua) - argumentCount;
}

int Size(lua_State* lua) {
    FormatReader format(lua);
    size_t size = 0;
    while (const std::optional<Item> item = format.Next()) {
        luaL_argcheck(lua, item->size != 0, 1, "options 's' and 'c0' have no fixed size");
        // For "!4bi4" this adds 0 + 1, then 3 + 4, which makes 8.
        size += format.GetPadding(*item, size) + item->size;
    }
    lua_pushnumber(lua, static_cast<double>(size));
    return 1;
}

}  // namespace

int OpenStructLibrary(lua_State* lua) {
    // The empty entry ends the list for luaL_register, which leaves the library's table on the
    // stack as the result.
    constexpr luaL_Reg kFunctions[] = {{"pack", Pack}, {"unpack", Unpack}, {"size", Size}, {}};
    luaL_register(lua, "struct", kFunctions);
    return 1;
}

}  // namespace Lightfoot
