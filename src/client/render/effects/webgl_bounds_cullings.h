#pragma once

#include "client/render/frame/cameras.h"
#include "engine/math/geometry.h"

namespace Lightfoot {

/// The owner of boxes in WebGLBoundsCullings. It frees them before it goes.
class IBoundsCullingObserver {
public:
    /// The box that was added with that parameter has come into view, or left it. A new box counts as in view.
    virtual void OnCullingInvoke(bool isVisible, int param) = 0;

    /// While this is false, its boxes are not tested.
    virtual bool IsActive() const = 0;

protected:
    ~IBoundsCullingObserver() = default;
};

/// Tells the owners of boxes in the world when these get too small on the main camera's screen or leave its view, and
/// when they return. A few boxes are tested in each frame, in rotation. Main thread only.
class WebGLBoundsCullings {
public:
    /// Join and leave the frame. Boxes stay.
    static void Initialize();
    static void Dispose();

    /// Returns the slot. Within `cullingNear` of the camera, a box is never too small. The observer may be null.
    static int AddCullingBounds(Vector3 center, Vector3 extents, float cullingNear, float sizeCulling,
                                IBoundsCullingObserver* observer, int observeParam);

    // Both ignore a slot that is not in use.
    static void UpdateCullingBounds(int slot, Vector3 center, Vector3 extents, float cullingNear, float sizeCulling);
    static void RemoveCullingBounds(int slot);
};

/// The tests of a box against a camera. A field of view is vertical, and in degrees.
class CPUCullingUtility {
public:
    /// Roughly the share of the screen's height that the box covers.
    static float CalcEvaluteSize(Vector3 cameraPosition, float fieldOfView, Vector3 center, Vector3 extents);
    static bool SizeTestInEvalute(Vector3 cameraPosition, float fieldOfView, Vector3 center, Vector3 extents,
                                  float minScreenSize);

    /// True unless the box lies wholly behind one of the planes.
    static bool TestPlanesAABB(const FrustumVectors& planes, Vector3 center, Vector3 extents);

    /// The planes in the form that tests many boxes against them fastest: made once, it tests as TestPlanesAABB does.
    static PlaneSet ToPlaneSet(const FrustumVectors& planes);
};

}  // namespace Lightfoot
