/*
 * Runs RGUI without the rest of the client, and feeds it templates cooked in memory. StartRGUI
 * builds the objects and a driver that passes on each frame; LoadTemplates cooks sources and gives
 * the result to RGUIDatas. RGUITest adds a script state to this and takes it all down again, since
 * RGUI's state is shared by the whole process.
 */
#include "tests/support/rgui_test.h"

#include <gmock/gmock.h>

#include "app/client.h"
#include "app/script_re_register.h"
#include "client/loading/download/webgl_update_url.h"
#include "client/loading/memory/webgl_memory.h"
#include "client/loading/tables/string_pool.h"
#include "client/rgui/core/bindings.h"
#include "client/rgui/core/data/rgui_datas.h"
#include "client/rgui/core/nodes/rgui_excute_event.h"
#include "client/rgui/core/rgui_engine.h"
#include "client/shell/timing/srp_time.h"
#include "client/shell/webgl_bridge.h"
#include "cook/content/content_build.h"
#include "cook/content/content_steps.h"

namespace Lightfoot {
namespace {

// Stands in for the client's frame loop. RGUI's update runs between its start and end calls, with
// SRPTime brought up to date before it.
class RGUIDriver final : public Behaviour {
    VELLUM_CLASS(RGUIDriver, Behaviour)

    void Update() override {
        RGUIEngine::OnGameUpdateStart();
        SRPTime::Update();
        RGUIEngine::Update();
        RGUIEngine::OnGameUpdateEnd();
    }

    void LateUpdate() override {
        RGUIEngine::LateUpdate();
        RGUIEngine::OnGameLateUpdateEnd();
    }
};

}  // namespace

void StartRGUI() {
    Client::RegisterClasses();
    // Without a version, all content counts as new.
    WebGLUpdateUrl::SetAssetVersion("");
    WebGLMemory::SetMemoryCapacity(WebGLMemory::MemoryCapacity::Low);
    const Handle<GameObject> root = GameObject::Create("GameRoot");
    root->AddComponent<RGUIDriver>();
    GameObject::CreateWithRect("UILayer")->GetTransform()->SetParent(root->GetTransform());
    RGUIEngine::Initialize(true);
    RGUIExcuteEvent::Install();
}

Bytes CookTemplates(const SourceFiles& files) {
    Cook::SourceTree sources;
    for (const auto& [path, content] : files) {
        sources.AddFile(path, content);
    }
    const Cook::ContentSettings settings = Cook::ContentSettings::Read(sources);
    Cook::StringTable strings;
    Cook::CookCache cache;
    Cook::ContentBuild build(sources, settings, strings, cache, {});
    Cook::CookRGUIDatas(build);
    // Thrown before the strings are read, so a failed cook leaves StringPool as it was.
    if (!build.errors.empty()) {
        throw build.errors.front();
    }
    // The table is written only after the templates are cooked, so that it holds the strings they
    // added.
    ByteWriter stringSection;
    strings.Write(stringSection);
    StringPool::ReadDataInBuffer(stringSection.GetBytes());
    return build.GetSection(InitCfgSectionId::RGUIDatas).TakeBytes();
}

void LoadTemplates(const SourceFiles& files) {
    // The argument is evaluated first, so StringPool already has the strings when the directory is
    // read.
    Require(RGUIDatas::ReadDataInBuffer(CookTemplates(files)), "the client refuses what was cooked");
}

RGUITest::RGUITest() {
    StartRGUI();
    RGUIEngine::SetIsOpenDebug(true);
    state->Bind(BindRGUICore);
    ScriptReRegister::Bind(*state);
    // TearDown resets the state before it stops RGUI, so objects removed after that find no state
    // to tell.
    WebGLBridge::RemoveScriptObject = [this](const void* object) {
        if (state) {
            state->ForgetAddress(object);
        }
    };
    // Drops what the start itself logged; the check in TearDown is for the lines that follow.
    log.Clear();
}

void RGUITest::TearDown() {
    // The log is checked after the state and RGUI have stopped, so errors from their shutdown
    // count as well.
    state.reset();
    RGUIEngine::OnGameStop();
    EXPECT_THAT(log.GetErrors(), testing::IsEmpty());

    // Later tests of this process find RGUI off.
    WebGLBridge::RemoveScriptObject = nullptr;
    RGUIEngine::SetIsOpenDebug(false);
    RGUIEngine::Initialize(false);
    RGUIEngine::OnGameStop();
    ScriptTest::TearDown();
}

RGUINode& RGUITest::GetUILayer() {
    return *RGUINodeTree::GetNodeInGo(GameObject::Find("GameRoot/UILayer"));
}

}  // namespace Lightfoot
