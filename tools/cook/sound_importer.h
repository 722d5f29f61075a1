#pragma once

#include "cook/importers.h"

namespace Lightfoot::Cook {

/// A WAV or MP3 file becomes an audio clip that holds its bytes.
void ImportSound(ImportContext& context);

}  // namespace Lightfoot::Cook
