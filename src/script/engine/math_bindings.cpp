/*
 * Registers the math types that scripts use: vectors, rotations, matrices, colours, rectangles,
 * boxes, rays and curves. Four templates build on one another, with Value giving comparison and
 * printing, Linear adding arithmetic and blends, Vector adding lengths, and Direction adding
 * angles and moves. Each returns its binding, so the caller chains on what is particular to its
 * type. A type enters at the layer whose operations make sense for it: Vector3 at Direction,
 * Vector4 at Vector, Color at Linear and Quaternion at Value.
 */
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
    // The names with two underscores are Lua metamethods, which Lua calls for == and tostring.
    // Equality within a distance does not carry over: with x at 0, 0.8e-5 and 1.6e-5, the first
    // vector equals the second and the second the third, but the first and third differ.
    binding.Static("__eq", [](const T& a, const T& b) { return a == b; })
        .Describe(
            "true when the two are equal: vectors and colours within a distance of 1e-5, rotations when they turn "
            "alike, the rest exactly.")
        .Method("__tostring", [](T& value) { return ToString(value); })
        .Describe("the value as text, as the log prints it.");
    // The member bound last is now __tostring, so a Describe called straight on the result would
    // document that and not the type.
    return binding;
}

/// Declares a value that can also be added, scaled and blended.
template <class T>
ScriptBinding<T> Linear(ScriptRegistry& registry, std::string_view name) {
    ScriptBinding<T> binding = Value<T>(registry, name);
    // Lua calls the same __mul whichever side the value is on, so 2 * v arrives with the number
    // first and needs an overload of its own. The Describe after the first overload covers all
    // three. Between 0 and 10 at t = 1.5, Lerp stops at 10 while LerpUnclamped goes on to 15.
    binding.Static("__add", [](T a, T b) { return a + b; })
        .Describe("the sum, component by component.")
        .Static("__sub", [](T a, T b) { return a - b; })
        .Describe("the difference, component by component.")
        .Static("__mul", [](T a, float scale) { return a * scale; })
        .Describe("the value scaled by a number, on either side, or the product component by component.")
        .Static("__mul", [](float scale, T a) { return a * scale; })
        .Static("__mul", [](T a, T b) { return a * b; })
        .Static("__div", [](T a, float divisor) { return a / divisor; })
        .Describe("the value divided by a number.")
        .Static("Lerp", &T::Lerp)
        .Describe("the blend from a to b at t, which is clamped to 0..1.")
        .Static("LerpUnclamped", &T::LerpUnclamped)
        .Describe("the blend from a to b at t, which may lie outside 0..1 to extrapolate.");
    return binding;
}

// The layer that Vector2, Vector3 and Vector4 share. It binds just x and y, since a T with two
// components has no z; BindVectors adds z and w where they exist.
template <class T>
ScriptBinding<T> Vector(ScriptRegistry& registry, std::string_view name) {
    ScriptBinding<T> binding = Linear<T>(registry, name);
    // Field takes two kinds of pointer here: &T::x points to a member of each vector, while
    // &T::kZero is the address of a constant that belongs to the type. For (3, 4), magnitude is 5,
    // sqrMagnitude 25 and normalized (0.6, 0.8). To test whether that vector is shorter than 6
    // without a square root, compare 25 with 36.
    binding.Field("x", &T::x)
        .Describe("the first component.")
        .Field("y", &T::y)
        .Describe("the second component.")
        .Field("zero", &T::kZero)
        .Describe("all components 0.")
        .Field("one", &T::kOne)
        .Describe("all components 1.")
        .Property("magnitude", &T::Magnitude)
        .Describe("the length.")
        .Property("sqrMagnitude", &T::SqrMagnitude)
        .Describe("the length squared, cheaper than magnitude for comparisons.")
        .Property("normalized", &T::Normalized)
        .Describe("the same direction with length 1; zero for a vector shorter than 1e-5.")
        .Static("__unm", [](T a) { return -a; })
        .Describe("the vector pointing the other way.")
        .Static("Dot", &T::Dot)
        .Describe("the dot product of two vectors.");
    return binding;
}

/// What vectors in the plane and in space have in common.
template <class T>
ScriptBinding<T> Direction(ScriptRegistry& registry, std::string_view name) {
    ScriptBinding<T> binding = Vector<T>(registry, name);
    // In the plane, the signed angle from right to up is 90 and from up to right -90; in space the
    // function takes an axis as well, because the sign depends on the side it is seen from.
    // MoveTowards lands exactly on the target when the step is too long: from 9 towards 10 by 3
    // gives 10. ClampMagnitude keeps the direction, so (3, 4) limited to 2.5 becomes (1.5, 2).
    binding.Field("left", &T::kLeft)
        .Describe("the unit vector along -x.")
        .Field("right", &T::kRight)
        .Describe("the unit vector along +x.")
        .Field("up", &T::kUp)
        .Describe("the unit vector along +y.")
        .Field("down", &T::kDown)
        .Describe("the unit vector along -y.")
        .Static("Min", &T::Min)
        .Describe("the smaller of each component of two vectors.")
        .Static("Max", &T::Max)
        .Describe("the larger of each component of two vectors.")
        .Static("Distance", &T::Distance)
        .Describe("the distance between two points.")
        .Static("Angle", &T::Angle)
        .Describe("the unsigned angle between two directions, in degrees (0 to 180); 0 if either is zero.")
        .Static("SignedAngle", &T::SignedAngle)
        .Describe(
            "the angle from one direction to another in degrees, negative when clockwise (in space: about the given "
            "axis).")
        .Static("MoveTowards", &T::MoveTowards)
        .Describe("the point moved from current towards target by at most the given distance, never past it.")
        .Static("ClampMagnitude", &T::ClampMagnitude)
        .Describe("the vector shortened to the given length if it is longer.");
    return binding;
}

void BindVectors(ScriptRegistry& registry) {
    // The types' own descriptions are set through Extend, because the templates return a binding
    // whose latest declaration is a member. The same pattern serves rotations, colours and shapes
    // below.
    registry.Extend<Vector2>().Describe("A point or direction in the plane; a value, copied on assignment.");
    registry.Extend<Vector3>().Describe("A point or direction in space; a value, copied on assignment. y points up.");
    registry.Extend<Vector4>().Describe("Four numbers, as in a matrix column or a shader vector; a value.");
    // The template arguments of Constructor are the parameter types and the values in parentheses
    // their defaults, so a script that gives just x gets y = 0.
    Direction<Vector2>(registry, "Vellum.Vector2")
        .Constructor<float, float>(0, 0)
        .Describe("a vector from x and y, which default to 0.");

    // With this order of axes, the cross product of right and up is forward: (1, 0, 0) and (0, 1,
    // 0) give (0, 0, 1), and swapping them flips the sign. Slerp differs from Lerp in length too:
    // halfway from (1, 0, 0) to (0, 0, 3) it has length 2, where Lerp gives (0.5, 0, 1.5) with a
    // length of about 1.58.
    Direction<Vector3>(registry, "Vellum.Vector3")
        .Constructor<float, float, float>(0, 0, 0)
        .Describe("a vector from x, y and z, which default to 0.")
        .Field("z", &Vector3::z)
        .Describe("the third component.")
        .Field("forward", &Vector3::kForward)
        .Describe("the unit vector (0, 0, 1).")
        .Field("back", &Vector3::kBack)
        .Describe("the unit vector (0, 0, -1).")
        .Static("Cross", &Vector3::Cross)
        .Describe("the cross product of two vectors.")
        .Static("Slerp", &Vector3::Slerp)
        .Describe("the blend from a to b at t (clamped to 0..1) along an arc, blending length and direction apart.")
        .Static("Project", &Vector3::Project)
        .Describe("the vector projected onto a direction; zero when the direction is zero.")
        .Static("ProjectOnPlane", &Vector3::ProjectOnPlane)
        .Describe("the vector projected onto the plane through the origin with the given normal.")
        .Static("Reflect", &Vector3::Reflect)
        .Describe("the direction mirrored off the plane with the given normal.");

    // Starts from Vector rather than Direction, so a Vector4 has length, dot product and
    // arithmetic but no up, angles or MoveTowards.
    Vector<Vector4>(registry, "Vellum.Vector4")
        .Constructor<float, float, float, float>(0, 0, 0, 0)
        .Describe("a vector from x, y, z and w, which default to 0.")
        .Field("z", &Vector4::z)
        .Describe("the third component.")
        .Field("w", &Vector4::w)
        .Describe("the fourth component.");
}

void BindRotations(ScriptRegistry& registry) {
    registry.Extend<Quaternion>().Describe("A rotation in space; a value. Angles are in degrees.");
    registry.Extend<Matrix4x4>().Describe("A 4 by 4 transform matrix in columns; a value.");
    // Starts from Value and not Linear, because adding or scaling components does not in general
    // leave a rotation; the blends are bound here in forms made for rotations. Products read from
    // right to left: a * b turns by b first. Euler(0, 90, 0) times (0, 0, 1) gives (1, 0, 0).
    // Euler is called with a vector or with three numbers, and a lambda for each picks the
    // overload that a bare address would leave open. The four-number constructor does not
    // normalise, yet Inverse counts on length 1, so a script should read normalized in between. An
    // angle of -30 reads back as 330.
    Value<Quaternion>(registry, "Vellum.Quaternion")
        .Constructor<float, float, float, float>()
        .Describe("a rotation from its four components x, y, z and w; not normalised.")
        .Field("x", &Quaternion::x)
        .Describe("the first component of the axis part.")
        .Field("y", &Quaternion::y)
        .Describe("the second component of the axis part.")
        .Field("z", &Quaternion::z)
        .Describe("the third component of the axis part.")
        .Field("w", &Quaternion::w)
        .Describe("the scalar part.")
        .Field("identity", &Quaternion::kIdentity)
        .Describe("the rotation that turns nothing.")
        .Property("eulerAngles", &Quaternion::EulerAngles)
        .Describe("the rotation as angles about x, y and z in degrees, each 0 to 360.")
        .Property("normalized", &Quaternion::Normalized)
        .Describe("the same rotation with length 1.")
        .Method("Inverse", &Quaternion::Inverse)
        .Describe("the rotation that undoes this one, for a rotation of length 1.")
        .Method("ToAngleAxis", &Quaternion::ToAngleAxis)
        .Describe("the angle in degrees and the axis of this rotation.")
        .Static("__mul", [](Quaternion a, Quaternion b) { return a * b; })
        .Describe("the rotation b followed by a, or a vector turned by the rotation.")
        .Static("__mul", [](Quaternion rotation, Vector3 vector) { return rotation * vector; })
        .Static("Euler", [](Vector3 degrees) { return Quaternion::Euler(degrees); })
        .Describe("the rotation by angles about z, then x, then y, in degrees, given as a vector or as three numbers.")
        .Static("Euler", [](float x, float y, float z) { return Quaternion::Euler(x, y, z); })
        .Static("AngleAxis", &Quaternion::AngleAxis)
        .Describe("the rotation by an angle in degrees about an axis.")
        .Static("LookRotation", &Quaternion::LookRotation, Vector3::kUp)
        .Describe(
            "the rotation that points forward along the given direction, with up (default world up) as near as "
            "possible to up.")
        .Static("FromToRotation", &Quaternion::FromToRotation)
        .Describe("the shortest rotation that turns one direction into another.")
        .Static("Dot", &Quaternion::Dot)
        .Describe("the dot product of two rotations.")
        .Static("Angle", &Quaternion::Angle)
        .Describe("the angle between two rotations, in degrees.")
        .Static("Lerp", &Quaternion::Lerp)
        .Describe("the normalised blend from a to b at t, clamped to 0..1, the shorter way round.")
        .Static("Slerp", &Quaternion::Slerp)
        .Describe("the blend from a to b at t along the arc, clamped to 0..1, the shorter way round.")
        .Static("RotateTowards", &Quaternion::RotateTowards)
        .Describe("the rotation turned from one towards another by at most the given degrees, never past it.");

    // MultiplyPoint and MultiplyVector differ in the translation. With TRS moving by (1, 0, 0), no
    // turn and a scale of 2, the point (1, 1, 1) becomes (3, 2, 2) but the direction (1, 1, 1)
    // becomes (2, 2, 2). The division by w matters for projections: (2, 4, 6) with w = 2 gives (1,
    // 2, 3). A scale of 0 on one axis leaves a matrix without an inverse, so a script that may
    // meet one has to check for zeros.
    Value<Matrix4x4>(registry, "Vellum.Matrix4x4")
        .Field("identity", &Matrix4x4::kIdentity)
        .Describe("the matrix that changes nothing.")
        .Property("inverse", &Matrix4x4::Inverse)
        .Describe("the inverse matrix, or all zeros when the matrix has none.")
        .Method("GetColumn", &Matrix4x4::GetColumn)
        .Describe("the column 0 to 3 as a Vector4; an error for any other index.")
        .Method("MultiplyPoint", &Matrix4x4::MultiplyPoint)
        .Describe("the point transformed by the matrix and divided by the resulting w, as for a projection.")
        .Method("MultiplyVector", &Matrix4x4::MultiplyVector)
        .Describe("the direction transformed by the matrix, ignoring its translation.")
        .Static("__mul", [](const Matrix4x4& a, const Matrix4x4& b) { return a * b; })
        .Describe("the product: b applied first, then a.")
        .Static("TRS", &Matrix4x4::TRS)
        .Describe("the matrix that scales, then rotates, then moves by the given position, rotation and scale.");
}

void BindColors(ScriptRegistry& registry) {
    registry.Extend<Color>().Describe("A colour with red, green, blue and alpha from 0 to 1; a value.");
    registry.Extend<Color32>().Describe("A colour with red, green, blue and alpha from 0 to 255; a value.");
    // The one default belongs to the last parameter, so three numbers make an opaque colour. The
    // arithmetic from Linear takes in alpha as well: white times 0.5 is half transparent, not just
    // gray. ToColor32 clamps before it converts, so parts of 1.2, 0.2 and -0.1 become 255, 51 and
    // 0.
    Linear<Color>(registry, "Vellum.Color")
        .Constructor<float, float, float, float>(1)
        .Describe("a colour from red, green, blue and alpha, each 0 to 1; alpha defaults to 1.")
        .Field("r", &Color::r)
        .Describe("the red part, 0 to 1.")
        .Field("g", &Color::g)
        .Describe("the green part, 0 to 1.")
        .Field("b", &Color::b)
        .Describe("the blue part, 0 to 1.")
        .Field("a", &Color::a)
        .Describe("the opacity, 0 (transparent) to 1.")
        .Field("clear", &Color::kClear)
        .Describe("transparent black (0, 0, 0, 0).")
        .Field("black", &Color::kBlack)
        .Describe("opaque black.")
        .Field("white", &Color::kWhite)
        .Describe("opaque white.")
        .Field("gray", &Color::kGray)
        .Describe("opaque middle gray (0.5, 0.5, 0.5).")
        .Field("red", &Color::kRed)
        .Describe("opaque red.")
        .Field("green", &Color::kGreen)
        .Describe("opaque green.")
        .Field("blue", &Color::kBlue)
        .Describe("opaque blue.")
        .Field("yellow", &Color::kYellow)
        .Describe("opaque yellow (1, 1, 0).")
        .Field("cyan", &Color::kCyan)
        .Describe("opaque cyan.")
        .Field("magenta", &Color::kMagenta)
        .Describe("opaque magenta.")
        .Method("ToColor32", [](Color& color) { return ToColor32(color); })
        .Describe("the colour with parts 0 to 255, each clamped and rounded.");

    // Built on Value, so it has no arithmetic or Lerp; a script that wants to blend converts with
    // ToColor, works there and goes back with ToColor32.
    Value<Color32>(registry, "Vellum.Color32")
        .Constructor<uint8_t, uint8_t, uint8_t, uint8_t>()
        .Describe("a colour from red, green, blue and alpha, each a whole number 0 to 255.")
        .Field("r", &Color32::r)
        .Describe("the red part, 0 to 255.")
        .Field("g", &Color32::g)
        .Describe("the green part, 0 to 255.")
        .Field("b", &Color32::b)
        .Describe("the blue part, 0 to 255.")
        .Field("a", &Color32::a)
        .Describe("the opacity, 0 (transparent) to 255.")
        .Method("ToColor", [](Color32& color) { return ToColor(color); })
        .Describe("the colour with parts 0 to 1.");
}

void BindShapes(ScriptRegistry& registry) {
    registry.Extend<Rect>().Describe("A rectangle in the plane from its minimum corner and its size; a value.");
    registry.Extend<Bounds>().Describe("A box aligned with the axes, from its centre and half its size; a value.");
    // Writing x moves the rectangle, while writing xMin moves one edge. With x 10 and width 20,
    // setting x to 15 puts xMax at 35, but setting xMin to 15 keeps xMax at 30 and leaves a width
    // of 15. Contains leaves out the maximum edges, so a point on the border between two adjoining
    // rectangles lies in one of them and not in both. The size and center have no setter.
    Value<Rect>(registry, "Vellum.Rect")
        .Constructor<float, float, float, float>()
        .Describe("a rectangle from its x, y, width and height.")
        .Field("x", &Rect::x)
        .Describe("the x of the minimum corner.")
        .Field("y", &Rect::y)
        .Describe("the y of the minimum corner.")
        .Field("width", &Rect::width)
        .Describe("the width.")
        .Field("height", &Rect::height)
        .Describe("the height.")
        .Property("xMin", &Rect::XMin, &Rect::SetXMin)
        .Describe("the smallest x; setting it keeps xMax.")
        .Property("yMin", &Rect::YMin, &Rect::SetYMin)
        .Describe("the smallest y; setting it keeps yMax.")
        .Property("xMax", &Rect::XMax, &Rect::SetXMax)
        .Describe("the largest x; setting it keeps xMin.")
        .Property("yMax", &Rect::YMax, &Rect::SetYMax)
        .Describe("the largest y; setting it keeps yMin.")
        .Property("size", &Rect::Size)
        .Describe("the width and height as a Vector2.")
        .Property("center", &Rect::Center)
        .Describe("the centre point.")
        .Method("Contains", &Rect::Contains)
        .Describe("true when the point lies inside, the minimum edges included and the maximum edges not.")
        .Method("Overlaps", &Rect::Overlaps)
        .Describe("true when the two rectangles share some area.");

    // New takes the full size but the box stores half of it: a size of (2, 4, 6) gives extents of
    // (1, 2, 3), and a script that writes extents must halve its numbers itself. Unlike Rect, a
    // box includes its maximum faces, so a point where two boxes touch lies in both.
    Value<Bounds>(registry, "Vellum.Bounds")
        .Static("New", &Bounds::FromCenterSize)
        .Describe("a box from its centre and its full size.")
        .Field("center", &Bounds::center)
        .Describe("the centre of the box.")
        .Field("extents", &Bounds::extents)
        .Describe("half the size of the box.")
        .Property("min", &Bounds::Min)
        .Describe("the corner with the smallest coordinates.")
        .Property("max", &Bounds::Max)
        .Describe("the corner with the largest coordinates.")
        .Property("size", &Bounds::Size)
        .Describe("the full size of the box.")
        .Method("Contains", &Bounds::Contains)
        .Describe("true when the point lies inside the box or on its faces.")
        .Method("Intersects", &Bounds::Intersects)
        .Describe("true when the two boxes touch or overlap.");

    // Registered without Value, so a ray gets no __eq or __tostring here. Its fields are
    // read-only, which keeps a script from giving it a direction of another length and so breaking
    // GetPoint's distances. A ray from (0, 1, 0) along (0, 0, 5) stores (0, 0, 1), and GetPoint(3)
    // is (0, 1, 3).
    registry.Class<Ray>("Vellum.Ray")
        .Describe("A half line from an origin along a direction of length 1.")
        .Constructor<Vector3, Vector3>()
        .Describe("a ray from its origin and its direction, which is normalised.")
        .ReadOnlyField("origin", &Ray::origin)
        .Describe("the point where the ray starts.")
        .ReadOnlyField("direction", &Ray::direction)
        .Describe("the direction of the ray, of length 1.")
        .Method("GetPoint", &Ray::GetPoint)
        .Describe("the point at the given distance along the ray.");
}

}  // namespace

// The one function here that other code can call; the templates and helpers above are local to the
// unnamed namespace.
void BindMath(ScriptRegistry& registry) {
    BindVectors(registry);
    BindRotations(registry);
    BindColors(registry);
    BindShapes(registry);
    // Scripts can read a curve but not build or edit one, since neither a constructor nor its keys
    // are bound here.
    registry.Class<AnimationCurve>("Vellum.AnimationCurve")
        .Describe("A curve of keys that content defines, read by time.")
        .Method("Evaluate", &AnimationCurve::Evaluate)
        .Describe("the curve's value at a time; 0 for a curve without keys.");
}

}  // namespace Lightfoot
