#pragma once

#include <functional>
#include <string_view>

#include "client/shell/objects/asset_id.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/events/event_handler.h"

namespace Lightfoot::Korbelt {

/// Plays an audio file once through the host's audio back end, only while content comes from bundles. An empty path
/// plays nothing.
void PlayInterfaceSound(std::string_view audioPath);

/// Has a sound played at each click on its object, in a template of the engine's interface.
class ClickSound final : public Behaviour, public IEventHandler {
    VELLUM_CLASS(ClickSound, Behaviour)
public:
    using ClickDelegate = std::function<void(std::string_view bundleName, std::string_view assetName)>;

    /// Plays the sounds of all of them. It is set when the game starts, unless RGUI is on.
    static inline ClickDelegate OnClick;

    EventKinds GetHandledEvents() const override { return {EventTriggerType::PointerClick}; }
    void OnPointerClick(PointerEventData& pointer) override;

    AssetID audioAsset;

protected:
    void Fields(FieldArchive& archive) override;
};

}  // namespace Lightfoot::Korbelt
