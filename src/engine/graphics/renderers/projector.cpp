/*
 * Hands the projector's frustum settings, ignored layers and material to the archive, each under
 * the name of its field.
 */
#include "engine/graphics/renderers/projector.h"

#include "engine/scene/field_archive.h"

namespace Vellum {

void Projector::Fields(FieldArchive& archive) {
    archive.Value("orthographic", orthographic);
    archive.Value("orthographicSize", orthographicSize);
    archive.Value("nearClipPlane", nearClipPlane);
    archive.Value("farClipPlane", farClipPlane);
    archive.Value("fieldOfView", fieldOfView);
    archive.Value("aspectRatio", aspectRatio);
    archive.Value("ignoreLayers", ignoreLayers);
    archive.Value("material", material);
}

}  // namespace Vellum
