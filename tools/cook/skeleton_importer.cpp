#include "cook/skeleton_importer.h"

#include "cook/import_context.h"
#include "engine/skeleton/skeleton_data.h"

namespace Lightfoot::Cook {
namespace {

AssetReference AddText(ImportContext& context, const Bytes& bytes, std::string_view part) {
    FieldValue text;
    text["bytes"] = bytes;
    return context.Add("TextAsset", std::move(text), part);
}

}  // namespace

void ImportSkeleton(ImportContext& context) {
    const Bytes regions = context.ReadSource(Path(context.GetPath()).replace_extension(".regions").string());
    if (std::string error; !SkeletonData::Parse(context.GetText(), AsText(regions), error)) {
        context.Fail({}, error);
    }

    FieldValue atlas;
    atlas["atlasFile"] = AddText(context, regions, "regions");
    // The texture is loaded apart, and the interface draws it with a material of its own. This one only carries it.
    atlas["materials"].Append(context.Add("Material", FieldValue::Record(), "material"));

    FieldValue skeleton;
    skeleton["skeletonJSON"] = AddText(context, context.GetBytes(), "json");
    skeleton["atlasAssets"].Append(context.Add("SkeletonAtlasAsset", std::move(atlas), "atlas"));
    context.Add("SkeletonDataAsset", std::move(skeleton));
}

}  // namespace Lightfoot::Cook
