/*
 * Walks an engine scene's groups and lists what can be culled, with a distance class for each
 * object and renderer. In asset-bundle mode the classes come from a baked array that is read in
 * step with the walk; otherwise they are worked out from size and layer. The baked array has no
 * keys, so the order of groups, children and renderers, and the tests that skip some of them, must
 * match those used when it was baked.
 */
#include "client/scene/staged/scene_survey.h"

#include "base/log.h"
#include "client/assets/attach/game_object_attach.h"
#include "client/shell/objects/game_layers.h"
#include "client/shell/system_infos.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/scene/field_archive.h"

namespace Lightfoot {
namespace {

// The order is part of the baked data's format: both the walk for classes and the list of mesh
// filters follow it. Swapping two names would give objects the classes of others.
constexpr std::string_view kModelGroups[] = {"Models", "Waters", "Colliders"};
/// A thing belongs to the first class whose limit its size is below.
constexpr float kSizeLimits[] = {10, 25, 30, 35, 40, 50, 60, 100, 200, 300};
constexpr float kFlatHeight = 8.0f;
constexpr int kNeverCulled = ToUnderlying(CullingDisType::CullNone);

// Gives null for a group that is inactive as well as for one that is absent, so callers skip both
// alike.
Handle<Transform> FindGroup(Transform& root, std::string_view name) {
    const Handle<Transform> group = root.Find(name);
    return group && group->GetGameObject()->IsActiveInHierarchy() ? group : nullptr;
}

// Counts the limits that the size has reached, comparing squares to avoid a root. A size of 27
// gives 729, which reaches 100 and 625 but not 900, so the class is 2. A size of exactly 10 is
// already in class 1. The negated test makes a NaN size reach every limit, which puts it in the
// highest class.
int GetSizeClass(float squaredSize) {
    const auto isReached = [squaredSize](float limit) { return !(squaredSize < limit * limit); };
    return static_cast<int>(std::ranges::count_if(kSizeLimits, isReached));
}

CullingDisType ShiftByImportance(int sizeClass, int layer) {
    const std::pair<int, int> shifts[] = {
        {GameLayers::ImportantCullingDec1, -1},
        {GameLayers::ImportantCullingDec2, -2},
        {GameLayers::ImportantCulling1, 1},
        {GameLayers::ImportantCulling2, 2},
        {GameLayers::ImportantCullingMax, ToUnderlying(CullingDisType::MAX)},
    };
    for (const auto& [importantLayer, shift] : shifts) {
        if (layer == importantLayer) {
            sizeClass += shift;
        }
    }
    // Shifts can leave the range at either end: class 0 with a shift of -2 comes back to 0.
    return static_cast<CullingDisType>(std::clamp(sizeClass, 0, kNeverCulled));
}

Vector3 GetObjectSize(const Transform& object, std::span<const Handle<Renderer>> renderers) {
    if (renderers.size() == 1) {
        return renderers.front()->GetBounds().Size();
    }
    // The box starts as a point at the object's position, so it takes in the pivot as well. With a
    // pivot at x = 0 and renderers spanning 20 to 40, the width is 40 and not 20. Without
    // renderers the size is zero.
    Bounds bounds{object.GetPosition(), {}};
    for (const Handle<Renderer>& renderer : renderers) {
        bounds.Encapsulate(renderer->GetBounds());
    }
    return bounds.Size();
}

// A batch is measured from its stored centre, which need not be where its transform stands.
Vector3 GetCullingPosition(const GameObject& object) {
    const Handle<SceneBatchRenderer> batch = object.GetComponent<SceneBatchRenderer>();
    return batch ? batch->centerPosition : object.GetTransform()->GetPosition();
}

/// Hands out the classes in the order of the walk.
class Classifier {
public:
    // Keeps a view of the array, which must outlive the classifier.
    explicit Classifier(std::span<const CullingDisType> baked) : bakedTypes(baked) {}

    CullingDisType GetCullingDistance(const GameObject& object, Vector3 size) {
        // Each call uses up one entry, so an extra or a missing call shifts the class of
        // everything after it.
        const size_t index = cfgIndex++;
        if (!SystemInfos::GetIsAssetBundle()) {
            return SceneSurvey::CalcCullDistanceInEditor(object, size);
        }
        if (index < bakedTypes.size()) {
            return bakedTypes[index];
        }
        // An array that is too short is logged as a mismatch. An empty one is accepted silently,
        // and nothing is culled by distance.
        if (!bakedTypes.empty()) {
            Log::Error("[SceneOptimize] CalcCullDistance失败, {0}  {1} {2}", object.GetName(), index,
                       bakedTypes.size());
        }
        return CullingDisType::CullNone;
    }

private:
    std::span<const CullingDisType> bakedTypes;
    size_t cfgIndex = 0;
};

// The model takes its class before its renderers do, and a renderer that is skipped takes none. A
// first model with two valid renderers uses entries 0, 1 and 2, so the next model starts at 3.
CullingItem MakeItem(const GameObject& model, Classifier& classifier) {
    const std::vector<Handle<Renderer>> renderers = model.GetComponentsInChildren<Renderer>();
    const Vector3 size = GetObjectSize(*model.GetTransform(), renderers);
    CullingItem item{model.GetTransform(), GetCullingPosition(model), classifier.GetCullingDistance(model, size)};
    for (const Handle<Renderer>& renderer : renderers) {
        if (SceneSurvey::CalcIsRenererValid(*renderer)) {
            const GameObject& object = *renderer->GetGameObject();
            item.cullingRenderers.push_back({
                .renderer = renderer,
                .postion = GetCullingPosition(object),
                .cullingDisType = classifier.GetCullingDistance(object, renderer->GetBounds().Size()),
                .isMaterialCanRendering = true,
                .keepsUISceneLayer = false,
            });
        }
    }
    return item;
}

}  // namespace

void SceneBatchRenderer::OnEnable() {
    const Handle<MeshRenderer> renderer = GetGameObject()->GetComponent<MeshRenderer>();
    // A negative index leaves the renderer's own lightmap as it is.
    if (renderer && lightmapIndex >= 0) {
        renderer->SetLightmapIndex(lightmapIndex);
    }
}

void SceneBatchRenderer::Fields(FieldArchive& archive) {
    archive.Value("lightmapIndex", lightmapIndex);
    archive.Value("centerPosition", centerPosition);
}

void ShadowCollidersMesh::Fields(FieldArchive& archive) {
    archive.Value("srcMesh", srcMesh);
    archive.Value("optimizeMesh", optimizeMesh);
}

std::vector<CullingItem> SceneSurvey::GetAllObjects(Transform& root, std::span<const CullingDisType> bakedTypes) {
    std::vector<CullingItem> items;
    Classifier classifier(bakedTypes);
    for (const std::string_view name : kModelGroups) {
        const Handle<Transform> group = FindGroup(root, name);
        for (Transform* child = group ? group->GetFirstChild() : nullptr; child; child = child->GetNextSibling()) {
            // An inactive child uses up no baked entry, so the children's active state during the
            // walk must be the same as when the classes were baked.
            if (child->GetOwner().IsActiveInHierarchy()) {
                items.push_back(MakeItem(child->GetOwner(), classifier));
            }
        }
    }
    return items;
}

OrderedMap<CullingDisType, std::vector<Handle<Transform>>> SceneSurvey::GetFilterCullingObjects(
    Transform& root, std::span<const CullingDisType> bakedTypes) {
    OrderedMap<CullingDisType, std::vector<Handle<Transform>>> groups;
    // Groups by the class of the whole object; the classes of its renderers play no part. Within a
    // group the order of the walk is kept.
    for (const CullingItem& item : GetAllObjects(root, bakedTypes)) {
        groups[item.cullingDisType].push_back(item.transform);
    }
    return groups;
}

std::vector<Handle<MeshFilter>> SceneSurvey::GetCullingMeshFilters(Transform& root) {
    std::vector<Handle<MeshFilter>> filters;
    for (const std::string_view name : kModelGroups) {
        if (const Handle<Transform> group = FindGroup(root, name)) {
            std::ranges::move(group->GetOwner().GetComponentsInChildren<MeshFilter>(true), std::back_inserter(filters));
        }
    }
    return filters;
}

std::vector<Handle<GameObjectAttach>> SceneSurvey::GetAllEffects(Transform& root) {
    const Handle<Transform> group = FindGroup(root, "Effects");
    if (!group) {
        return {};
    }
    return group->GetOwner().GetComponentsInChildren<GameObjectAttach>(true);
}

bool SceneSurvey::CalcIsRenererValid(const Renderer& renderer) {
    return renderer.IsEnabled() && renderer.GetGameObject()->IsActiveInHierarchy();
}

CullingDisType SceneSurvey::CalcCullDistanceInEditor(const GameObject& object, Vector3 size) {
    if (object.GetLayer() == GameLayers::Walkable || object.GetLayer() == GameLayers::UIScene) {
        return CullingDisType::CullNone;
    }
    const int sizeClass = GetSizeClass(size.SqrMagnitude());
    // A low object is culled one class sooner than its size suggests. A size of (30, 2, 30) has a
    // squared length of 1804, which reaches the limits up to 40 and gives class 5; its height of 2
    // makes that 4. The layer's shift is added afterwards, and the clamp there also catches the -1
    // of a flat object in class 0.
    const bool isFlat = sizeClass < kNeverCulled && size.y < kFlatHeight;
    return ShiftByImportance(isFlat ? sizeClass - 1 : sizeClass, object.GetLayer());
}

// Effects have a single size, so neither the flat rule nor the exemption of walkable and UI layers
// applies. A size of 60 reaches seven limits and gives class 7 before the layer's shift.
CullingDisType SceneSurvey::CalcCullEffectInEditor(const GameObject& object, float size) {
    return ShiftByImportance(GetSizeClass(size * size), object.GetLayer());
}

}  // namespace Lightfoot
