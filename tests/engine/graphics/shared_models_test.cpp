/*
 * Cooks the glTF models of a folder installed on the system and checks the errors that come back.
 * Each model is read into memory together with its neighbours, handed to GetCookErrors, and judged
 * by the list returned, where an empty list means that it cooked. One test walks the whole tree
 * and checks the form of the messages, the other pins the outcome for chosen models. The folder
 * must exist, since walking a missing one throws.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "base/files.h"
#include "base/strings.h"
#include "tests/support/cooked_content.h"
#include "tests/support/engine_test.h"

namespace Vellum {
namespace {

namespace fs = std::filesystem;

const fs::path kSharedModels = "/usr/share/assimp/models";

// The comparison is exact, so an extension in capitals does not count as a model.
bool IsModel(const fs::path& path) {
    return path.extension() == ".gltf" || path.extension() == ".glb";
}

/// The model with the files of its folder that it may refer to; other models stay out.
SourceFiles WithItsFolder(const fs::path& model) {
    // Keys are bare file names and subfolders are not entered, so a model finds just what lies
    // directly beside it.
    SourceFiles files;
    for (const fs::directory_entry& entry : fs::directory_iterator(model.parent_path())) {
        if (entry.is_regular_file() && (!IsModel(entry.path()) || entry.path() == model)) {
            files[entry.path().filename().string()] = std::string(AsText(ReadFile(entry.path()).value()));
        }
    }
    return files;
}

std::vector<std::string> CookErrorsOf(const fs::path& model) {
    return GetCookErrors(WithItsFolder(kSharedModels / model));
}

class SharedModelsTest : public EngineTest {};

TEST_F(SharedModelsTest, EachModelCooksOrIsRefusedForAReasonThatItNames) {
    int models = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kSharedModels)) {
        if (!IsModel(entry.path())) {
            continue;
        }
        ++models;
        const std::string name = entry.path().filename().string();
        for (const std::string& error : CookErrorsOf(fs::relative(entry.path(), kSharedModels))) {
            EXPECT_THAT(error, testing::StartsWith(name + ": ")) << entry.path();
            // The 2 stands for the colon and the space: after "Box.glb: ", which is 9 characters,
            // at least one more must follow.
            EXPECT_GT(error.size(), name.size() + 2) << entry.path();
        }
    }
    // Without this an almost empty folder would pass, as the loop would have nothing to check.
    EXPECT_GT(models, 40);
}

TEST_F(SharedModelsTest, ModelsAreCookedOrRefusedAsTheyDeserve) {
    struct Case {
        std::string model;
        std::string complaint;  ///< Empty when it cooks.
    };
    const Case kCases[] = {
        {"glTF2/simple_skin/simple_skin.gltf", ""},
        {"glTF2/BoxTextured-glTF/BoxTextured.gltf", ""},
        {"glTF2/BoxTextured-glTF-Binary/BoxTextured.glb", ""},
        {"glTF2/cameras/Cameras.gltf", ""},
        {"glTF2/draco/2CylinderEngine.gltf", "needs KHR_draco_mesh_compression, whose meshes are not read here"},
        {"glTF2/glTF-Asset-Generator/Mesh_PrimitiveMode/Mesh_PrimitiveMode_00.gltf", "mode 0 (points)"},
        {"glTF2/wrongTypes/badArray.gltf", "primitives: must be a list"},
        {"glTF2/RecursiveNodes/RecursiveNodes.gltf", "is its own ancestor"},
        {"glTF2/IndexOutOfRange/IndexOutOfRange.gltf", "but only 24 vertices"},
        {"glTF2/BoxWithInfinites-glTF-Binary/BoxWithInfinites.glb", "not a finite number"},
        {"glTF2/MissingBin/BoxTextured.gltf", "BoxTextured0.bin"},
    };
    for (const Case& test : kCases) {
        const std::vector<std::string> errors = CookErrorsOf(test.model);
        if (test.complaint.empty()) {
            EXPECT_THAT(errors, testing::IsEmpty()) << test.model;
        } else {
            // One matching error is enough; others may stand beside it.
            EXPECT_THAT(errors, testing::Contains(testing::HasSubstr(test.complaint))) << test.model;
        }
    }
}

}  // namespace
}  // namespace Vellum
