/*
 * Turns the JSON tree of a template into a flat list of nodes, each with its flags, name, parent
 * index and a block of components. A first pass numbers the nodes depth first and records the path
 * of each one; a second pass, in the same order, writes the components and works out the flags.
 * The second pass relies on parents coming before their children, because a child looks up its
 * parent's rectangle and layer. Names, records and blocks go into the data file along the way, and
 * the finished tree is added last.
 */
#include "cook/rgui/rgui_template_compiler.h"

#include "base/format.h"
#include "base/strings.h"
#include "client/rgui/core/components/rgui_com_table.h"
#include "client/rgui/core/objects/layer_flags.h"
#include "client/rgui/core/rgui_core.h"
#include "cook/content/content_build.h"
#include "cook/rgui/model_templates.h"
#include "cook/rgui/rgui_record_writer.h"

namespace Lightfoot::Cook {
namespace {

using ComItem = RGUIData::ComBlockItem::ComItem;

/// These draw too, though a node gets no canvas renderer for them at run time.
constexpr ComType kFurtherDrawnTypes[] = {ComType::SkeletonGraphic, ComType::CircleImage, ComType::CircleRawImage,
                                          ComType::UIBlockPolygon};

struct NodeSettings {
    std::string name;
    bool active = true;
    std::string layer;
    bool logicRoot = false;
    bool baseView = false;
    int createSpeed = 1;
};

void Fields(FieldArchive& archive, NodeSettings& settings) {
    archive.Value("name", settings.name);
    archive.Value("active", settings.active);
    archive.Value("layer", settings.layer);
    archive.Value("logicRoot", settings.logicRoot);
    archive.Value("baseView", settings.baseView);
    archive.Value("createSpeed", settings.createSpeed);
    if (settings.createSpeed < 1 || settings.createSpeed > 3) {
        archive.Fail("createSpeed", "must be 1, 2 or 3");
    }
}

struct ComponentSettings {
    ComType type = ComType::Max;
    bool enabled = true;
};

// A node between the two passes. `parent` is an index into the same list, always lower than the
// node's own, and -1 for the root. `hasRect` means nothing until WriteBlock has run for the node.
struct SourceNode {
    NodeSettings settings;
    FieldValue::Array components;
    std::string field;
    int parent = -1;
    bool hasRect = false;
};

bool IsDrawn(ComType type) {
    return RGUICore::IsRequireCanvasRenderer(type) || std::ranges::count(kFurtherDrawnTypes, type) > 0;
}

bool Holds(const std::vector<ComItem>& items, ComType type) {
    return std::ranges::count(items, type, &ComItem::poolType) > 0;
}

/// Adds, with their defaults, the engine components that go without saying. Returns whether the node has a rectangle.
bool AddImpliedComponents(std::vector<ComItem>& items, bool isBelowRect) {
    // A component that the source gives explicitly is kept with its settings, so only absent types
    // are added.
    const auto imply = [&](ComType type) {
        if (!Holds(items, type)) {
            items.push_back({.poolType = type});
        }
    };
    if (std::ranges::any_of(items, IsDrawn, &ComItem::poolType)) {
        imply(ComType::CanvasRenderer);
    }
    if (Holds(items, ComType::UIOverrideOrder)) {
        imply(ComType::Canvas);
    }
    // This must come before the MeshRenderer test: a lone TextMesh first gains a MeshRenderer,
    // which in turn brings in a MeshFilter.
    if (Holds(items, ComType::TextMesh)) {
        imply(ComType::MeshRenderer);
    }
    if (Holds(items, ComType::MeshRenderer)) {
        imply(ComType::MeshFilter);
    }
    // Tested after the steps above, because an implied CanvasRenderer or Canvas counts as well. A
    // node below a rectangle gets one too, unless it names a plain Transform.
    const bool hasRect = Holds(items, ComType::RectTransform) || Holds(items, ComType::CanvasRenderer) ||
                         std::ranges::any_of(items, RGUICore::IsRequireRectTransform, &ComItem::poolType) ||
                         (isBelowRect && !Holds(items, ComType::Transform));
    // If the source gave a Transform but a rectangle is needed, the list now holds both, which
    // WriteBlock refuses.
    imply(hasRect ? ComType::RectTransform : ComType::Transform);
    return hasRect;
}

class TemplateCompiler {
public:
    TemplateCompiler(RGUIFileWriter& file, const std::string& path) : file(file), source{path, {}} {}

    // Meant for one call per compiler, since the nodes and link ids add up in its members.
    std::vector<StoredNodeTree::Node> Compile(FieldValue root) {
        // All nodes are numbered first, since a component may link to a later one.
        Collect(std::move(root), {}, -1, {});
        // Checked before any index is narrowed to int16_t below. At the limit of 32767 nodes the
        // last index is 32766.
        if (nodes.size() > kMaxTemplateNodes) {
            Fail({}, "has too many nodes");
        }
        if (nodes.front().settings.name.empty()) {
            nodes.front().settings.name = Path(source.path).stem();
        }
        std::vector<StoredNodeTree::Node> stored;
        for (SourceNode& node : nodes) {
            // Kept as a statement of its own because GetFlags reads the hasRect that WriteBlock
            // sets. Inside the braces below, GetFlags would be evaluated first.
            const int32_t blockId = WriteBlock(node);
            stored.push_back(
                {GetFlags(node), file.AddName(node.settings.name), static_cast<int16_t>(node.parent), blockId});
        }
        return stored;
    }

private:
    [[noreturn]] void Fail(const std::string& field, const std::string& cause) const {
        throw CookError(source.path, field, cause);
    }

    // Removes the member from the object, so that what remains can be read as plain node settings.
    // A null member counts as an empty array, while any other kind of value fails.
    FieldValue::Array TakeArray(FieldValue& object, const std::string& field, std::string_view name) const {
        FieldValue member = object.Take(name);
        if (auto* elements = member.As<FieldValue::Array>()) {
            return std::move(*elements);
        }
        if (!member.IsNull()) {
            Fail(FieldPath(field, name), "must be an array");
        }
        return {};
    }

    // Numbers the node before its children. For a root with a child a that has a child b, the
    // paths are "" for 0, "a" for 1 and "a/b" for 2; the root's own name is never part of a path.
    void Collect(FieldValue object, const std::string& field, int parent, const std::string& pathPrefix) {
        if (!object.As<FieldValue::Record>()) {
            Fail(field, "must be an object");
        }
        FieldValue::Array components = TakeArray(object, field, "components");
        FieldValue::Array children = TakeArray(object, field, "children");
        const int linkId = static_cast<int>(nodes.size());
        nodes.push_back({ReadFields<NodeSettings>(source.path, object, field), std::move(components), field, parent});

        const std::string path = parent < 0 ? "" : pathPrefix + nodes.back().settings.name;
        // emplace leaves an existing entry alone, which is how the first of two equal paths keeps
        // its id.
        source.linkIds.emplace(path, linkId);
        for (size_t index = 0; index < children.size(); ++index) {
            // The recursion appends to `nodes` and may move its elements, so only the index and
            // local copies are used across it.
            Collect(std::move(children[index]), FieldPath(FieldPath(field, "children"), index), linkId,
                    parent < 0 ? "" : path + "/");
        }
    }

    // Writes the components in source order, adds the implied ones and stores the block. The sort
    // gives engine types their own keys, in enum order, and all the others one shared key. Those
    // therefore come last and, the sort being stable, in the order of the source.
    int32_t WriteBlock(SourceNode& node) {
        const std::string field = FieldPath(node.field, "components");
        std::vector<ComItem> items;
        for (size_t index = 0; index < node.components.size(); ++index) {
            const ComItem item = WriteComponent(node.components[index], FieldPath(field, index));
            if (Holds(items, item.poolType)) {
                Fail(FieldPath(field, index), Format("the node has a {0} already", item.poolType));
            }
            items.push_back(item);
        }
        // The parent's flag is final here, as its block was written earlier in the loop of
        // Compile.
        node.hasRect = AddImpliedComponents(items, node.parent >= 0 && nodes[node.parent].hasRect);
        if (node.hasRect && Holds(items, ComType::Transform)) {
            Fail(field, "this node needs a RectTransform in place of its Transform");
        }
        // The client makes an object of the engine types that lead its block.
        std::ranges::stable_sort(
            items, {}, [](const ComItem& item) { return std::min(item.poolType, ComType::VellumComponentTypeMax); });
        return file.AddBlock({items});
    }

    // Reads the settings that all components share, then lets the table row for the type visit the
    // record's own fields. A type without a visitor gets no pool entry and keeps the default
    // index.
    ComItem WriteComponent(const FieldValue& component, const std::string& field) {
        const ComponentSettings settings = ReadComponentSettings(component, field);
        const RGUIComRow* row = RGUIComTable::Find(settings.type);
        if (!row) {
            Fail(FieldPath(field, "class"), "must name a component type");
        }
        RGUIRecordWriter archive(file, source, settings.type, component, field);
        if (row->visitNewRecord) {
            row->visitNewRecord(archive);
        }
        // Called even when nothing was visited, so that members the type does not know are still
        // refused.
        const Bytes record = archive.Finish();
        ComItem item{settings.enabled, settings.type};
        if (row->visitNewRecord) {
            // A type that does not store its records still gets an index, but with empty bytes in
            // place of the record.
            item.poolIndex = file.AddRecord(settings.type, row->storesRecords ? ByteSpan(record) : ByteSpan());
        }
        return item;
    }

    ComponentSettings ReadComponentSettings(const FieldValue& component, const std::string& field) const {
        ComponentSettings settings;
        // Unknown members are ignored here because they belong to the type's record, which is read
        // separately.
        FieldReader reader(component, field, UnknownFields::Ignore);
        reader.Value("class", settings.type);
        reader.Value("enabled", settings.enabled);
        if (const std::optional<FieldError> error = reader.Finish()) {
            Fail(error->field, error->cause);
        }
        return settings;
    }

    NodeCreateFlag GetFlags(SourceNode& node) const {
        NodeSettings& settings = node.settings;
        // The resolved layer is written back into the node, so that its children can inherit it in
        // turn. A root without a layer falls back on "UI" if it has a rectangle, else on
        // "Default".
        if (settings.layer.empty()) {
            settings.layer = node.parent >= 0 ? nodes[node.parent].settings.layer : node.hasRect ? "UI" : "Default";
        }
        NodeCreateFlag flags = GetLayerFlag(node);
        SetFlags(flags, NodeCreateFlag::Disable, !settings.active);
        SetFlags(flags, NodeCreateFlag::LogicRootTransfom, settings.logicRoot);
        SetFlags(flags, NodeCreateFlag::BaseView, settings.baseView);
        // A speed of 1 sets neither flag. Other values than 1 to 3 were refused when the settings
        // were read.
        SetFlags(flags, NodeCreateFlag::CreateSpeedX2, settings.createSpeed == 2);
        SetFlags(flags, NodeCreateFlag::CreateSpeedX3, settings.createSpeed == 3);
        return flags;
    }

    // The default layer needs no entry in the table: without one it is stored as None. Other
    // layers that have no flag fail.
    NodeCreateFlag GetLayerFlag(const SourceNode& node) const {
        const int wanted = Layers::NameToLayer(node.settings.layer);
        for (const auto& [flag, layer] : kLayerFlags) {
            if (layer == wanted) {
                return flag;
            }
        }
        if (wanted != Layers::kDefault) {
            Fail(FieldPath(node.field, "layer"), "is not a layer that a template can use");
        }
        return NodeCreateFlag::None;
    }

    RGUIFileWriter& file;
    RGUITemplateSource source;
    std::vector<SourceNode> nodes;
};

}  // namespace

// The suffix is matched in any case and the rest of the path keeps its own, so "UI/Panel.RGUI"
// becomes "UI/Panel.prefab".
std::string ToTemplateAssetPath(std::string_view path) {
    const bool isTemplate = ToLower(path).ends_with(kRGUITemplateSuffix);
    return isTemplate ? Path(path).replace_extension(".prefab").string() : std::string(path);
}

// The bundle comes from the source path, but the asset name from the client's path in lower case:
// "ui/Panel.rgui" is stored as "panel.prefab".
void CompileRGUITemplate(RGUIFileWriter& file, const std::string& path) {
    const std::string assetPath = ToTemplateAssetPath(path);
    const std::string abName = file.build.GetBundleName(path);
    const std::string assetName = Path(ToLower(assetPath)).filename();
    FieldValue root = ParseJson(path, AsText(file.build.sources.Read(path)));
    file.AddTree(
        {file.AddName(abName), file.AddName(assetName), TemplateCompiler(file, path).Compile(std::move(root))});
    file.build.AddToDatabase(assetPath, abName, assetName);
}

// Compile takes its tree apart, so it is given a copy of the model's. No database entry is made
// here.
void CompileModelTemplate(RGUIFileWriter& file, const ModelTemplate& model) {
    file.AddTree({file.AddName(model.bundleName), file.AddName(model.assetName),
                  TemplateCompiler(file, model.path).Compile(model.source)});
}

}  // namespace Lightfoot::Cook
