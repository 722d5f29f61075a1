/*
 * Cooks the modules of particle systems into pooled entries that refer to each other by index. For
 * each key that a source names, CookKeys lets a Reader put the value into the setting that the key
 * list points at, and an Encoder then puts that setting into its pool and returns the index.
 * AddStruct joins such key and index pairs into a struct, and AddRecord lists the structs of one
 * system's modules. Add must run first, as it sets the `component` through which everything else
 * reads values and reports failures.
 */
#include "cook/rgui/module_section_writer.h"

#include "client/particles/system/particle_system_keys.h"

namespace Lightfoot::Cook {
namespace {

using NumberPool = KeyList::NumberPool;
using Spelling = KeyList::Spelling;
using ValueStruct = RGUIParticleSystemCore::StructType;

constexpr std::string_view kEnabled = "enabled";

bool IsRecord(const FieldValue& value) {
    return value.As<FieldValue::Record>() != nullptr;
}

}  // namespace

/// Gives a key's setting the value that the source has for it.
class ModuleSectionWriter::Reader {
public:
    // Both arguments are kept by reference, so a Reader must not outlive the member that it was
    // made for.
    Reader(const ModuleSectionWriter& writer, const Member& member) : writer(writer), member(member) {}

    template <class T>
    void operator()(T* target) const {
        Read(*target);
    }

    void operator()(KeyList::Number& number) const {
        // A number without a setter cannot take a value from a source, so naming its key fails
        // before anything is read.
        if (!number.set) {
            writer.component->Fail(member.field, "cannot be set");
        }
        // The value is kept in the number as well as handed to the setting, because the Encoder
        // and CookKeys look at `present` afterwards.
        number.present = ReadNumber(number);
        number.set(number.present);
    }

    void operator()(MinMaxCurve* curve) const { ReadStructOrConstant<float>(*curve); }
    void operator()(MinMaxGradient* gradient) const { ReadStructOrConstant<Color>(*gradient); }
    // Each reading appends a burst, and the Encoder writes the last one, so the two must take
    // turns when a source gives several.
    void operator()(std::vector<Burst>* bursts) const { ReadStruct(bursts->emplace_back()); }
    void operator()(ParticleColorArrayValue* colors) const { Read(colors->value); }

    void operator()(ParticleMinMaxCurveValue* curve) const {
        if (IsRecord(member.value)) {
            Read(*curve);
        } else {
            // A bare number fills only the first component and leaves the rest of the value as it
            // was.
            Read(curve->minMaxValue.x);
        }
    }

private:
    template <class T>
    T& Read(T& target) const {
        writer.component->Read(member.value, member.field, target);
        return target;
    }

    template <class T>
    T ReadAs() const {
        T value{};
        return Read(value);
    }

    double ReadNumber(const KeyList::Number& number) const {
        // Flags and links are settled before names and pools, whichever pool they belong to. A
        // flag that is true becomes 1.
        if (number.spelling == Spelling::Flag) {
            return ReadAs<bool>();
        }
        if (number.spelling == Spelling::Link) {
            return writer.component->ToLinkId(member.value, member.field);
        }
        // Text is looked up only for numbers that have names. For others it goes on to the plain
        // reading below.
        if (const auto* name = member.value.As<std::string>(); name && number.names) {
            const std::optional<int64_t> value = number.names->Parse(*name);
            if (!value) {
                writer.component->Fail(member.field, "is not a name of its kind");
            }
            return static_cast<double>(*value);
        }
        // Reading in the pool's own type means that the Encoder's later cast to that type loses
        // nothing. A double holds each of these types exactly.
        switch (number.pool) {
            case NumberPool::Byte:
                return ReadAs<uint8_t>();
            case NumberPool::Short:
                return ReadAs<int16_t>();
            case NumberPool::Float:
                return ReadAs<float>();
            default:
                return ReadAs<int32_t>();
        }
    }

    template <class T>
    void ReadStruct(T& value) const {
        KeyList keys;
        // The listed keys point into `value`, so reading a member through its key fills the struct
        // directly. Members that the source does not name keep what they had.
        ListKeys(keys, value);
        for (const auto& [name, inner] : writer.GetMembers(member)) {
            std::visit(Reader(writer, inner), keys.keys[writer.FindKey(keys, name, inner.field)].target);
        }
    }

    template <class Constant, class T>
    void ReadStructOrConstant(T& value) const {
        if (IsRecord(member.value)) {
            // The value is reset first, so that members the source leaves out have their defaults
            // and not remains of an earlier value.
            ReadStruct(value = {});
        } else {
            // Anything but a record is taken as a constant: a float for a curve, a color for a
            // gradient.
            value = ReadAs<Constant>();
        }
    }

    const ModuleSectionWriter& writer;
    const Member& member;
};

/// Puts a setting's value into its pool, and returns the index.
class ModuleSectionWriter::Encoder {
public:
    explicit Encoder(ModuleSectionWriter& writer) : writer(writer), file(writer.component->file) {}

    template <class T>
    int32_t operator()(T* value) const {
        // The type of the value selects the pool.
        return file.Add(*value);
    }

    int32_t operator()(const KeyList::Number& number) const {
        switch (number.pool) {
            case NumberPool::Byte:
                return file.Add(static_cast<uint8_t>(number.present));
            case NumberPool::Short:
                return file.Add(static_cast<int16_t>(number.present));
            case NumberPool::Int:
                return file.Add(static_cast<int32_t>(number.present));
            case NumberPool::Float:
                return file.Add(static_cast<float>(number.present));
            default:
                // A number without a pool is not stored elsewhere: it stands in the pair itself,
                // where others have an index.
                return ToInt(number.present);
        }
    }

    int32_t operator()(Vector2Int* tiles) const { return file.Add(ToVector2(*tiles)); }
    int32_t operator()(MinMaxCurve* curve) const { return AddValueStruct(ValueStruct::MinMaxCurve, *curve); }
    int32_t operator()(MinMaxGradient* gradient) const {
        return AddValueStruct(ValueStruct::MinMaxGradient, *gradient);
    }

    int32_t operator()(std::vector<Burst>* bursts) const {
        // The last burst is the one that the Reader has just added.
        return AddValueStruct(ValueStruct::Burst, bursts->empty() ? Burst() : bursts->back());
    }

    int32_t operator()(Bounds* box) const {
        ByteWriter entry;
        entry.Write<Vector3>(box->center);
        // The box is stored as its center and size, not its extents.
        entry.Write<Vector3>(box->Size());
        return writer.boxes.Add(entry.GetBytes());
    }

    int32_t operator()(ParticleColorArrayValue* colors) const {
        // The list's count is written as one byte, so more samples would not fit.
        if (colors->value.size() > UINT8_MAX) {
            writer.component->Fail({}, "a gradient has more than 255 samples");
        }
        ByteWriter entry;
        WriteList<uint8_t>(entry, colors->value);
        return writer.colorValues.Add(entry.GetBytes());
    }

    int32_t operator()(ParticleMinMaxCurveValue* curve) const {
        ByteWriter entry;
        entry.Write<ParticleCurveMode>(curve->mode);
        entry.Write<Vector2>(curve->minMaxValue);
        WriteList<int32_t>(entry, curve->curveValueMinMAX);
        return writer.curveValues.Add(entry.GetBytes());
    }

    template <class Count, class T>
    static void WriteList(ByteWriter& entry, const std::vector<T>& values) {
        // The cast does not check the range, so a caller that picks a narrow count must make sure
        // that the size fits.
        entry.Write<Count>(static_cast<Count>(values.size()));
        for (const T& value : values) {
            entry.Write<T>(value);
        }
    }

private:
    template <class T>
    int32_t AddValueStruct(ValueStruct type, T value) const {
        // The keys point into `value`, which is a copy of this call and so lasts until they are
        // encoded. EncodeAll runs before AddStruct, so structs nested in this one get their
        // entries first.
        KeyList keys;
        ListKeys(keys, value);
        return writer.AddStruct(ToUnderlying(type), writer.EncodeAll(keys));
    }

    ModuleSectionWriter& writer;
    RGUIFileWriter& file;
};

int32_t ModuleSectionWriter::Add(const FieldValue& settings, const std::string& field, RGUIRecordWriter& record) {
    // Set before anything else, since the helpers below report through it.
    component = &record;
    FieldValue modules = settings;
    // Called only for its check: settings that are neither a record nor null fail here, before
    // Prepare works on the copy.
    GetMembers({modules, field});
    Prepare(modules);
    ModuleRecord result;
    for (const auto& [name, module] : GetMembers({modules, field})) {
        const int64_t type = structTypes.Parse(name).value_or(-1);
        // A name can be known to `structTypes` and still be no module, when its number is not
        // below `moduleCount`.
        if (type < 0 || type >= moduleCount) {
            record.Fail(module.field, "is not a module");
        }
        bool isEnabled = true;
        FieldValue keys = module.value;
        // `enabled` is no key of the module but a bit in the record, so it is read before the keys
        // are cooked. A module given as null has no such member and counts as enabled.
        if (IsRecord(keys)) {
            record.Read(keys.Take(kEnabled), FieldPath(module.field, kEnabled), isEnabled);
        }
        const auto structType = static_cast<uint8_t>(type);
        // Module type 3 sets the bit of value 8 when enabled. A disabled module sets none, yet its
        // struct is still added to the list. Types must stay below 32 to have a bit.
        result.moduleEnableFlag |= int32_t{isEnabled} << type;
        result.moduleIndexs.push_back(AddStruct(structType, CookModule(structType, {keys, module.field})));
    }
    return AddRecord(result);
}

ModuleSectionWriter::Pairs ModuleSectionWriter::CookKeys(KeyList& keys, const Member& module) {
    Pairs pairs;
    for (const auto& [name, member] : GetMembers(module)) {
        const uint8_t keyId = FindKey(keys, name, member.field);
        KeyList::Target& target = keys.keys[keyId].target;
        const auto* number = std::get_if<KeyList::Number>(&target);
        // The value of such a number sits in the pair. For a flag of this kind, true gives a pair
        // with 1 and false gives no pair at all.
        const bool isBare = number && number->pool == NumberPool::None;
        // These keys take an array and give one pair for each element, all with the same key id:
        // two bursts make two pairs.
        const bool repeats =
            std::holds_alternative<std::vector<Burst>*>(target) || (isBare && number->spelling == Spelling::Link);
        for (const Member& occurrence : repeats ? GetElements(member) : std::vector{member}) {
            // The target holds one value at a time, so each occurrence is encoded before the next
            // is read.
            std::visit(Reader(*this, occurrence), target);
            // A key whose value is not read acts by being there.
            if (!isBare || repeats || number->present != 0) {
                pairs.push_back({keyId, std::visit(Encoder(*this), target)});
            }
        }
    }
    return pairs;
}

ModuleSectionWriter::Pairs ModuleSectionWriter::EncodeAll(const KeyList& keys) {
    Pairs pairs;
    for (const KeyList::Key& key : keys.keys) {
        // Unlike CookKeys, this writes every key, defaults included. The id is the key's position
        // in the list, as in FindKey, so the order of a key list is part of the written format.
        pairs.push_back({static_cast<uint8_t>(pairs.size()), std::visit(Encoder(*this), key.target)});
    }
    return pairs;
}

int32_t ModuleSectionWriter::AddStruct(uint8_t type, const Pairs& pairs) {
    // The count is one byte. Repeated keys count once for each occurrence.
    if (pairs.size() > UINT8_MAX) {
        component->Fail({}, "a module has more than 255 values");
    }
    ByteWriter entry;
    entry.Write<uint8_t>(type);
    entry.Write<uint8_t>(static_cast<uint8_t>(pairs.size()));
    for (const auto& [keyId, index] : pairs) {
        entry.Write<uint8_t>(keyId);
        entry.Write<int32_t>(index);
    }
    return structs.Add(entry.GetBytes());
}

int32_t ModuleSectionWriter::AddRecord(const ModuleRecord& record) {
    ByteWriter entry;
    entry.Write<int32_t>(record.moduleEnableFlag);
    // The modules are listed in the order of the source, whereas the bits of the flag go by type.
    Encoder::WriteList<uint8_t>(entry, record.moduleIndexs);
    return records.Add(entry.GetBytes());
}

std::vector<ModuleSectionWriter::Member> ModuleSectionWriter::GetElements(const Member& array) const {
    // Null is no array and fails here, while GetMembers takes null for an empty record.
    const auto* values = array.value.As<FieldValue::Array>();
    if (!values) {
        component->Fail(array.field, "is not an array");
    }
    std::vector<Member> elements;
    for (const FieldValue& value : *values) {
        // The size before the element is added is its index, which puts the position into failure
        // messages.
        elements.push_back({value, FieldPath(array.field, elements.size())});
    }
    return elements;
}

std::vector<std::pair<std::string_view, ModuleSectionWriter::Member>> ModuleSectionWriter::GetMembers(
    const Member& record) const {
    std::vector<std::pair<std::string_view, Member>> members;
    if (const auto* fields = record.value.As<FieldValue::Record>()) {
        for (const auto& [name, value] : *fields) {
            // The name is a view into the record's own field, so the record must outlive the
            // returned list.
            members.emplace_back(name, Member{value, FieldPath(record.field, name)});
        }
    } else if (!record.value.IsNull()) {
        component->Fail(record.field, "is not a record");
    }
    return members;
}

void ModuleSectionWriter::WriteRecords(ByteWriter& section) const {
    // The structs come before the records that refer to them by index.
    structs.WriteTo(section);
    records.WriteTo(section);
}

uint8_t ModuleSectionWriter::FindKey(const KeyList& keys, std::string_view name, const std::string& field) const {
    const auto key = std::ranges::find(keys.keys, name, &KeyList::Key::name);
    if (key == keys.keys.end()) {
        component->Fail(field, "is unknown");
    }
    return static_cast<uint8_t>(key - keys.keys.begin());
}

}  // namespace Lightfoot::Cook
