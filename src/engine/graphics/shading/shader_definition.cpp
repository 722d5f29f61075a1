/*
 * Turns a shader's text into a ShaderDefinition, line by line: the first word says what a line
 * sets, and the rest are its values. Pass settings go to whatever `current` points at, so lines
 * ahead of the first sub-shader or pass reach all passes, lines between a SubShader line and its
 * first pass reach the passes of that sub-shader, and lines after a Pass line reach that pass
 * alone. Word parsers return an empty optional for a word that does not fit; Expect turns it into
 * a SyntaxError, which Read catches and stores with the line number.
 */
#include "engine/graphics/shading/shader_definition.h"

#include <stdexcept>

#include "base/format.h"
#include "base/strings.h"

namespace Vellum {
namespace {

// Each keyword needs a bit of the 64-bit variant mask. The two that a pass starts with count too,
// which leaves 62 for the text.
constexpr size_t kMaxKeywords = 64;

using Words = std::span<const std::string_view>;

/// Ends the reading; it never leaves this file.
struct SyntaxError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The word serves only the message; the value has been parsed by the caller.
template <class T>
T Expect(const std::optional<T>& value, std::string_view word) {
    if (!value) {
        throw SyntaxError(Format("'{0}' is not a value that fits here", word));
    }
    return *value;
}

// Both bounds are inclusive. Callers rely on it before they index into the values.
void ExpectCount(Words values, size_t least, size_t most) {
    if (values.size() < least || values.size() > most) {
        throw SyntaxError("wrong number of values");
    }
}

float ReadFloat(std::string_view word) {
    return Expect(ParseFloat(word), word);
}

// Gives an int rather than the enum, so that its instances fit SettingParser and can stand in
// kStateLines. Case is ignored.
template <class Enum>
std::optional<int> ParseName(std::string_view word) {
    for (const EnumInfo::Member& member : EnumInfoOf<Enum>().GetMembers()) {
        if (EqualsIgnoreCase(member.name, word)) {
            return static_cast<int>(member.value);
        }
    }
    return std::nullopt;
}

template <class Enum>
Enum ReadName(std::string_view word) {
    return static_cast<Enum>(Expect(ParseName<Enum>(word), word));
}

std::optional<int> ParseSwitch(std::string_view word) {
    // Unlike the enum names, these must match in case: "on" is refused.
    return word == "On" || word == "Off" ? std::optional<int>(word == "On") : std::nullopt;
}

std::optional<int> ParseByte(std::string_view word) {
    const std::optional<int> value = ParseInt(word);
    // An empty optional compares less than any number, so a word that is not an integer fails the
    // first test. The upper bound keeps the value within the byte that a setting has.
    return value >= 0 && value <= UINT8_MAX ? value : std::nullopt;
}

std::optional<int> ParseColorMask(std::string_view word) {
    // A letter's position is its bit in ColorWriteMask: "RGB" gives 8 + 4 + 2 = 14. A lone "0" is
    // read as no letters, which gives the mask 0.
    constexpr std::string_view kLettersByBit = "ABGR";
    int mask = 0;
    for (char letter : word == "0" ? std::string_view() : word) {
        const size_t bit = kLettersByBit.find(letter);
        if (bit == std::string_view::npos) {
            return std::nullopt;
        }
        mask |= 1 << bit;
    }
    return mask;
}

int ReadQueue(std::string_view word) {
    constexpr std::pair<std::string_view, int> kQueues[] = {{"Background", RenderQueue::kBackground},
                                                            {"Geometry", RenderQueue::kGeometry},
                                                            {"AlphaTest", RenderQueue::kAlphaTest},
                                                            {"Transparent", RenderQueue::kTransparent},
                                                            {"Overlay", RenderQueue::kOverlay}};
    const auto named = std::ranges::find_if(kQueues, [&](const auto& queue) { return word.starts_with(queue.first); });
    // A word that starts with no queue name gets an empty name and base 0, so the whole word is
    // then read as the number: "2450" gives 2450, while "Transparent-100" gives 3000 - 100 = 2900.
    const auto [name, base] = named != std::end(kQueues) ? *named : std::pair<std::string_view, int>();
    const int offset = word == name ? 0 : Expect(ParseInt(word.substr(name.size())), word);
    // Limits the offset rather than the sum, so that a huge offset cannot overflow the addition.
    // The result stays between 0 and 5000: an offset of 2000 on Overlay is cut to 1000.
    return base + Clamp(offset, -base, RenderQueue::kLast - base);
}

using SettingParser = std::optional<int> (*)(std::string_view);

/// A line that sets one setting.
struct StateLine {
    std::string_view word;
    RenderState::Setting setting;
    SettingParser parse;
};

// Lines that take one value for one setting. A new setting of that kind needs only a row here;
// Blend and Offset, which take several values, have their own branches in ReadPassLine.
constexpr StateLine kStateLines[] = {
    {"ZWrite", RenderState::DepthWrite, ParseSwitch},
    {"ZTest", RenderState::DepthTest, ParseName<CompareFunction>},
    {"Cull", RenderState::Cull, ParseName<CullMode>},
    {"ColorMask", RenderState::ColorMask, ParseColorMask},
    {"StencilRef", RenderState::StencilReference, ParseByte},
    {"StencilReadMask", RenderState::StencilReadMask, ParseByte},
    {"StencilWriteMask", RenderState::StencilWriteMask, ParseByte},
    {"StencilComp", RenderState::StencilTest, ParseName<CompareFunction>},
    {"StencilPass", RenderState::StencilPass, ParseName<StencilOp>},
    {"StencilFail", RenderState::StencilFail, ParseName<StencilOp>},
    {"StencilZFail", RenderState::StencilDepthFail, ParseName<StencilOp>},
};

// Good for one Read, which moves the definition out. The lines are views into the text, which must
// outlive the reader, and `current` points into the reader itself, so a copy would still write to
// the old one.
class Reader {
public:
    explicit Reader(std::string_view text) : lines(Split(text, '\n')) {}

    ShaderDefinition Read() {
        try {
            while (lineNumber < CountOf(lines)) {
                // The number is raised before the line is read, so an error thrown from it carries
                // the line's number from 1. ReadCode raises it further, past the lines it
                // consumes.
                ReadLine(lines[lineNumber++]);
            }
            // Runs after the last line, since the name and the code may come anywhere. Its errors
            // therefore carry the last line's number.
            CheckWhole();
        } catch (const SyntaxError& error) {
            // What was read before the error stays in the definition, so the name may still be
            // known.
            definition.error = Format("{0}: {1}", lineNumber, error.what());
        }
        return std::move(definition);
    }

private:
    void ReadLine(std::string_view line) {
        // Owns the characters that the words below view, so the words are good for this line only.
        const std::string spaced = Replace(Trim(line.substr(0, line.find("//"))), "\t", " ");
        const std::vector<std::string_view> words = Split(spaced, ' ', EmptyPieces::Drop);
        if (words.empty()) {
            return;
        }
        const Words values = Words(words).subspan(1);
        // Neither method takes a word it does not know, so two refusals mean that the word is
        // unknown.
        if (!ReadStructure(words.front(), values) && !ReadPassLine(words.front(), values)) {
            throw SyntaxError(Format("unknown word '{0}'", words.front()));
        }
    }

    bool ReadStructure(std::string_view word, Words values) {
        if (word == "Shader") {
            // A quoted name with spaces was split into words, so it is joined again before its
            // quotes go.
            definition.name = Trim(Join(values, " "), "\"");
        } else if (word == "Property") {
            definition.properties.push_back(ReadProperty(values));
        } else if (word == "Queue") {
            definition.renderQueue = ReadQueue(Single(values));
        } else if (word == "SubShader") {
            BeginSubShader(Expect(ParseInt(Single(values)), values.front()));
        } else if (word == "Pass" || word == "Kernel") {
            BeginPass(values, word == "Kernel");
        } else {
            return false;
        }
        return true;
    }

    bool ReadPassLine(std::string_view word, Words values) {
        if (const auto line = std::ranges::find(kStateLines, word, &StateLine::word); line != std::end(kStateLines)) {
            ReadSetting(line->setting, Single(values), line->parse);
        } else if (word == "Blend") {
            ReadBlend(values);
        } else if (word == "Offset") {
            ExpectCount(values, 2, 2);
            current->state.offsetFactor = ReadFloat(values[0]);
            current->state.offsetUnits = ReadFloat(values[1]);
        } else if (word == "Tag") {
            current->tag = Single(values);
        } else if (word == "Keywords") {
            ReadKeywords(values);
        } else if (word == "Code") {
            ReadCode();
        } else {
            return false;
        }
        return true;
    }

    static std::string_view Single(Words values) {
        ExpectCount(values, 1, 1);
        return values.front();
    }

    static ShaderProperty ReadProperty(Words values) {
        ExpectCount(values, 2, SIZE_MAX);
        ShaderProperty property{.id = values[0], .type = ReadName<ShaderPropertyType>(values[1])};
        const Words rest = values.subspan(2);
        if (property.type == ShaderPropertyType::Texture) {
            // A texture may leave out its default; the other types must give theirs.
            property.defaultTexture = rest.empty() ? DefaultTexture::White : ReadName<DefaultTexture>(Single(rest));
        } else if (property.type == ShaderPropertyType::Range) {
            ExpectCount(rest, 3, 3);
            // The order is lowest, highest, default: "Range 0 2 0.5" gives the limits 0 and 2 and
            // the default 0.5.
            property.rangeLimits = {ReadFloat(rest[0]), ReadFloat(rest[1])};
            property.defaultValue.x = ReadFloat(rest[2]);
        } else if (property.type == ShaderPropertyType::Color || property.type == ShaderPropertyType::Vector) {
            ExpectCount(rest, 4, 4);
            property.defaultValue = {ReadFloat(rest[0]), ReadFloat(rest[1]), ReadFloat(rest[2]), ReadFloat(rest[3])};
        } else {
            property.defaultValue.x = ReadFloat(Single(rest));
        }
        return property;
    }

    void BeginSubShader(int lod) {
        definition.subShaders.push_back({.lod = lod});
        // Starts again from the file's pattern, so that settings of the sub-shader before do not
        // carry over.
        subShaderPattern = filePattern;
        current = &subShaderPattern;
    }

    void BeginPass(Words values, bool isKernel) {
        ExpectCount(values, 0, 1);
        // A pass without a SubShader line ahead of it gets a sub-shader of level 0.
        if (definition.subShaders.empty()) {
            BeginSubShader(0);
        }
        // The copy brings along state, bindings, keywords and code from the patterns, so shared
        // code comes ahead of the pass's own. Adding a pass can move the earlier ones in memory,
        // which is why `current` is set anew here.
        current = &definition.subShaders.back().passes.emplace_back(subShaderPattern);
        current->name = values.empty() ? std::string_view() : values.front();
        current->isKernel = isKernel;
    }

    void ReadSetting(RenderState::Setting setting, std::string_view word, SettingParser parse) {
        // The last line for a setting wins. If the pattern has "Cull [_Cull]" and the pass says
        // "Cull Off", an inherited binding left in place would still claim the setting at each
        // draw.
        std::erase_if(current->stateBindings, [&](const RenderStateBinding& old) { return old.setting == setting; });
        if (word.starts_with('[') && word.ends_with(']')) {
            current->stateBindings.push_back({setting, Trim(word, "[]")});
        } else {
            current->state.Set(setting, Expect(parse(word), word));
        }
    }

    void ReadBlend(Words values) {
        // Two values or four; three are refused.
        if (values.size() != 2) {
            ExpectCount(values, 4, 4);
        }
        // With two values these are the same two, so alpha blends like color. With four they are
        // the third and fourth.
        const Words alpha = values.last(2);
        ReadSetting(RenderState::SourceBlend, values[0], ParseName<BlendMode>);
        ReadSetting(RenderState::DestinationBlend, values[1], ParseName<BlendMode>);
        ReadSetting(RenderState::SourceAlphaBlend, alpha[0], ParseName<BlendMode>);
        ReadSetting(RenderState::DestinationAlphaBlend, alpha[1], ParseName<BlendMode>);
    }

    void ReadKeywords(Words values) {
        for (PropertyId keyword : values) {
            // A keyword's position is its bit in the mask, so one that was inherited or repeated
            // must not take a second position.
            if (std::ranges::find(current->keywords, keyword) == current->keywords.end()) {
                current->keywords.push_back(keyword);
            }
        }
        if (current->keywords.size() > kMaxKeywords) {
            throw SyntaxError("too many keywords");
        }
    }

    void ReadCode() {
        // The number already counts the Code line, so as an index it means the line after it.
        const auto first = lines.begin() + lineNumber;
        const auto end =
            std::find_if(first, lines.end(), [](std::string_view line) { return Trim(line) == "EndCode"; });
        if (end == lines.end()) {
            throw SyntaxError("Code has no EndCode");
        }
        current->code.push_back({Join(Words(first, end), "\n"), lineNumber + 1});
        lineNumber += static_cast<int>(end - first) + 1;
    }

    void CheckWhole() const {
        const auto lacksCode = [](const SubShader& subShader) {
            // The code may be inherited, so a pass with no Code line of its own can still pass
            // this check.
            return subShader.passes.empty() ||
                   std::ranges::any_of(subShader.passes, [](const ShaderPass& pass) { return pass.code.empty(); });
        };
        if (definition.name.empty()) {
            throw SyntaxError("the Shader line with the name is missing");
        }
        if (definition.subShaders.empty() || std::ranges::any_of(definition.subShaders, lacksCode)) {
            throw SyntaxError("every sub-shader needs a pass, and every pass needs code");
        }
    }

    std::vector<std::string_view> lines;
    /// Of the line that was read last, from 1.
    int lineNumber = 0;
    ShaderDefinition definition;
    // What passes inherit.
    ShaderPass filePattern;
    ShaderPass subShaderPattern;
    ShaderPass* current = &filePattern;
};

}  // namespace

ShaderDefinition ShaderDefinition::Parse(std::string_view text) {
    return Reader(text).Read();
}

}  // namespace Vellum
