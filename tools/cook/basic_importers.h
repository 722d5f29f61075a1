#pragma once

#include "cook/import_context.h"

// The importers of what the engine stores by itself. The sources are described in docs/content.md.

namespace Lightfoot::Cook {

void ImportText(ImportContext& context);
void ImportTemplate(ImportContext& context);
void ImportScene(ImportContext& context);

/// Any asset, usually settings, written out as its class and fields.
void ImportAssetByClass(ImportContext& context);

}  // namespace Lightfoot::Cook
