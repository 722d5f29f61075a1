#pragma once

#include <string>
#include <vector>

#include "engine/assets/settings_asset.h"
#include "engine/scene/behaviour.h"

namespace Lightfoot {

/// Which folders of atlases the interface templates of a folder draw from; read by the content tools, not the client.
class UIBundleDependChecker final : public SettingsAsset {
    VELLUM_CLASS(UIBundleDependChecker, SettingsAsset)
public:
    struct UIDependItem {
        std::string prefabFloder;
        std::string atlasFloder;
    };

    std::vector<UIDependItem> list;

private:
    void Fields(FieldArchive& archive) override;
};

/// Names the panel of an interface template, for the templates' own scripts.
class UIPrefabPanel final : public Behaviour {
    VELLUM_CLASS(UIPrefabPanel, Behaviour)
public:
    Handle<GameObject> panel;

private:
    void Fields(FieldArchive& archive) override;
};

/// What a desktop host reports and where it keeps files; on this client it reports nothing and keeps nothing.
class PCPlatform {
public:
    static void QuorvanStartGameReport(int /*reportActionType*/, const std::string& /*param*/) {}
    static void QuorvanEventReport(int /*reportActionType*/, const std::string& /*param*/) {}
    static std::string GetDesktopPath() { return {}; }
};

}  // namespace Lightfoot
