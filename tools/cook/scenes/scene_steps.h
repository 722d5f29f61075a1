#pragma once

namespace Lightfoot::Cook {

class ContentBuild;

/// The data file of each scene, their table, and the sources of their mesh bundles. After the materials.
void CookScenes(ContentBuild& build);

/// The table of the scenes' logic grids.
void CookLogicGrids(ContentBuild& build);

}  // namespace Lightfoot::Cook
