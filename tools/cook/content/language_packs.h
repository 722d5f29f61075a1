#pragma once

#include "cook/content/content_build.h"

namespace Lightfoot::Cook {

/// The sources as one language sees them: the files below "languages/NAME/" hide those of the same paths. The empty
/// name gives the base language.
SourceTree SelectLanguage(const SourceTree& sources, std::string_view name);

/// Cooks the sources once more for each further language, and adds to the finished base build the files that came out
/// differently, a language pack that names them, and the list of languages.
void CookLanguagePacks(ContentBuild& base, const SourceTree& sources, const Progress& progress);

}  // namespace Lightfoot::Cook
