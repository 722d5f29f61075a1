#include "cook/rgui/rgui_record_writer.h"

#include <climits>

#include "base/format.h"
#include "base/strings.h"
#include "cook/content/content_build.h"
#include "cook/rgui/rgui_template_compiler.h"
#include "engine/scene/layers.h"
#include "engine/text/text_settings.h"

namespace Lightfoot::Cook {
namespace {

const FieldValue kMissing;

/// Font settings as a source gives them, with the font by its name.
struct FontSource {
    FontItem& item;
    std::string name;
};

template <class Enum>
void EnumInByte(FieldArchive& archive, std::string_view name, uint8_t& stored) {
    auto value = static_cast<Enum>(stored);
    archive.Value(name, value);
    stored = static_cast<uint8_t>(value);
}

void Fields(FieldArchive& archive, FontSource& font) {
    archive.Value("name", font.name);
    archive.Value("fontSize", font.item.fontSize);
    EnumInByte<FontStyle>(archive, "fontStyle", font.item.fontStyle);
    archive.Value("bestFit", font.item.bestFit);
    archive.Value("minSize", font.item.minSize);
    archive.Value("maxSize", font.item.maxSize);
    EnumInByte<TextAnchor>(archive, "alignment", font.item.alignment);
    archive.Value("alignByGeometry", font.item.alignByGeometry);
    archive.Value("richText", font.item.richText);
    EnumInByte<HorizontalWrapMode>(archive, "horizontalOverflow", font.item.horizontalOverflow);
    EnumInByte<VerticalWrapMode>(archive, "verticalOverflow", font.item.verticalOverflow);
    archive.Value("lineSpacing", font.item.lineSpacing);
}

std::string_view WithoutPart(std::string_view path) {
    return path.substr(0, path.find('#'));
}

}  // namespace

RGUIRecordWriter::RGUIRecordWriter(RGUIFileWriter& file, const RGUITemplateSource& source, ComType comType,
                                   const FieldValue& component, std::string field)
    : file(file), source(source), comType(comType) {
    levels.push_back({.container = {component, std::move(field)}, .membersRead = {"class", "enabled"}});
}

Bytes RGUIRecordWriter::Finish() {
    EndRecord();
    writer.PatchLength(length);
    return writer.TakeBytes();
}

void RGUIRecordWriter::Fail(const std::string& field, const std::string& cause) const {
    throw CookError(source.path, field, cause);
}

RGUIRecordWriter::Member RGUIRecordWriter::Peek(std::string_view name) {
    Level& level = levels.back();
    const auto& [container, field] = level.container;
    if (level.isArray) {
        const auto* elements = container.As<FieldValue::Array>();
        const bool isGiven = elements && level.elementsRead < elements->size();
        return {isGiven ? (*elements)[level.elementsRead] : kMissing, FieldPath(field, level.elementsRead)};
    }
    level.membersRead.emplace(name);
    const FieldValue* value = container.Find(name);
    return {value ? *value : kMissing, FieldPath(field, name)};
}

RGUIRecordWriter::Member RGUIRecordWriter::Next(std::string_view name) {
    Member member = Peek(name);
    ++levels.back().elementsRead;
    return member;
}

size_t RGUIRecordWriter::CountElements(const Member& member) const {
    const auto* elements = member.value.As<FieldValue::Array>();
    if (!elements && !member.value.IsNull()) {
        Fail(member.field, "must be an array");
    }
    return elements ? elements->size() : 0;
}

size_t RGUIRecordWriter::Count(std::string_view name, StoredWidth width, size_t factor, Rounding) {
    const Member member = Peek(name);
    const size_t count = CountElements(member);
    const auto stored = static_cast<int64_t>(count * factor);
    RequireFit(stored, width, member.field);
    WriteWhole(stored, width);
    return count;
}

void RGUIRecordWriter::BeginArray(std::string_view name) {
    levels.push_back({.container = Next(name), .isArray = true});
}

void RGUIRecordWriter::EndArray() {
    const Level& level = levels.back();
    if (CountElements(level.container) > level.elementsRead) {
        Fail(level.container.field, "has too many elements");
    }
    levels.pop_back();
}

void RGUIRecordWriter::BeginRecord(std::string_view name) {
    const Member member = Next(name);
    if (!member.value.IsNull() && !member.value.As<FieldValue::Record>()) {
        Fail(member.field, "must be an object");
    }
    levels.push_back({.container = member});
}

void RGUIRecordWriter::EndRecord() {
    const Level& level = levels.back();
    if (const auto* members = level.container.value.As<FieldValue::Record>()) {
        for (const NamedField& member : *members) {
            if (!level.membersRead.contains(member.name)) {
                Fail(FieldPath(level.container.field, member.name), "is not a field here");
            }
        }
    }
    levels.pop_back();
}

template <class T>
T RGUIRecordWriter::ReadAs(const Member& member) const {
    T value{};
    Read(member.value, member.field, value);
    return value;
}

void RGUIRecordWriter::Bits(NamedBits bits, StoredWidth width) {
    int64_t stored = 0;
    int position = 0;
    for (const auto& [name, value] : bits) {
        const Member member = Next(name);
        Read(member.value, member.field, *value);
        stored |= int64_t{*value} << position++;
    }
    WriteWhole(stored, width);
}

void RGUIRecordWriter::Flag(std::string_view name, bool& value) {
    const Member member = Next(name);
    Read(member.value, member.field, value);
    writer.Write<bool>(value);
}

void RGUIRecordWriter::Floats(std::string_view name, std::span<float> values) {
    const Member member = Next(name);
    if (values.size() == 1) {
        Read(member.value, member.field, values.front());
    } else if (!member.value.IsNull()) {
        const auto numbers = ReadAs<std::vector<float>>(member);
        if (numbers.size() != values.size()) {
            Fail(member.field, Format("must be {0} numbers", values.size()));
        }
        std::ranges::copy(numbers, values.begin());
    }
    writer.WriteArray(values);
}

void RGUIRecordWriter::Colour(std::string_view name, Color& value) {
    const Member member = Next(name);
    Read(member.value, member.field, value);
    writer.Write<Color>(value);
}

void RGUIRecordWriter::Integer(std::string_view name, int64_t& value, StoredWidth width, Meaning meaning,
                               const EnumInfo* names) {
    const Member member = Next(name);
    if (const RGUISectionUse* use = FindSectionUse(comType, name)) {
        value = file.GetSectionWriter(*use).Add(member.value, member.field, *this);
        RequireFit(value, width, member.field);
    } else if (!member.value.IsNull()) {
        value = ToWhole(member, meaning, names);
        // The empty text is -1 in any width.
        RequireFit(meaning == Meaning::String ? std::max<int64_t>(value, 0) : value, width, member.field);
    }
    WriteWhole(value, width);
}

int64_t RGUIRecordWriter::ToWhole(const Member& member, Meaning meaning, const EnumInfo* names) const {
    switch (meaning) {
        case Meaning::String: {
            const auto text = ReadAs<std::string>(member);
            return text.empty() ? -1 : file.AddText(text);
        }
        case Meaning::Link:
            return ToLinkId(member.value, member.field);
        case Meaning::Guid:
            return ToGuidId(member.value, member.field);
        case Meaning::LayerMask:
            return ToLayerMask(member);
        default:
            return names && member.value.As<std::string>() ? ToEnumValue(member, *names) : ReadAs<int64_t>(member);
    }
}

int64_t RGUIRecordWriter::ToEnumValue(const Member& member, const EnumInfo& names) const {
    const std::optional<int64_t> value = names.Parse(*member.value.As<std::string>());
    if (!value) {
        Fail(member.field, Format("is no value of {0}", names.GetName()));
    }
    return *value;
}

int RGUIRecordWriter::ToLinkId(const FieldValue& value, const std::string& field) const {
    const auto* reference = value.As<ObjectReference>();
    const std::string path = reference ? reference->path : ReadAs<std::string>({value, field});
    const auto found = source.linkIds.find(WithoutPart(path));
    if (found == source.linkIds.end()) {
        Fail(field, Format("the template has no node \"{0}\"", path));
    }
    return found->second;
}

int32_t RGUIRecordWriter::ToGuidId(const FieldValue& value, const std::string& field) const {
    const auto* reference = value.As<AssetReference>();
    const std::string path = reference ? reference->asset : ReadAs<std::string>({value, field});
    if (!file.build.sources.Contains(WithoutPart(path))) {
        Fail(field, Format("there is no source file {0}", path));
    }
    return file.build.GetGuidId(ToTemplateAssetPath(path));
}

int32_t RGUIRecordWriter::ToLayerMask(const Member& member) const {
    if (!member.value.As<FieldValue::Array>()) {
        return ReadAs<int32_t>(member);
    }
    int32_t mask = 0;
    for (const std::string& name : ReadAs<std::vector<std::string>>(member)) {
        if (Layers::NameToLayer(name) == Layers::kUnknown) {
            Fail(member.field, Format("there is no layer {0}", name));
        }
        mask |= Layers::GetMask({name});
    }
    return mask;
}

template <class T>
void RGUIRecordWriter::ReadPoolValue(const Member& member, T& value) const {
    Read(member.value, member.field, value);
}

void RGUIRecordWriter::ReadPoolValue(const Member& member, FontItem& font) const {
    FontSource given{font, {}};
    Read(member.value, member.field, given);
    if (!given.name.empty()) {
        font.fontId = file.AddName(given.name);
    }
}

void RGUIRecordWriter::PoolEntry(std::string_view name, PoolValue value, StoredWidth width) {
    const Member member = Next(name);
    const auto addToPool = [&](auto* target) {
        ReadPoolValue(member, *target);
        return file.Add(*target);
    };
    const int32_t index = std::visit(addToPool, value);
    RequireFit(index, width, member.field);
    WriteWhole(index, width);
}

void RGUIRecordWriter::RequireFit(int64_t value, StoredWidth width, const std::string& field) const {
    if (width.size == sizeof(int64_t)) {
        return;
    }
    const int64_t range = int64_t{1} << (width.size * CHAR_BIT);
    const int64_t lowest = width.isSigned ? -range / 2 : 0;
    if (value < lowest || value >= lowest + range) {
        Fail(field, "is out of range");
    }
}

void RGUIRecordWriter::WriteWhole(int64_t value, StoredWidth width) {
    const auto bytes = std::bit_cast<std::array<uint8_t, sizeof(value)>>(value);
    writer.WriteBytes(ByteSpan(bytes).first(width.size));
}

}  // namespace Lightfoot::Cook
