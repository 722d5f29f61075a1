#include "cook/rgui/particle_sections.h"

#include "client/particles/mesh/mesh_particle_modules.h"
#include "client/particles/multi/mul_particle_setting.h"
#include "client/particles/system/particle_system_keys.h"
#include "cook/rgui/module_section_writer.h"

namespace Lightfoot::Cook {
namespace {

struct SubEmitterSource {
    SubEmitterType type = SubEmitterType::Birth;
    SubEmitterProperties properties = SubEmitterProperties::InheritNothing;
    float probability = 1;
};

void Fields(FieldArchive& archive, SubEmitterSource& source) {
    archive.Value("type", source.type);
    archive.Value("properties", source.properties);
    archive.Value("probability", source.probability);
}

/// The keys of one module of a new particle system.
struct FreshSystemKeys {
    explicit FreshSystemKeys(uint8_t type) { ListKeys(keys, RGUIParticleSystemCore::StructType{type}, target); }

    ParticleSettings settings;
    ParticleLook look;
    ParticleSystemTarget target{settings, look};
    KeyList keys;
};

class ParticleSystemWriter final : public ModuleSectionWriter {
public:
    ParticleSystemWriter() : ModuleSectionWriter(EnumInfoOf<StructType>(), kModuleCount) {}

    void Write(ByteWriter& section) const override {
        WriteRecords(section);
        section.Write<int32_t>(subEmitterCount);
        section.WriteBytes(subEmitters.GetBytes());
    }

private:
    using StructType = RGUIParticleSystemCore::StructType;
    static constexpr int kModuleCount = ToUnderlying(StructType::RendererModule) + 1;

    void Prepare(FieldValue& settings) override {
        if (!std::exchange(hasDefaultRecord, true)) {
            AddDefaultRecord();
        }
        // Without these two, a pooled system would keep the seed and the hidden renderer that its reset left.
        settings["MainModule"];
        settings["RendererModule"];
    }

    void AddDefaultRecord() {
        ModuleRecord defaults;
        for (uint8_t type = 0; type < kModuleCount; ++type) {
            defaults.moduleIndexs.push_back(AddStruct(type, EncodeAll(FreshSystemKeys(type).keys)));
        }
        AddRecord(defaults);
    }

    Pairs CookModule(uint8_t type, const Member& module) override {
        FreshSystemKeys fresh(type);
        if (StructType{type} == StructType::SubEmittersModule) {
            return CookSubEmitters(module);
        }
        FieldValue members = module.value;
        const FieldValue* bursts = members.Find("burstIndex");
        if (bursts && !members.Find("burstCount")) {
            const size_t count = GetElements({*bursts, FieldPath(module.field, "burstIndex")}).size();
            members["burstCount"] = static_cast<int64_t>(count);
        }
        return CookKeys(fresh.keys, {members, module.field});
    }

    Pairs CookSubEmitters(const Member& module) {
        const std::vector<Member> elements = GetElements(module);
        if (elements.size() > UINT8_MAX) {
            component->Fail(module.field, "has too many elements");
        }
        const Pairs pairs{{0, component->file.Add(subEmitterCount)},
                          {1, component->file.Add(static_cast<uint8_t>(elements.size()))}};
        for (const Member& element : elements) {
            FieldValue members = element.value;
            const int linkId = component->ToLinkId(members.Take("system"), FieldPath(element.field, "system"));
            SubEmitterSource source;
            component->Read(members, element.field, source);
            subEmitters.Write<float>(source.probability);
            subEmitters.Write<SubEmitterProperties>(source.properties);
            subEmitters.Write<int16_t>(static_cast<int16_t>(linkId));
            subEmitters.Write<SubEmitterType>(source.type);
            ++subEmitterCount;
        }
        return pairs;
    }

    bool hasDefaultRecord = false;
    ByteWriter subEmitters;
    int32_t subEmitterCount = 0;
};

class MeshParticleWriter final : public ModuleSectionWriter {
public:
    MeshParticleWriter() : ModuleSectionWriter(EnumInfoOf<StructType>(), ToUnderlying(StructType::Max)) {}

    void Write(ByteWriter& section) const override { WriteRecords(section); }

private:
    using StructType = RGUIMeshParticleRendererCore::StructType;

    Pairs CookModule(uint8_t type, const Member& module) override {
        MeshParticleSetting setting;
        KeyList keys;
        ListKeys(keys, StructType{type}, setting);
        return CookKeys(keys, module);
    }
};

class MulParticleWriter final : public ModuleSectionWriter {
public:
    MulParticleWriter() : ModuleSectionWriter(EnumInfoOf<StructType>(), ToUnderlying(StructType::Max)) {}

    void Write(ByteWriter& section) const override {
        boxes.WriteTo(section);
        colorValues.WriteTo(section);
        curveValues.WriteTo(section);
        WriteRecords(section);
    }

private:
    using StructType = RGUIMulParticleRendererCore::StructType;

    /// The client enables every module that this section stores.
    void Prepare(FieldValue& settings) override {
        if (auto* modules = settings.As<FieldValue::Record>()) {
            std::erase_if(*modules, [](const NamedField& module) {
                const FieldValue* enabled = module.value.Find("enabled");
                return enabled && enabled->As<bool>() && !*enabled->As<bool>();
            });
        }
    }

    Pairs CookModule(uint8_t type, const Member& module) override {
        MulParticleSetting setting;
        KeyList keys;
        ListKeys(keys, StructType{type}, setting);
        switch (StructType{type}) {
            case StructType::MulBurstsModule:
                return CookBursts(keys, module);
            case StructType::TrailModule:
                return CookTrails(module);
            default:
                return CookKeys(keys, module);
        }
    }

    Pairs CookBursts(KeyList& keys, const Member& module) {
        constexpr KeyValueItem kCreateData{};
        Pairs pairs;
        for (const Member& burst : GetElements(module)) {
            pairs.push_back(kCreateData);
            std::ranges::copy(CookKeys(keys, burst), std::back_inserter(pairs));
        }
        return pairs;
    }

    Pairs CookTrails(const Member& module) const {
        const std::vector<Member> trails = GetElements(module);
        Pairs pairs{{.index = CountOf(trails)}};
        for (const Member& trail : trails) {
            pairs.push_back({.index = component->ToLinkId(trail.value, trail.field)});
        }
        return pairs;
    }
};

}  // namespace

std::unique_ptr<IRGUISectionWriter> CreateParticleSystemWriter() {
    return std::make_unique<ParticleSystemWriter>();
}

std::unique_ptr<IRGUISectionWriter> CreateMeshParticleWriter() {
    return std::make_unique<MeshParticleWriter>();
}

std::unique_ptr<IRGUISectionWriter> CreateMulParticleWriter() {
    return std::make_unique<MulParticleWriter>();
}

}  // namespace Lightfoot::Cook
