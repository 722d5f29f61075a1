#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/graphics/resources/mesh_data.h"

namespace tinygltf {
class Model;
}

namespace Lightfoot::Cook {

class ImportContext;

/// What a glTF file holds, counted from its text before it is loaded.
struct GltfCounts {
    size_t nodes = 0;
    size_t skins = 0;
    size_t animations = 0;
};

/// The glTF file that is being imported, with its buffers. Nothing in it is trusted: whatever is wrong throws
/// CookError. glTF is right-handed, so what is read from it is mirrored along x.
class GltfFile {
public:
    /// `checkCounts` may refuse the file, by throwing CookError, before it is loaded: loading a few megabytes of a
    /// million nodes takes seconds and most of a gigabyte.
    explicit GltfFile(ImportContext& importContext, const std::function<void(const GltfCounts&)>& checkCounts = {});
    ~GltfFile();

    const tinygltf::Model& GetModel() const { return *model; }

    /// The element at an index that the file gives. `what` names the list in the error.
    template <class T>
    const T& At(const std::vector<T>& list, int index, const std::string& what) const {
        if (!IsIndexOf(index, list)) {
            FailIndex(what, index);
        }
        return list[index];
    }

    /// The numbers of an accessor whose elements have that many components, as they stand; normalised ones as
    /// fractions. A sparse accessor's are made whole: its base, or zeros, with the elements of its sparse section over
    /// them.
    std::vector<double> ReadNumbers(int accessorIndex, int components) const;

    /// Each primitive becomes a sub-mesh. Joints and weights are read; bind poses belong to a skin, and are not.
    MeshData ReadMesh(int meshIndex) const;

    /// Its own if no other mesh has it, else "mesh" and its index.
    std::string GetMeshName(int meshIndex) const;

    /// The animation's own name, or "clip" and its index for one without a name, as every option names clips.
    std::string GetAnimationName(int animationIndex) const;

    /// The encoded bytes of a picture that the file holds itself, in a buffer or as a data URI; they last as long as
    /// this object. Nothing for one that it names as a file of its own, which is a source like any other.
    std::optional<ByteSpan> ReadEmbeddedImage(int imageIndex) const;

    /// For a picture that the file names as a file of its own: throws CookError, naming the picture and the path, when
    /// there is no such source file or the path leads out of the game's folder.
    void RequireImageFile(int imageIndex) const;

    /// Its own if no other picture has it, else "image" and its index.
    std::string GetImageName(int imageIndex) const;

private:
    [[noreturn]] void FailIndex(const std::string& what, int index) const;

    ImportContext& context;
    std::unique_ptr<tinygltf::Model> model;
    /// The loader decodes data URIs and then lets their bytes go, so they are kept here by the picture's index.
    std::map<int, Bytes> dataUriImages;
    /// How many pictures have each name, in lower case; counted when first asked, so that naming many stays linear.
    mutable std::unordered_map<std::string, int> imageNameCounts;
    /// The numbers that accessors without a buffer view have given, which a file of a few bytes can make any amount of.
    mutable size_t unstoredNumberCount = 0;
};

}  // namespace Lightfoot::Cook
