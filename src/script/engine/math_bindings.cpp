#include "engine/math/animation_curve.h"
#include "engine/math/formatters.h"
#include "script/engine/bindings.h"
#include "script/script_registry.h"

namespace Lightfoot {
namespace {

/// Declares a value that can be compared and printed.
template <class T>
ScriptBinding<T> Value(ScriptRegistry& registry, std::string_view name) {
    ScriptBinding<T> binding = registry.Class<T>(name);
    binding.Static("__eq", [](const T& a, const T& b) { return a == b; }).Method("__tostring", [](T& value) {
        return ToString(value);
    });
    return binding;
}

/// Declares a value that can also be added, scaled and blended.
template <class T>
ScriptBinding<T> Linear(ScriptRegistry& registry, std::string_view name) {
    ScriptBinding<T> binding = Value<T>(registry, name);
    binding.Static("__add", [](T a, T b) { return a + b; })
        .Static("__sub", [](T a, T b) { return a - b; })
        .Static("__mul", [](T a, float scale) { return a * scale; })
        .Static("__mul", [](float scale, T a) { return a * scale; })
        .Static("__mul", [](T a, T b) { return a * b; })
        .Static("__div", [](T a, float divisor) { return a / divisor; })
        .Static("Lerp", &T::Lerp)
        .Static("LerpUnclamped", &T::LerpUnclamped);
    return binding;
}

template <class T>
ScriptBinding<T> Vector(ScriptRegistry& registry, std::string_view name) {
    ScriptBinding<T> binding = Linear<T>(registry, name);
    binding.Field("x", &T::x)
        .Field("y", &T::y)
        .Field("zero", &T::kZero)
        .Field("one", &T::kOne)
        .Property("magnitude", &T::Magnitude)
        .Property("sqrMagnitude", &T::SqrMagnitude)
        .Property("normalized", &T::Normalized)
        .Static("__unm", [](T a) { return -a; })
        .Static("Dot", &T::Dot);
    return binding;
}

/// What vectors in the plane and in space have in common.
template <class T>
ScriptBinding<T> Direction(ScriptRegistry& registry, std::string_view name) {
    ScriptBinding<T> binding = Vector<T>(registry, name);
    binding.Field("left", &T::kLeft)
        .Field("right", &T::kRight)
        .Field("up", &T::kUp)
        .Field("down", &T::kDown)
        .Static("Min", &T::Min)
        .Static("Max", &T::Max)
        .Static("Distance", &T::Distance)
        .Static("Angle", &T::Angle)
        .Static("SignedAngle", &T::SignedAngle)
        .Static("MoveTowards", &T::MoveTowards)
        .Static("ClampMagnitude", &T::ClampMagnitude);
    return binding;
}

void BindVectors(ScriptRegistry& registry) {
    Direction<Vector2>(registry, "Vellum.Vector2").Constructor<float, float>(0, 0);

    Direction<Vector3>(registry, "Vellum.Vector3")
        .Constructor<float, float, float>(0, 0, 0)
        .Field("z", &Vector3::z)
        .Field("forward", &Vector3::kForward)
        .Field("back", &Vector3::kBack)
        .Static("Cross", &Vector3::Cross)
        .Static("Slerp", &Vector3::Slerp)
        .Static("Project", &Vector3::Project)
        .Static("ProjectOnPlane", &Vector3::ProjectOnPlane)
        .Static("Reflect", &Vector3::Reflect);

    Vector<Vector4>(registry, "Vellum.Vector4")
        .Constructor<float, float, float, float>(0, 0, 0, 0)
        .Field("z", &Vector4::z)
        .Field("w", &Vector4::w);
}

void BindRotations(ScriptRegistry& registry) {
    Value<Quaternion>(registry, "Vellum.Quaternion")
        .Constructor<float, float, float, float>()
        .Field("x", &Quaternion::x)
        .Field("y", &Quaternion::y)
        .Field("z", &Quaternion::z)
        .Field("w", &Quaternion::w)
        .Field("identity", &Quaternion::kIdentity)
        .Property("eulerAngles", &Quaternion::EulerAngles)
        .Property("normalized", &Quaternion::Normalized)
        .Method("Inverse", &Quaternion::Inverse)
        .Method("ToAngleAxis", &Quaternion::ToAngleAxis)
        .Static("__mul", [](Quaternion a, Quaternion b) { return a * b; })
        .Static("__mul", [](Quaternion rotation, Vector3 vector) { return rotation * vector; })
        .Static("Euler", [](Vector3 degrees) { return Quaternion::Euler(degrees); })
        .Static("Euler", [](float x, float y, float z) { return Quaternion::Euler(x, y, z); })
        .Static("AngleAxis", &Quaternion::AngleAxis)
        .Static("LookRotation", &Quaternion::LookRotation, Vector3::kUp)
        .Static("FromToRotation", &Quaternion::FromToRotation)
        .Static("Dot", &Quaternion::Dot)
        .Static("Angle", &Quaternion::Angle)
        .Static("Lerp", &Quaternion::Lerp)
        .Static("Slerp", &Quaternion::Slerp)
        .Static("RotateTowards", &Quaternion::RotateTowards);

    Value<Matrix4x4>(registry, "Vellum.Matrix4x4")
        .Field("identity", &Matrix4x4::kIdentity)
        .Property("inverse", &Matrix4x4::Inverse)
        .Method("GetColumn", &Matrix4x4::GetColumn)
        .Method("MultiplyPoint", &Matrix4x4::MultiplyPoint)
        .Method("MultiplyVector", &Matrix4x4::MultiplyVector)
        .Static("__mul", [](const Matrix4x4& a, const Matrix4x4& b) { return a * b; })
        .Static("TRS", &Matrix4x4::TRS);
}

void BindColors(ScriptRegistry& registry) {
    Linear<Color>(registry, "Vellum.Color")
        .Constructor<float, float, float, float>(1)
        .Field("r", &Color::r)
        .Field("g", &Color::g)
        .Field("b", &Color::b)
        .Field("a", &Color::a)
        .Field("clear", &Color::kClear)
        .Field("black", &Color::kBlack)
        .Field("white", &Color::kWhite)
        .Field("gray", &Color::kGray)
        .Field("red", &Color::kRed)
        .Field("green", &Color::kGreen)
        .Field("blue", &Color::kBlue)
        .Field("yellow", &Color::kYellow)
        .Field("cyan", &Color::kCyan)
        .Field("magenta", &Color::kMagenta)
        .Method("ToColor32", [](Color& color) { return ToColor32(color); });

    Value<Color32>(registry, "Vellum.Color32")
        .Constructor<uint8_t, uint8_t, uint8_t, uint8_t>()
        .Field("r", &Color32::r)
        .Field("g", &Color32::g)
        .Field("b", &Color32::b)
        .Field("a", &Color32::a)
        .Method("ToColor", [](Color32& color) { return ToColor(color); });
}

void BindShapes(ScriptRegistry& registry) {
    Value<Rect>(registry, "Vellum.Rect")
        .Constructor<float, float, float, float>()
        .Field("x", &Rect::x)
        .Field("y", &Rect::y)
        .Field("width", &Rect::width)
        .Field("height", &Rect::height)
        .Property("xMin", &Rect::XMin, &Rect::SetXMin)
        .Property("yMin", &Rect::YMin, &Rect::SetYMin)
        .Property("xMax", &Rect::XMax, &Rect::SetXMax)
        .Property("yMax", &Rect::YMax, &Rect::SetYMax)
        .Property("size", &Rect::Size)
        .Property("center", &Rect::Center)
        .Method("Contains", &Rect::Contains)
        .Method("Overlaps", &Rect::Overlaps);

    Value<Bounds>(registry, "Vellum.Bounds")
        .Static("New", &Bounds::FromCenterSize)
        .Field("center", &Bounds::center)
        .Field("extents", &Bounds::extents)
        .Property("min", &Bounds::Min)
        .Property("max", &Bounds::Max)
        .Property("size", &Bounds::Size)
        .Method("Contains", &Bounds::Contains)
        .Method("Intersects", &Bounds::Intersects);

    registry.Class<Ray>("Vellum.Ray")
        .Constructor<Vector3, Vector3>()
        .ReadOnlyField("origin", &Ray::origin)
        .ReadOnlyField("direction", &Ray::direction)
        .Method("GetPoint", &Ray::GetPoint);
}

}  // namespace

void BindMath(ScriptRegistry& registry) {
    BindVectors(registry);
    BindRotations(registry);
    BindColors(registry);
    BindShapes(registry);
    registry.Class<AnimationCurve>("Vellum.AnimationCurve").Method("Evaluate", &AnimationCurve::Evaluate);
}

}  // namespace Lightfoot
