/*
 * Builds particle effects out of emitters with chosen layers and sizes, then checks which of their
 * renderers stay drawn as quality, distance, size and budget change. Settings are written through
 * the modules reference or the quality settings, Step lets the effect walk react, and Drawn turns
 * the outcome into a short string. Static counters and registered culling boxes are shared beyond
 * a single effect, so the tests also check or remove what they leave there. The last test
 * exercises bounds culling by itself, with an observer that records each call.
 */
#include "client/render/effects/srp_effect.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
#include "tests/support/pipeline_test.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;

class EffectsTest : public PipelineTest {
protected:
    struct Emitter {
        float size = 1.0f;
        RenderingLayerMask layer = RenderingLayerMask::Default;
    };

    EffectsTest() {
        camera->orthographic = false;
        // From the origin, the z of an effect is also its distance.
        camera->GetTransform()->SetPosition({});
    }

    static Handle<SRPEffect> AddEffect(const std::vector<Emitter>& emitters, std::string_view name = "Fire") {
        const Handle<GameObject> root = GameObject::Create(name);
        // The root stays inactive until its list of renderers is complete, so the effect does not
        // wake up with an empty or partial list.
        root->SetActive(false);
        root->GetTransform()->SetPosition({0, 0, 10});
        const Handle<SRPEffect> effect = root->AddComponent<SRPEffect>();
        for (const Emitter& emitter : emitters) {
            const Handle<GameObject> child = GameObject::Create();
            child->GetTransform()->SetParent(root->GetTransform(), false);
            const Handle<ParticleSystem> system = child->AddComponent<ParticleSystem>();
            // Without speed the particles stay at the emitter, so where they are drawn depends on
            // the effect's position alone.
            system->main.startSpeed = 0.0f;
            system->GetRenderer()->SetRenderingLayerMask(ToUnderlying(emitter.layer));
            system->GetRenderer()->SetSharedMaterial(MakeContentMaterial("particle", Color::kRed));
            effect->cullingRendererList.push_back({system->GetRenderer(), emitter.size});
        }
        root->SetActive(true);
        return effect;
    }

    /// A letter for each renderer: o when it is drawn, - when it is not.
    static std::string Drawn(const Handle<SRPEffect>& effect) {
        std::string letters;
        for (const Handle<Renderer>& renderer : effect->GetCullingRenderers()) {
            letters += renderer->IsForceRenderingOff() ? '-' : 'o';
        }
        return letters;
    }

    static Handle<ParticleSystem> SystemOf(const Handle<SRPEffect>& effect, int index) {
        return effect->cullingRendererList[index].renderer->GetGameObject()->GetComponent<ParticleSystem>();
    }

    // Ordered from the tier lost first to the one that is kept at every level, so falling quality
    // turns letters into dashes from the left.
    const std::vector<Emitter> tiers = {{1, RenderingLayerMask::DefaultLimitInPQ},
                                        {1, RenderingLayerMask::DefaultLimitInGQ},
                                        {1, RenderingLayerMask::DefaultLimitInNQ},
                                        {}};
    Handle<Camera> camera = AddCamera();
    ModulesSetting& modules = *settings->modulesSetting;
};

TEST_F(EffectsTest, QualityStopsTiersUnlessOverridden) {
    const Handle<SRPEffect> effect = AddEffect(tiers);
    // This pair has to cancel out; a leftover exemption would make the loop below see every tier
    // drawn.
    effect->DisableOptimizeInUI();
    effect->ResumeOptimizeInUI();
    using enum SRPQualityLevel;
    // Normal comes last because the checks after the loop rely on it: two tiers are drawn, and two
    // systems count as active.
    for (const auto& [level, drawn] : {std::pair{Perfect, "oooo"}, {Good, "-ooo"}, {Low, "---o"}, {Normal, "--oo"}}) {
        settings->quality.qualityLevel = level;
        Step();
        EXPECT_EQ(Drawn(effect), drawn);
    }
    EXPECT_FALSE(SystemOf(effect, 0)->IsEmitting());
    EXPECT_TRUE(SystemOf(effect, 2)->IsEmitting());
    EXPECT_EQ(SRPEffect::totalActParticleSystemCount, 2);

    effect->SetEnabled(false);
    // A disabled effect still shows all its renderers on this call, but none of its systems count
    // as active.
    effect->DisableOptimizeInUI();
    EXPECT_EQ(Drawn(effect), "oooo");
    EXPECT_EQ(SRPEffect::totalActParticleSystemCount, 0);
    effect->SetEnabled(true);
    effect->ResumeOptimizeInUI();
    EXPECT_EQ(Drawn(effect), "--oo");
    effect->SetForceRendereringOff(true);
    EXPECT_EQ(Drawn(effect), "----");

    // The counters are static and outlive the effect, so its destruction has to take its share out
    // of them.
    Object::DestroyImmediate(effect->GetGameObject());
    EXPECT_EQ(SRPEffect::totalParticleSystemCount, 0);
    EXPECT_EQ(SRPEffect::totalActParticleSystemCount, 0);
}

TEST_F(EffectsTest, FarEffectsLoseTiersAndPauseWhenTooSmall) {
    modules.effect.useQualityLod = true;
    modules.effect.qualityLods = {{.distance = 20, .QualityLevel = SRPQualityLevel::Good},
                                  {.distance = 40, .QualityLevel = SRPQualityLevel::Low}};
    modules.effect.useCulling = true;
    modules.effect.cullings = {{.cullingNear = 60}};
    const Handle<SRPEffect> effect = AddEffect(tiers);
    Step(30);
    Render();
    EXPECT_GT(CountPixels(Color::kRed), 0);

    effect->GetTransform()->SetPosition({0, 0, 50});
    Step(2);
    // At 50 the letters are those of Good, not yet those of Low.
    EXPECT_EQ(Drawn(effect), "-ooo");
    effect->GetTransform()->SetPosition({0, 0, 70});
    Step(2);
    EXPECT_EQ(Drawn(effect), "----");
    // The culled system is paused rather than stopped, so it can play on when culling ends.
    EXPECT_TRUE(SystemOf(effect, 3)->IsPaused());
    Render();
    EXPECT_EQ(CountPixels(Color::kRed), 0);

    // Assigning a fresh value switches both features off, and the dirty flag set with it gets the
    // change noticed. The effect is still at 70, so only the settings can have brought it back.
    modules.effect = {.isDirty = true};
    Step();
    EXPECT_EQ(Drawn(effect), "oooo");
    EXPECT_TRUE(SystemOf(effect, 3)->IsPlaying());
}

TEST_F(EffectsTest, AMoveOfAHundredThousandthOfAUnitLeavesTheBoundsAndTwiceThatRefreshesThem) {
    modules.effect.useCulling = true;
    const Handle<SRPEffect> effect = AddEffect(tiers);
    Step(2);
    constexpr int kUnmovedWork = 5;
    // With four tiers a refresh costs 10 + 100 * 4 = 410, against 5 for finding that nothing has
    // moved.
    const int refreshWork = 10 + 100 * std::ssize(tiers);
    EXPECT_EQ(effect->TryCalcBounds(modules.effect), kUnmovedWork);
    effect->GetTransform()->SetPosition({1e-5f, 0, 10});
    EXPECT_EQ(effect->TryCalcBounds(modules.effect), kUnmovedWork);
    // This is again a step of just 1e-5, but the distance counts from the position of the last
    // refresh, which the call before did not renew.
    effect->GetTransform()->SetPosition({2e-5f, 0, 10});
    EXPECT_EQ(effect->TryCalcBounds(modules.effect), refreshWork);
}

TEST_F(EffectsTest, SmallParticlesAreThinnedAndNamesShareSortingOffsets) {
    modules.webGLEffect.useParticleAvageSizeCulling = true;
    modules.effect.useOrder = true;
    const auto orderOf = [](const Handle<SRPEffect>& effect) {
        return effect->cullingRendererList[0].renderer->GetSortingOrder();
    };
    const Handle<SRPEffect> first = AddEffect({{1}, {2}, {3}, {50}}, "Sparks");
    // Only the emitter of size 1 goes. Sizes 2 and 3 stay, although they too are below the plain
    // average of 56 / 4 = 14.
    EXPECT_EQ(Drawn(first), "-ooo");
    EXPECT_EQ(orderOf(AddEffect({{}}, "Sparks")), orderOf(first));
    EXPECT_EQ(orderOf(AddEffect({{}}, "Smoke")), orderOf(first) + 5);
}

TEST_F(EffectsTest, ParticleShaderFollowsTheClipAndAlphaOfTheInterface) {
    // The fixture's camera has perspective, while this test needs units that match pixels.
    camera->SetEnabled(false);
    AddCamera();
    const Handle<Material> material = MakeContentMaterial("particle");
    material->EnableKeyword("ENABLE_POST_EFFECT");
    material->SetVector("_ClipRect", {8, 16, 24, 20});
    material->SetFloat("_AlphaMultiplier", 0.5f);
    AddQuad({0, 0, 64, 64}, material);
    Render();
    // The clip rectangle holds two corners, not a size: 24 - 8 = 16 columns and 20 - 16 = 4 rows.
    // White at half alpha over black gives the grey.
    EXPECT_TRUE(RegionIs({8, 16, 16, 4}, Color::kGray));
    EXPECT_EQ(CountPixels(Color::kGray), 16 * 4);
}

TEST_F(EffectsTest, WalkStopsAtItsBudgetAndGoesOnInTheNextFrame) {
    std::vector<Handle<SRPEffect>> effects;
    for (int index = 0; index < 5; ++index) {
        effects.push_back(AddEffect(tiers));
    }
    const auto countLowered = [&] { return std::ranges::count(effects, "---o", Drawn); };
    modules.effect.budgetPerFrame = 100;
    modules.MarkDirty();
    settings->quality.qualityLevel = SRPQualityLevel::Low;
    Step();
    // The budget of 100 lets three effects through in this frame; the walk resumes with the other
    // two instead of starting again.
    EXPECT_EQ(countLowered(), 3);
    Step();
    EXPECT_EQ(countLowered(), 5);
}

TEST_F(EffectsTest, BoundsCullingTestsFiftyBoxesAFrameAndReportsOnlyFlips) {
    struct Owner final : IBoundsCullingObserver {
        void OnCullingInvoke(bool isVisible, int param) override { (isVisible ? shown : hidden).push_back(param); }
        bool IsActive() const override { return isActive; }
        std::vector<int> shown;
        std::vector<int> hidden;
        bool isActive = true;
    } owner;
    const Vector3 ahead{0, 0, 10};
    std::vector<int> slots;
    for (int index = 0; index < 150; ++index) {
        slots.push_back(WebGLBoundsCullings::AddCullingBounds(-ahead, Vector3::kOne, 0, 0, &owner, index));
    }
    for (int count = 0; count < 4; ++count) {
        const size_t before = owner.hidden.size();
        Step();
        // The list only grows, so the unsigned difference cannot wrap. At 50 boxes a frame, 150
        // need at least three frames.
        EXPECT_LE(owner.hidden.size() - before, 50u);
    }
    Step(4);
    // Eight frames are enough to visit boxes repeatedly, so exactly 150 entries mean that an
    // unchanged result is not reported again.
    EXPECT_EQ(owner.hidden.size(), 150u);

    // Both are too small, but the second is near enough for that not to count.
    WebGLBoundsCullings::UpdateCullingBounds(slots[1], ahead, Vector3::kOne, 5, 0.2f);
    WebGLBoundsCullings::UpdateCullingBounds(slots[2], ahead, Vector3::kOne, 15, 0.2f);
    owner.isActive = false;
    Step(4);
    EXPECT_TRUE(owner.shown.empty());
    // The flip that came up while the owner was inactive is not lost but reported now. Only box 2
    // appears: its distance of 10 is within 15, whereas box 1 allows just 5.
    owner.isActive = true;
    Step(8);
    EXPECT_THAT(owner.shown, ElementsAre(2));
    // The slots hold the address of a local owner, so they must be gone before it is.
    std::ranges::for_each(slots, WebGLBoundsCullings::RemoveCullingBounds);
}

}  // namespace
}  // namespace Lightfoot
