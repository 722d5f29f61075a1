/*
 * Supplies the classes and source texts from which the asset tests cook their bundles. Each Fields
 * function lists the keys of its type once, and both cooking and loading go by that list, so the
 * JSON texts below must use the same keys. The texts refer to one another by path, which makes
 * links between bundles: the scene and the template need the red style, and that needs the poem.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/assets/settings_asset.h"
#include "engine/assets/text_asset.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"

// A settings asset and a component that between them use every kind of field.

namespace Vellum {

LIGHTFOOT_ENUM(Fuel, uint8_t, Oil, Candle, Firefly);

struct Tassel {
    int16_t length = 0;
    Color color;
};

// Called for each element when the style passes its list of tassels to the archive. The keys also
// appear in expected error texts, such as tassels[1].length.
inline void Fields(FieldArchive& archive, Tassel& tassel) {
    archive.Value("length", tassel.length);
    archive.Value("color", tassel.color);
}

class LanternStyle final : public SettingsAsset {
    VELLUM_CLASS(LanternStyle, SettingsAsset)
public:
    // How many styles are enabled now, over all bundles and clones. It goes up and down with the
    // two callbacks below.
    static inline int enabledCount = 0;

    float radius = 1.0f;
    Fuel fuel = Fuel::Oil;
    std::vector<Tassel> tassels;
    AnimationCurve flicker;
    Gradient glow;
    Handle<TextAsset> poem;
    Handle<LanternStyle> fallback;

private:
    void OnEnable() override { ++enabledCount; }
    void OnDisable() override { --enabledCount; }

    void Fields(FieldArchive& archive) override {
        archive.Value("radius", radius);
        archive.Value("fuel", fuel);
        archive.Value("tassels", tassels);
        archive.Value("flicker", flicker);
        archive.Value("glow", glow);
        archive.Value("poem", poem);
        archive.Value("fallback", fallback);
    }
};

class Lantern final : public Behaviour {
    VELLUM_CLASS(Lantern, Behaviour)
public:
    bool isAwake = false;
    Handle<LanternStyle> style;
    Handle<Transform> hook;
    // Typed as plain Object so that it can hold either a game object, as in the template, or a
    // Transform, as in the scene.
    Handle<Object> owner;
    // May point to a template in another bundle, in which case it gets the Lantern on that
    // template.
    Handle<Lantern> spare;

private:
    // Lets a test tell a sleeping template from a live instance.
    void Awake() override { isAwake = true; }

    void Fields(FieldArchive& archive) override {
        archive.Value("style", style);
        archive.Value("hook", hook);
        archive.Value("owner", owner);
        archive.Value("spare", spare);
    }
};

// The radius is left out to test the default, and colours are written both as hex text and as
// numbers. The remark after the tassels is part of the string, so the cooker has to accept
// comments.
inline constexpr char kRedStyle[] = R"({
    "class": "LanternStyle", "fuel": "Candle", "poem": {"$asset": "poems/Moon.txt"},
    "tassels": [{"length": 3, "color": "#ff0000"}, {"color": [0, 1, 0]}],  // The second keeps its length.
    "flicker": {"keys": [{"time": 0, "value": 2}, {"time": 1, "value": 4}]},
    "glow": {"mode": "Fixed", "colorKeys": [{"color": "#ff0000", "time": 0.5}, {"color": [0, 0, 1], "time": 1}],
             "alphaKeys": [{"alpha": 0.25, "time": 0}]}
})";

// Object paths start at the root of the template. The root has no name here and is called after
// its file, Paper. Pole is inactive, which also makes the hook below it inactive in the hierarchy.
inline constexpr char kLanternTemplate[] = R"({
    "layer": 5,
    "components": [{"class": "Lantern", "style": {"$asset": "red.asset"}, "hook": {"$object": "Pole/Hook"},
                    "owner": {"$object": ""}}],
    "children": [{"name": "Pole", "active": false, "children": [
        {"name": "Hook", "components": [{"class": "RectTransform", "localRotation": [0, 90, 0]}]}]}]
})";

// The path to the owner starts at the scene's roots and ends in #Transform, which picks that
// component instead of the game object. Inn is listed after Lamp, so the reference points forward.
inline constexpr char kStreetScene[] = R"({"roots": [
    {"name": "Lamp", "components": [{"class": "Lantern", "style": {"$asset": "red.asset"},
        "owner": {"$object": "Inn/Door#Transform"}, "spare": {"$asset": "lamps/Paper.prefab"}}]},
    {"name": "Inn", "children": [{"name": "Door"}]}
]})";

/// The bundles "main", "lamps" and "poems", each of which refers to another.
inline const std::map<std::string, std::string> kLanternFiles = {
    {"red.asset", kRedStyle},
    {"Street.scene", kStreetScene},
    {"lamps/Paper.prefab", kLanternTemplate},
    {"poems/Moon.txt", "\xEF\xBB\xBFmoonlight"},
};

}  // namespace Vellum
