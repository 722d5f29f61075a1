#include "base/files.h"
#include "fuzz/support/fuzz_target.h"
#include "fuzz/support/running_engine.h"
#include "tests/support/cooked_content.h"
#include "tests/support/triangle_gltf.h"

namespace Vellum {
namespace {

/// Models that keep all their data in their one file, so that a mutation reaches every part of the import.
constexpr std::string_view kSharedModels[] = {
    "/usr/share/assimp/models/glTF2/simple_skin/simple_skin.gltf",
    "/usr/share/assimp/models/glTF2/BoxTextured-glTF-Embedded/BoxTextured.gltf",
    "/usr/share/assimp/models/glTF2/BoxTextured-glTF-Binary/BoxTextured.glb",
    "/usr/share/assimp/models/glTF2/cameras/Cameras.gltf",
};

std::vector<Bytes> MakeSeeds() {
    std::vector<Bytes> seeds = {ToBytes(std::string_view(Lightfoot::kTriangle))};
    for (const std::string_view path : kSharedModels) {
        if (std::optional<Bytes> model = ReadFile(Path(path))) {
            seeds.push_back(std::move(*model));
        }
    }
    return seeds;
}

/// Imports the input as a model, with the suffix that its first bytes ask for.
void CookModel(ByteSpan input) {
    const std::string text(AsText(input));
    const bool isBinary = text.starts_with("glTF");
    GetCookErrors({{isBinary ? "model.glb" : "model.gltf", text}});
}

const FuzzTarget target("gltf_import", CookModel, MakeSeeds, Within<RunningEngine>);

}  // namespace
}  // namespace Vellum
