/*
 * Turns link ids into renderers, remembering the last node that had one.
 */
#include "client/rgui/graphics/attach/renderer_linker.h"

#include "base/log.h"
#include "client/rgui/core/rgui_core.h"
#include "engine/graphics/renderers/renderer.h"

namespace Lightfoot {

Handle<Renderer> RendererLinker::Next(int linkId) {
    const RGUINode* linked = owner.GetLinkEntityNode(linkId);
    const RGUICom* leading = linked ? linked->comBlock->TryGetRendererCom() : nullptr;
    if (!leading) {
        return nullptr;
    }
    // Stores the new node and compares the old one in a single step. Links to A, A and B give A's
    // leading renderer, A's other one, or the leading one again if there is none, and then B's
    // leading one.
    if (std::exchange(previous, linked) != linked) {
        return leading->GetRenderer();
    }
    for (const ComType type : RGUICore::rendererTypes) {
        if (const RGUICom* other = linked->GetCom(type); other && other != leading && other->GetRenderer()) {
            return other->GetRenderer();
        }
    }
    if (!leading->GetRenderer()) {
        Log::Error("[{0}] OnLinkInNodeTree失败！重复绑定Renderer, 请重新提取: {1}", tag, owner.GetName());
    }
    return leading->GetRenderer();
}

}  // namespace Lightfoot
