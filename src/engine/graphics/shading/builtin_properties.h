#pragma once

#include "engine/graphics/shading/property_id.h"

/// The ids of the properties, keywords and tags that the engine itself sets or reads.
namespace Vellum::BuiltinId {

inline const PropertyId kColor = "_Color";
inline const PropertyId kMainTex = "_MainTex";

inline const PropertyId kObjectToWorld = "vellum_ObjectToWorld";
inline const PropertyId kLightmap = "vellum_Lightmap";
inline const PropertyId kLightmapST = "vellum_LightmapST";
inline const PropertyId kLightData = "vellum_LightData";
inline const PropertyId kLightIndices = "vellum_LightIndices";
inline const PropertyId kSpecCube = "vellum_SpecCube0";
inline const PropertyId kSpecCubeIntensity = "vellum_SpecCube0Intensity";

/// A constant buffer of up to 256 matrices, each from the mesh's space to the space of the draw's own matrix.
inline const PropertyId kBones = "VellumBones";
inline const PropertyId kSkinWeightCount = "vellum_SkinWeightCount";

inline const PropertyId kInstancingOn = "INSTANCING_ON";
inline const PropertyId kSkinningOn = "SKINNING_ON";
inline const PropertyId kLightmapOn = "LIGHTMAP_ON";

inline const ShaderTagId kUntaggedPass = "SRPDefaultUnlit";
inline const ShaderTagId kForwardPass = "Forward";
inline const ShaderTagId kShadowCasterPass = "ShadowCaster";

}  // namespace Vellum::BuiltinId
