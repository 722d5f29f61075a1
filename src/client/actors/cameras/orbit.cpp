/*
 * Ties each shared orbit setting to its name in templates, so that the cameras built on these
 * settings can use one list.
 */
#include "client/actors/cameras/orbit.h"

#include "engine/scene/field_archive.h"

namespace Lightfoot {

// The strings are the keys that templates use, so renaming a member must leave its string alone. A
// setting added to the struct needs a line here too, or it keeps its default whatever the template
// says.
void OrbitFields(FieldArchive& archive, OrbitSettings& settings) {
    archive.Value("fieldOfView", settings.fieldOfView);
    archive.Value("TargetOffset", settings.TargetOffset);
    archive.Value("AllowRotation", settings.AllowRotation);
    archive.Value("AllowXRotation", settings.AllowXRotation);
    archive.Value("AllowYRotation", settings.AllowYRotation);
    archive.Value("OriginAngle", settings.OriginAngle);
    archive.Value("RotationSensitivity", settings.RotationSensitivity);
    archive.Value("MinPitchAngle", settings.MinPitchAngle);
    archive.Value("MaxPitchAngle", settings.MaxPitchAngle);
    archive.Value("RotationSmoothing", settings.RotationSmoothing);
    archive.Value("AllowZoom", settings.AllowZoom);
    archive.Value("MaxDistance", settings.MaxDistance);
    archive.Value("MinDistance", settings.MinDistance);
    archive.Value("ZoomSmoothing", settings.ZoomSmoothing);
    archive.Value("SmoothOffsetSpeed", settings.SmoothOffsetSpeed);
    archive.Value("MinYawAngle", settings.MinYawAngle);
    archive.Value("MaxYawAngle", settings.MaxYawAngle);
    archive.Value("AutoSmoothing", settings.AutoSmoothing);
}

}  // namespace Lightfoot
