#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "cook/json_source.h"
#include "cook/source_tree.h"
#include "engine/assets/bundle_file.h"
#include "engine/assets/field_writer.h"

namespace Lightfoot::Cook {

/// What an importer is given: one source file to read, and a place for the assets that it makes of it.
///
///     void ImportLantern(ImportContext& context) {
///         FieldValue fields = FieldWriter::Write(ParseLantern(context.GetBytes()));
///         fields["glow"] = context.Add("Texture2D", FieldWriter::Write(MakeGlow()), "glow");
///         context.Add("Lantern", std::move(fields));
///     }
///
/// Importers run on any thread and side by side, so they make no engine objects and keep no state. The same input must
/// give the same fields. Whatever fails here throws CookError.
class ImportContext {
public:
    /// Is handed each asset as it is added, with whether it is the file's main asset, so that a file of many large
    /// assets never holds them all. What it throws fails the file.
    using AssetSink = std::function<void(StoredAsset& asset, bool isMain)>;

    ImportContext(const SourceTree& sources, std::string path, AssetSink sink = {});

    const std::string& GetPath() const { return path; }
    const Bytes& GetBytes() const { return bytes; }
    std::string_view GetText() const { return AsText(bytes); }
    FieldValue GetJson() const { return ParseJson(path, GetText()); }

    /// The import options: the JSON of the file "PATH.import", or the record's defaults when there is none.
    template <class Options>
    Options GetOptions() {
        return ReadFields<Options>(GetOptionsPath(), GetOptionsJson());
    }
    FieldValue GetOptionsJson();

    /// The path from the root of a file that is named relative to this one.
    std::string GetSiblingPath(std::string_view relative) const;

    /// Other source files, by their paths from the root.
    bool HasSource(std::string_view otherPath);
    Bytes ReadSource(std::string_view otherPath);

    /// Adds the file's main asset, or with a part a further one, and returns a reference to it. The fields are a record
    /// as the class's Fields function reads it; AssetReference{"path"} in it refers to another source's asset.
    AssetReference Add(std::string_view className, FieldValue fields, std::string_view part = {});
    /// Whether an asset of that part has been added, in whatever case of letters; the empty part is the main asset.
    bool HasPart(std::string_view part) const;

    [[noreturn]] void Fail(const std::string& field, const std::string& cause) const;

    /// Tells of something in the file that its assets leave out, which does not fail it. Of each kind only the first is
    /// told, followed by how many more there are: a model may hold hundreds of the same.
    void Warn(std::string_view kind, const std::string& field, const std::string& cause);
    /// Each as "file: field: cause", in the order of their kinds' first warnings.
    std::vector<std::string> ListWarnings() const;

    /// The main asset first. Those that went to a sink come without their fields.
    std::vector<StoredAsset> TakeAssets() { return std::move(assets); }

    /// Every path that was read or asked about: while none of them changes, neither do the assets.
    const std::set<std::string>& GetInputs() const { return inputs; }

private:
    std::string GetOptionsPath() const { return path + ".import"; }

    const SourceTree& sources;
    std::string path;
    std::set<std::string> inputs;
    Bytes bytes;
    AssetSink sink;
    std::vector<StoredAsset> assets;
    struct Warning {
        std::string kind;
        std::string text;
        int furtherCount = 0;
    };
    std::vector<Warning> warnings;
    /// Their paths in lower case, which a model of many pictures asks about once for each.
    std::unordered_set<std::string> lowerAssetPaths;
};

}  // namespace Lightfoot::Cook
