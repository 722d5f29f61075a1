/*
 * Each importer here makes one asset from one source: text is stored as raw bytes, while the
 * others parse the source as JSON and hand on its fields.
 */
#include "cook/basic_importers.h"

namespace Lightfoot::Cook {

void ImportText(ImportContext& context) {
    context.Add("TextAsset", FieldValue::Record{{"bytes", context.GetBytes()}});
}

void ImportTemplate(ImportContext& context) {
    context.Add(kTemplateClassName, context.GetJson());
}

void ImportScene(ImportContext& context) {
    FieldValue scene = context.GetJson();
    if (!scene.Find("roots")) {
        context.Fail("roots", "is missing");
    }
    context.Add(kSceneClassName, std::move(scene));
}

void ImportAssetByClass(ImportContext& context) {
    FieldValue fields = context.GetJson();
    const FieldValue className = fields.Take("class");
    // Fail must not return here, since the string is dereferenced below without a second test.
    if (!className.As<std::string>()) {
        context.Fail("class", "must name the asset's class");
    }
    context.Add(*className.As<std::string>(), std::move(fields));
}

}  // namespace Lightfoot::Cook
