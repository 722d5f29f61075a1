/*
 * Hands out components through the table of types, and blocks and meshes from its own stores. A
 * component carries its type's recycle function from GetCom until it is given back, so the release
 * needs only the base class and no second look at the table.
 */
#include "client/rgui/core/components/rgui_pools.h"

#include <vector>

#include "base/log.h"
#include "client/rgui/core/components/rgui_com_block.h"
#include "client/rgui/core/components/rgui_com_table.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/scene/guarded_call.h"

namespace Lightfoot {
namespace {

Arena<RGUIComBlock> blockPools;
std::vector<Handle<Mesh>> meshPools;

}  // namespace

RGUICom* RGUIPools::GetCom(ComType type) {
    const RGUIComRow* row = RGUIComTable::Find(type);
    if (!row) {
        Log::Error("[RGUIPools] GetCreateComAction失败！未提供对应的实例化方法： {0}", type);
        return nullptr;
    }
    RGUICom* com = row->acquire();
    com->comType = type;
    com->recycle = row->recycle;
    return com;
}

void RGUIPools::ReleaseCom(RGUICom& com) {
    Require(com.recycle != nullptr, "The component was released twice");
    // Guarded, so that a component whose Release throws still goes back to its pool in the next
    // line.
    GuardedCall([&] { com.Release(); });
    com.recycle(&com);
}

void RGUIPools::ReclaimCom(RGUICom& com) {
    Require(com.recycle != nullptr, "The component was released twice");
    com.recycle(&com);
}

RGUIComBlock* RGUIPools::GetComBlock() {
    return blockPools.Acquire();
}

void RGUIPools::ReleaseComBlock(RGUIComBlock& block) {
    // The block gives up its components first, while it still belongs to the caller; only then may
    // another node acquire it.
    block.Release();
    blockPools.Release(&block);
}

void RGUIPools::ReclaimComBlock(RGUIComBlock& block) {
    block.Reclaim();
    blockPools.Release(&block);
}

Handle<Mesh> RGUIPools::GetMesh() {
    while (!meshPools.empty()) {
        Handle<Mesh> mesh = std::move(meshPools.back());
        meshPools.pop_back();
        // The engine may have been stopped since it was given back.
        if (mesh) {
            return mesh;
        }
    }
    return Object::Create<Mesh>();
}

void RGUIPools::ReleaseMesh(const Handle<Mesh>& mesh) {
    if (mesh) {
        // Cleared on the way in, so GetMesh can hand it out as it is.
        mesh->Clear();
        meshPools.push_back(mesh);
    }
}

}  // namespace Lightfoot
