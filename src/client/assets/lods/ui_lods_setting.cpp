/*
 * Maps the setting and its template items to named values of a FieldArchive, one name for each
 * member. The free overload describes a single PrefabItem, the element type of the prefabs list,
 * while the member override covers the asset itself.
 */
#include "client/assets/lods/ui_lods_setting.h"

#include "engine/scene/field_archive.h"

namespace Lightfoot {

void Fields(FieldArchive& archive, UILodsSetting::PrefabItem& item) {
    archive.Value("abNameStrId", item.abNameStrId);
    archive.Value("assetNameStrId", item.assetNameStrId);
    archive.Value("packageStrIdList", item.packageStrIdList);
}

void UILodsSetting::Fields(FieldArchive& archive) {
    archive.Value("isUse", isUse);
    archive.Value("lowMemSizeLimit", lowMemSizeLimit);
    archive.Value("normalMemSizeLimit", normalMemSizeLimit);
    archive.Value("bigMemSizeLimit", bigMemSizeLimit);
    archive.Value("stealLoadPackage", stealLoadPackage);
    // The elements are structs, so this list relies on the overload for PrefabItem above.
    archive.Value("prefabs", prefabs);
    archive.Value("excludeCollectRawimagePrefixList", excludeCollectRawimagePrefixList);
    archive.Value("excludeAbList", excludeAbList);
    archive.Value("excludePrefabAbList", excludePrefabAbList);
}

}  // namespace Lightfoot
