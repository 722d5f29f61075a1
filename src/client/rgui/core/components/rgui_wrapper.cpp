/*
 * Looks the engine component up again at each call, by the component's type, and gives null when
 * there is no object.
 */
#include "client/rgui/core/components/rgui_wrapper.h"

#include "client/rgui/core/rgui_core.h"

namespace Lightfoot {

Handle<Component> RGUIPlainWrapper::GetComponent() const {
    const Handle<GameObject> object = GetGameObject();
    return object ? object->GetComponent(RGUICore::GetVellumComponentType(comType)) : nullptr;
}

}  // namespace Lightfoot
