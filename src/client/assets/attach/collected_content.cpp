/*
 * Lists the stored fields of two collected-content assets, the free overloads for one list entry
 * and the member functions for the asset that holds the list.
 */
#include "client/assets/attach/collected_content.h"

#include "engine/scene/field_archive.h"

namespace Lightfoot {

// The strings are the names used in the archive, so a renamed member has to keep its string for
// stored assets to load.
void Fields(FieldArchive& archive, WebGLXinshouAssets::AssetItem& item) {
    archive.Value("path", item.path);
    archive.Value("guid", item.guid);
    archive.Value("chuangjue", item.chuangjue);
    archive.Value("profFlag", item.profFlag);
    archive.Value("sexFlag", item.sexFlag);
    archive.Value("level", item.level);
}

void WebGLXinshouAssets::Fields(FieldArchive& archive) {
    archive.Value("isUseCollect", isUseCollect);
    archive.Value("xinshouRoleLevel", xinshouRoleLevel);
    archive.Value("assetList", assetList);
}

// The sprites are handles, so an entry refers to sprite assets and not to their names.
void Fields(FieldArchive& archive, WebGLAliasAtlasData::AliasAtlasItem& item) {
    archive.Value("aliasAtlasName", item.aliasAtlasName);
    archive.Value("isUseCollect", item.isUseCollect);
    archive.Value("xinshouRoleLevel", item.xinshouRoleLevel);
    archive.Value("spriteList", item.spriteList);
}

void WebGLAliasAtlasData::Fields(FieldArchive& archive) {
    archive.Value("aliasAtlasList", aliasAtlasList);
}

}  // namespace Lightfoot
