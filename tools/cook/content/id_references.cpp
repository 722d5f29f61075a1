/*
 * Rewrites sources in place so that later steps find plain numbers where an author wrote a path or
 * a text. ResolveIdReferences goes through all files and kinds, and Resolve does the replacing in
 * one text. The guid and string resolvers draw their ids from the build's tables.
 */
#include "cook/content/id_references.h"

#include <regex>

#include "base/format.h"
#include "base/strings.h"
#include "cook/content/content_build.h"
#include "cook/content/content_steps.h"

namespace Lightfoot::Cook {
namespace {

std::string Resolve(const std::string& path, std::string rest, const std::string& kind, const IdResolver& resolver) {
    // For the kind "guid" and id 7, {"tex": {"$guid": "a/b.png"}} becomes {"tex": 7}. The object
    // must hold that one key alone.
    const std::regex reference(R"re(\{\s*"\$)re" + kind + R"re("\s*:\s*"([^"]*)"\s*\})re");
    std::string resolved;
    for (std::smatch match; std::regex_search(rest, match, reference); rest = match.suffix()) {
        const std::optional<int32_t> id = resolver(match.str(1));
        if (!id) {
            throw CookError(path, {}, Format("there is no {0} {1}", kind, match.str(1)));
        }
        resolved += match.prefix().str() + std::to_string(*id);
    }
    return resolved + rest;
}

}  // namespace

void ResolveIdReferences(ContentBuild& build, const std::map<std::string, IdResolver>& resolvers) {
    for (const std::string& path : build.sources.List()) {
        build.Try([&] {
            std::string content(AsText(build.sources.Read(path)));
            for (const auto& [kind, resolver] : resolvers) {
                // This plain search spares the files without such a reference the regex and the
                // rewrite.
                if (Contains(content, Format("\"${0}\"", kind))) {
                    content = Resolve(path, std::move(content), kind, resolver);
                    build.sources.AddFile(path, content);
                }
            }
        });
    }
}

void ResolveGuidsAndStrings(ContentBuild& build) {
    // A part such as "a.png#x" exists if "a.png" does, but gets an id under its full path. The
    // check comes first, so an unknown path is given no id.
    const auto toGuidId = [&](const std::string& path) {
        const bool exists = build.sources.Contains(path.substr(0, path.find('#')));
        return exists ? std::optional(build.GetGuidId(path)) : std::nullopt;
    };
    const auto toStringId = [&](const std::string& text) { return build.strings.Add(text); };
    ResolveIdReferences(build, {{"guid", toGuidId}, {"string", toStringId}});
}

}  // namespace Lightfoot::Cook
