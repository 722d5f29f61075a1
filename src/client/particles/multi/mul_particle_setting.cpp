/*
 * Gives each setting its stored name and works out figures from the settings. A template goes
 * through Fields, which puts the main settings at the top level and each module in a record of its
 * own; a data file goes through ListKeys, which lists the keys of one struct type at a time. Both
 * share the Describe functions and the table in ForEachModule, so a module has to be in that table
 * to be reached by either. MaxParticleCount and GetSheet then work on the filled settings.
 */
#include "client/particles/multi/mul_particle_setting.h"

#include "client/particles/records/key_list.h"
#include "client/particles/sheet_cell.h"
#include "engine/scene/field_archive.h"

// Each Describe serves a template's fields and a data file's keys alike, so its order is part of the file format.

namespace Lightfoot {
namespace {

void Describe(auto& archive, MulParticleSetting& setting) {
    archive.Value("simulationSpace", setting.simulationSpace);
    archive.Value("isLoop", setting.isLoop);
    archive.Value("duration", setting.duration);
    archive.Value("startTime", setting.startTime);
    archive.Value("startDelay", setting.startDelay);
    archive.Value("rateOverTime", setting.rateOverTime);
    archive.Value("lengthScale", setting.lengthScale);
    archive.Value("enableRateOverDistance", setting.enableRateOverDistance);
    archive.Value("rateOverDistance", setting.rateOverDistance);
    archive.Value("rateOverDistanceMaxCount", setting.rateOverDistanceMaxCount);
    archive.Value("renderMode", setting.renderMode);
    archive.Value("gravity", setting.gravity);
    archive.Value("forceInvisiblesUpdate", setting.forceInvisiblesUpdate);
    archive.Value("runTimeBounds", setting.runTimeBounds);
    archive.Value("sortingOrder", setting.sortingOrder);
}

void Describe(auto& archive, MulParticleShape& module) {
    archive.Value("shape", module.shape);
    archive.Value("emitterRadius", module.emitterRadius);
    archive.Value("emitterAngle", module.emitterAngle);
    archive.Value("radiusThickness", module.radiusThickness);
    archive.Value("arc", module.arc);
    archive.Value("shapeMode", module.shapeMode);
    archive.Value("spread", module.spread);
    archive.Value("speed", module.speed);
    archive.Value("length", module.length);
    archive.Value("position", module.position);
    archive.Value("rotation", module.rotation);
    archive.Value("scale", module.scale);
}

void Describe(auto& archive, MulUVAnimation& module) {
    archive.Value("tiles", module.tiles);
    archive.Value("animationType", module.animationType);
    archive.Value("lifeCurve", module.lifeCurve);
    archive.Value("count", module.count);
    archive.Value("cycles", module.cycles);
    archive.Value("enableCurve", module.enableCurve);
}

void Describe(auto& archive, MulUV0ZWAnimation& module) {
    archive.Value("uvZCurve", module.uvZCurve);
    archive.Value("uvWCurve", module.uvWCurve);
}

// Serves both an entry of a template's list and the draft to which a data file's keys are bound.
void Describe(auto& archive, BurstData& burst) {
    archive.Value("isLoop", burst.isLoop);
    archive.Value("interval", burst.interval);
    archive.Value("cyclesCount", burst.cyclesCount);
    archive.Value("emitCount", burst.emitCount);
    archive.Value("delayTime", burst.delayTime);
}

void Describe(auto& archive, StartValue& module) {
    archive.Value("minMaxCurveValue", module.minMaxCurveValue);
}

void Describe(auto& archive, AxisValues& axes) {
    archive.Value("minMaxCurveValueX", axes.x);
    archive.Value("minMaxCurveValueY", axes.y);
    archive.Value("minMaxCurveValueZ", axes.z);
}

// The axes go straight into the module's own keys, with no nested record.
void Describe(auto& archive, StartRotation& module) {
    Describe(archive, module.angles);
}

void Describe(auto& archive, StartLife& module) {
    archive.Value("minMaxCurveValue", module.minMaxCurveValue);
    archive.Value("maxLife", module.maxLife);
}

void Describe(auto& archive, VelocityOverLifeTime& module) {
    // These have names of their own, because the axis names used by the other modules could not
    // tell the two sets apart.
    archive.Value("linearValueX", module.linear.x);
    archive.Value("linearValueY", module.linear.y);
    archive.Value("linearValueZ", module.linear.z);
    archive.Value("orbitalValueX", module.orbital.x);
    archive.Value("orbitalValueY", module.orbital.y);
    archive.Value("orbitalValueZ", module.orbital.z);
    archive.Value("speedModifierValue", module.speedModifierValue);
}

void Describe(auto& archive, AxesOverLifeTime& module) {
    archive.Value("separateAxes", module.separateAxes);
    Describe(archive, module.axes);
}

void Describe(auto& archive, ColorOverLifeTime& module) {
    archive.Value("gradientValue", module.gradientValue);
}

void Describe(FieldArchive& archive, MulBursts& module) {
    archive.Value("burstDatas", module.burstDatas);
}

/// The first key begins a new entry, to which the others apply.
void Describe(KeyList& keys, MulBursts& module) {
    // The keys are bound to this draft and not to an entry, because entries move when the vector
    // grows. It is shared so that the setters keep it alive after this function returns.
    const auto draft = std::make_shared<BurstData>();
    std::vector<BurstData>& entries = module.burstDatas;
    keys.Action("CreateData", [&entries, draft] { entries.push_back(*draft = {}); });
    Describe(keys, *draft);
    for (KeyList::Key& key : keys.keys) {
        auto& number = std::get<KeyList::Number>(key.target);
        // Each setter first fills the draft, then copies the whole of it over the last entry.
        // CreateData, interval 2, CreateData, emitCount 5 thus gives two entries, of which the
        // second has the default interval. A number before the first CreateData is lost, as that
        // resets the draft.
        number.set = [&entries, draft, setDraft = number.set](double value) {
            setDraft(value);
            if (!entries.empty()) {
                entries.back() = *draft;
            }
        };
    }
}

// Tells modules with a switch from those without, for which a mention of `enable` would not
// compile.
template <class Module>
concept Switchable = requires(Module module) { module.enable; };

/// Calls `visit` with the struct type, the name and the settings of each module but the main one.
void ForEachModule(MulParticleSetting& setting, auto visit) {
    using Type = RGUIMulParticleRendererCore::StructType;
    visit(Type::ShapeModule, "mulParticleShape", setting.mulParticleShape);
    visit(Type::UVAnimationModule, "uvAnimation", setting.uvAnimation);
    visit(Type::UV0ZWAnimationModule, "uv0ZWAnimation", setting.uv0ZWAnimation);
    visit(Type::MulBurstsModule, "mulBursts", setting.mulBursts);
    visit(Type::StartSizeModule, "startSize", setting.startSize);
    visit(Type::StartRotationModule, "startRotation", setting.startRotation);
    visit(Type::StartSpeedModule, "startSpeed", setting.startSpeed);
    visit(Type::StartLifeModule, "startLife", setting.startLife);
    visit(Type::VelocityOverLifeTimeModule, "velocityOverLifeTime", setting.velocityOverLifeTime);
    visit(Type::SizeOverLifeTimeModule, "sizeOverLifeTime", setting.sizeOverLifeTime);
    visit(Type::RotationOverLifeTimeModule, "rotationOverLifeTime", setting.rotationOverLifeTime);
    visit(Type::ColorOverLifeTimeModule, "colorOverLifeTime", setting.colorOverLifeTime);
}

/// Makes a module a record of a template.
template <class Module>
struct Stored {
    friend void Fields(FieldArchive& archive, Stored& stored) {
        if constexpr (Switchable<Module>) {
            archive.Value("enable", stored.module.enable);
        }
        Describe(archive, stored.module);
    }

    // A reference, so that what the archive reads lands in the settings themselves.
    Module& module;
};

}  // namespace

void Fields(FieldArchive& archive, BurstData& burst) {
    Describe(archive, burst);
}

void Fields(FieldArchive& archive, MulParticleSetting& setting) {
    Describe(archive, setting);
    ForEachModule(setting, [&archive]<class Module>(auto, std::string_view name, Module& module) {
        Stored<Module> stored{module};
        archive.Value(name, stored);
    });
}

void ListKeys(KeyList& keys, RGUIMulParticleRendererCore::StructType type, MulParticleSetting& setting) {
    if (type == RGUIMulParticleRendererCore::StructType::MainModule) {
        Describe(keys, setting);
    }
    ForEachModule(setting, [&]<class Module>(auto moduleType, std::string_view, Module& module) {
        if (moduleType == type) {
            // Reset at once, before a value arrives, so nothing from an earlier use remains. The
            // switch is not among the listed keys, so listing a module is what turns it on.
            module = {};
            if constexpr (Switchable<Module>) {
                module.enable = true;
            }
            Describe(keys, module);
        }
    });
}

// Counts the bursts that fall within one particle lifetime, since those can be alive together.
// Without an interval nothing spreads them out, so cyclesCount stands as it is.
double BurstData::CalcMaxCount(float lifeTime) const {
    double bursts = cyclesCount;
    if (interval > 0) {
        const double withinLife = std::ceil(lifeTime / interval);
        // With a life of 2 and an interval of 0.5, ceil(4) = 4 bursts overlap. Three cycles
        // without a loop end after 1.5, so only 3 count, and an emitCount of 10 gives 30; with a
        // loop it is 40.
        const bool endsSooner = !isLoop && interval * static_cast<float>(cyclesCount) < lifeTime && bursts < withinLife;
        bursts = endsSooner ? bursts : withinLife;
    }
    return bursts * emitCount;
}

// Estimates how many particles are alive at once, from the longest life. The result is a double,
// so large settings do not overflow an int.
double MulParticleSetting::MaxParticleCount() const {
    // Without a loop, emission ends with the duration: duration 1, life 3 and rate 10 give 10
    // particles, while a loop gives 30.
    const float emittingTime = isLoop ? startLife.maxLife : std::min(duration, startLife.maxLife);
    // Emission by distance replaces emission over time here and brings its own limit; bursts come
    // on top of either.
    double count = enableRateOverDistance ? rateOverDistanceMaxCount : std::ceil(double{emittingTime * rateOverTime});
    if (mulBursts.enable) {
        for (const BurstData& burst : mulBursts.burstDatas) {
            count += burst.CalcMaxCount(startLife.maxLife);
        }
    }
    return count;
}

Vector4 MulUVAnimation::GetSheet(float progress) const {
    const float share = GetCycleShare(cycles, progress);
    const auto frameCount = static_cast<float>(count);
    const float frame = std::floor((enableCurve ? lifeCurve.Evaluate(share) : share) * frameCount);
    // With a count of 8, a share of 0.5 gives frame 4, but a share of 1 gives 8, one past the
    // last, which the cap turns into 7.
    return GetSheetCell(std::min(frame, frameCount - 1), tiles);
}

}  // namespace Lightfoot
