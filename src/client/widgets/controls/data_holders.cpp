/*
 * Names the stored fields of the two data classes for the archive, with a separate overload for
 * the items of the dependency list.
 */
#include "client/widgets/controls/data_holders.h"

#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {

static void Fields(FieldArchive& archive, UIBundleDependChecker::UIDependItem& item) {
    archive.Value("prefabFloder", item.prefabFloder);
    archive.Value("atlasFloder", item.atlasFloder);
}

void UIBundleDependChecker::Fields(FieldArchive& archive) {
    archive.Value("list", list);
}

void UIPrefabPanel::Fields(FieldArchive& archive) {
    archive.Value("panel", panel);
}

}  // namespace Lightfoot
