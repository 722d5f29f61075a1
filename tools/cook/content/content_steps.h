#pragma once

#include "base/prelude.h"

namespace Lightfoot::Cook {

class ContentBuild;

/// Runs every step of a cook, in order.
void RunContentSteps(ContentBuild& build);

/// The material table and the sources of the shader bundle. Replaces references to materials by their ids.
void CookMaterials(ContentBuild& build);
/// Replaces {"$guid": path} and {"$string": text} by their string ids.
void ResolveGuidsAndStrings(ContentBuild& build);
/// RGUI atlases, the textures and meshes of the native-data bundles, and their low-resolution versions.
void CookNativeData(ContentBuild& build);

/// The five Lua packs, their profile twins, and the bytecode parts of each.
void CookLuaPacks(ContentBuild& build);
/// The sounds under audio/ as files of their own, and the settings that list them.
void CookAudio(ContentBuild& build);

/// The emoji atlas and its table, from a list of pictures.
void CookEmoji(ContentBuild& build);

/// Every source that no earlier step has claimed, with the manifest and the built-in resources.
void CookEngineBundles(ContentBuild& build);
/// The files and the index of the native-data bundles that earlier steps have filled.
void WriteNativeDataBundles(ContentBuild& build);
void WriteDatabase(ContentBuild& build);
/// The init-resource pack, and the packs that the settings list.
void CookBundlePacks(ContentBuild& build);

void WriteBackgroundLists(ContentBuild& build);
/// The RGUI templates: their data files, the directory of those, and a language's texts for them.
void CookRGUIDatas(ContentBuild& build);
void WriteAliasAtlases(ContentBuild& build);
void WriteRenameTable(ContentBuild& build);
/// The ".br" copy of each data file.
void CompressDataFiles(ContentBuild& build);

}  // namespace Lightfoot::Cook
