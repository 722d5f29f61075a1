/*
 * Turns the particles of a system into one mesh in world space for a camera and passes it on as
 * draw items. PrepareForCamera drives the work: its GeometryBuilder reads the system's frame and
 * particles, then either writes a quad per particle straight into the vertex buffer or appends
 * copies of meshes to shared lists. The builder also gathers how far the geometry reaches from the
 * particles' positions, which GetBounds adds to the system's bounds. AppendDrawItems uses the flag
 * and the mesh left by the last preparation, so preparation has to come first.
 */
#include "engine/particles/particle_system_renderer.h"

#include <bit>
#include <cstddef>

#include "engine/graphics/resources/mesh.h"
#include "engine/graphics/view/camera.h"
#include "engine/math/lanes.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace Vellum {
namespace {

constexpr int kQuadCorners = 4;
// Two triangles that share the diagonal from corner 0 to corner 2. The corners run lower left,
// upper left, upper right, lower right, as WriteQuad stores them.
constexpr std::array<uint32_t, 6> kQuadIndices = {0, 1, 2, 2, 3, 0};

// Laid out as GetVertexLayout declares it, in 44 bytes without gaps: the position at 0, the normal
// at 12, the colour at 24 and the texture coordinate at 28. QuadStore depends on these offsets.
struct Vertex {
    Vector3 position;
    Vector3 normal;
    /// The bytes of a Color32 in one word: a store of bytes might change anything, and would make the compiler read
    /// everything again after each vertex.
    uint32_t color;
    Vector4 uv;
};

/// Writes the corners of one quad, each in three whole stores: the position, the normal with the colour, which are the
/// same at every corner and overwrite the fourth lane of the position, and the texture coordinate.
class QuadStore {
public:
    QuadStore(Lanes normal, uint32_t color) : normalAndColor(normal) {
        // The colour's bits go into the lane unconverted, so that one store can write the normal
        // and the colour together.
        normalAndColor[3] = std::bit_cast<float>(color);
    }

    void Write(Vertex& vertex, Lanes position, Lanes uv) const {
        static_assert(offsetof(Vertex, normal) + sizeof(float) == kLanesSize);
        static_assert(offsetof(Vertex, color) + sizeof(float) == offsetof(Vertex, normal) + kLanesSize);
        static_assert(offsetof(Vertex, uv) + kLanesSize == sizeof(Vertex));
        auto* bytes = reinterpret_cast<std::byte*>(&vertex);
        // This store covers bytes 0 to 15 and spills into normal.x, which starts at 12. The normal
        // has to be stored after it to put the right value there.
        StoreLanes(bytes, position);
        StoreLanes(bytes + offsetof(Vertex, normal), normalAndColor);
        StoreLanes(bytes + offsetof(Vertex, uv), uv);
    }

private:
    static constexpr size_t kLanesSize = sizeof(Lanes);

    Lanes normalAndColor;
};

/// The texture coordinates of a quad's corners: the tile's lower left and upper right in u and v, and custom data in
/// z and w.
class QuadCoordinates {
public:
    /// `tile` has the scale in xy and the offset in zw.
    QuadCoordinates(Vector4 tile, Vector2 custom)
        : corners(Corners(ToLanes(tile))), custom{custom.x, custom.y, custom.x, custom.y} {}

    // In these shuffles 0 to 3 pick from the corners and 4 to 7 from the custom data, so this one
    // gives (left, bottom, custom.x, custom.y).
    Lanes LowerLeft() const { return __builtin_shufflevector(corners, custom, 0, 1, 4, 5); }
    Lanes UpperLeft() const { return __builtin_shufflevector(corners, custom, 0, 3, 4, 5); }
    Lanes UpperRight() const { return __builtin_shufflevector(corners, custom, 2, 3, 4, 5); }
    Lanes LowerRight() const { return __builtin_shufflevector(corners, custom, 2, 1, 4, 5); }

private:
    /// (left, bottom, right, top).
    static Lanes Corners(Lanes tile) {
        // A tile with scale (0.25, 0.5) and offset (0.5, 0) has its far corner at (0.75, 0.5),
        // which gives (0.5, 0, 0.75, 0.5).
        const Lanes offset = __builtin_shufflevector(tile, tile, 2, 3, 2, 3);
        const Lanes scale = __builtin_shufflevector(tile, tile, 0, 1, 0, 1);
        const Lanes farCorner = offset + scale;
        return __builtin_shufflevector(offset, farCorner, 0, 1, 6, 7);
    }

    Lanes corners;
    Lanes custom;
};

/// A function of its own with everything that it calls inline, so that the colour never passes between functions
/// through memory, which stalls.
[[gnu::flatten, gnu::noinline]] uint32_t GetColorWord(const Particle& particle, const ParticleSettings& settings) {
    return ToColorWord(ToLanes(particle.GetColor(settings)));
}

const VertexLayout& GetVertexLayout() {
    // Has to match Vertex in order and size: three floats, three floats, four colour bytes, four
    // floats.
    static constexpr VertexAttributeDescriptor kAttributes[] = {
        {VertexAttribute::Position, VertexAttributeFormat::Float32, 3},
        {VertexAttribute::Normal, VertexAttributeFormat::Float32, 3},
        {VertexAttribute::Color, VertexAttributeFormat::UNorm8, 4},
        {VertexAttribute::TexCoord0, VertexAttributeFormat::Float32, 4},
    };
    static const VertexLayout layout(kAttributes);
    return layout;
}

/// Equal to `value == 0`, tested on the bits: a comparison of floats must also tell NaN apart, which takes several
/// instructions, and every quad asks three times. Only the two zeros have no bit set but the sign.
bool IsZero(float value) {
    // The shift drops the sign, so the bits 0x80000000 of minus zero become 0. A NaN keeps its
    // exponent bits and counts as not zero.
    return (std::bit_cast<uint32_t>(value) << 1) == 0;
}

/// Three directions in world space.
struct Axes {
    static Axes Of(Quaternion rotation) {
        return {rotation * Vector3::kRight, rotation * Vector3::kUp, rotation * Vector3::kForward};
    }

    // Takes a vector measured along these axes to world space: (2, 1, 0) becomes twice `right`
    // plus once `up`.
    Vector3 Apply(Vector3 local) const { return right * local.x + up * local.y + forward * local.z; }

    Vector3 right;
    Vector3 up;
    Vector3 forward;
};

/// The same in registers.
struct AxesLanes {
    explicit AxesLanes(const Axes& axes)
        : right(ToLanes(axes.right)), up(ToLanes(axes.up)), forward(ToLanes(axes.forward)) {}
    AxesLanes(Lanes right, Lanes up, Lanes forward) : right(right), up(up), forward(forward) {}

    Lanes Apply(Vector3 local) const { return right * local.x + up * local.y + forward * local.z; }

    Lanes right;
    Lanes up;
    Lanes forward;
};

/// Turns the particles of one system into vertices in world space, for one camera.
class GeometryBuilder {
public:
    GeometryBuilder(const ParticleLook& look, ParticleSystem& system, const Camera& camera)
        : look(look),
          system(system),
          frame(system.GetFrame()),
          camera(camera),
          eye(camera.GetTransform()->GetPosition()),
          view(Axes::Of(camera.GetTransform()->GetRotation())),
          common(ChooseCommonAxes()),
          viewHeightPerDepth(2 * std::tan(camera.fieldOfView * kDegToRad / 2)) {}

    void BuildQuads(Mesh& mesh) {
        // The buffer is set up anew only when the number of vertices changes. Otherwise the old
        // contents are overwritten in place, four vertices a particle, in drawing order.
        if (const int count = system.GetParticleCount() * kQuadCorners; mesh.GetVertexCount() != count) {
            mesh.SetVertexBufferParams(count, GetVertexLayout());
        }
        auto* next = reinterpret_cast<Vertex*>(mesh.EditVertexBufferData().data());
        ForEachInOrder(
            [&](const Particle& particle) { WriteQuad(particle, std::exchange(next, next + kQuadCorners)); });
    }

    void BuildMeshes(std::span<const MeshCopy> meshes, std::vector<Vertex>& vertices, std::vector<uint32_t>& indices) {
        vertices.clear();
        indices.clear();
        ForEachInOrder([&](const Particle& particle) {
            // With three meshes a draw of 0.5 gives index 1. The remainder brings a draw of
            // exactly 1 back to index 0; it needs at least one mesh, which PrepareForCamera
            // checks.
            const MeshCopy& mesh =
                meshes[FloorToInt(particle.GetRandom(ParticleTrait::Mesh) * meshes.size()) % meshes.size()];
            // The indices go first, while the size of `vertices` is still the number before this
            // copy: after 24 vertices, the mesh's index 2 becomes 26.
            for (const int index : mesh.triangles) {
                indices.push_back(static_cast<uint32_t>(vertices.size() + index));
            }
            AppendMesh(particle, mesh, vertices);
        });
    }

    // Meaningful only after a build; before one it is 0.
    float GetReach() const { return std::sqrt(reachSquared); }

private:
    /// What is drawn last lies in front.
    template <class Visit>
    void ForEachInOrder(Visit visit) const {
        const std::span<const Particle> particles = system.GetParticles();
        // The particles are stored oldest first, so the plain order draws the youngest last and
        // the reversed order the oldest last.
        if (look.sortMode == ParticleSortMode::None || look.sortMode == ParticleSortMode::YoungestInFront) {
            std::ranges::for_each(particles, visit);
        } else if (look.sortMode == ParticleSortMode::OldestInFront) {
            std::for_each(particles.rbegin(), particles.rend(), visit);
        } else {
            for (const auto& [nearness, particle] : SortFarthestFirst(particles)) {
                visit(*particle);
            }
        }
    }

    const std::vector<std::pair<float, const Particle*>>& SortFarthestFirst(std::span<const Particle> particles) const {
        // Kept between calls to reuse its memory. The one list serves every builder, so a result
        // holds only until the next sort, and two threads must not sort at once.
        static std::vector<std::pair<float, const Particle*>> sorted;
        sorted.clear();
        for (const Particle& particle : particles) {
            const Vector3 away = frame.simulationToWorld.MultiplyPoint3x4(particle.position) - eye;
            // Depth is measured along the view, the other mode by distance from the eye. The
            // square serves as well as the distance, since only the order counts.
            const float far =
                look.sortMode == ParticleSortMode::Depth ? Vector3::Dot(away, view.forward) : away.SqrMagnitude();
            // Negated so that the ascending sort puts the farthest first: depths 2 and 5 become -2
            // and -5, and -5 comes ahead. NaN is replaced by 0, as it would break the strict order
            // that sorting requires. Equal values are ordered by address, which puts the older
            // particle first.
            sorted.emplace_back(std::isnan(far) ? 0 : -far, &particle);
        }
        std::ranges::sort(sorted);
        return sorted;
    }

    Axes ChooseCommonAxes() const {
        if (look.renderMode == ParticleRenderMode::HorizontalBillboard) {
            // The quad lies flat: its top edge points along world forward, and its normal, the
            // opposite of the third axis, points up.
            return {Vector3::kRight, Vector3::kForward, Vector3::kDown};
        }
        if (look.renderMode == ParticleRenderMode::VerticalBillboard) {
            // Leaving out the height of the view direction keeps the quad upright however far the
            // camera tilts.
            return Axes::Of(Quaternion::LookRotation({view.forward.x, 0, view.forward.z}));
        }
        if (look.alignment == ParticleAlignment::World) {
            return Axes::Of(Quaternion::kIdentity);
        }
        if (look.alignment == ParticleAlignment::Local) {
            return Axes::Of(system.GetTransform()->GetRotation());
        }
        // Built from the direction alone, the axes do not follow the camera's roll.
        return look.allowRoll ? view : Axes::Of(Quaternion::LookRotation(view.forward));
    }

    /// Seen from the front, a positive turn about z is clockwise. Most particles only roll, and that case is kept
    /// short.
    [[gnu::always_inline]] Axes Orient(const Particle& particle, Vector3 centre) const {
        const Axes axes = sharesAxes ? common : ChooseOwnAxes(particle, centre);
        const Vector3 turn = particle.rotation;
        if (turn.x != 0 || turn.y != 0) {
            return Tumble(axes, turn);
        }
        if (turn.z != 0) {
            // At a quarter turn `right` becomes minus `up`, and `up` becomes `right`: the top edge
            // swings to the right.
            const float sine = std::sin(turn.z);
            const float cosine = std::cos(turn.z);
            return {axes.right * cosine - axes.up * sine, axes.right * sine + axes.up * cosine, axes.forward};
        }
        return axes;
    }

    // Whether one set of axes serves the whole system, before the particles' own rotation.
    // Horizontal and vertical billboards ignore the alignment, and so do stretched quads, whose
    // axes come from Stretch.
    bool AllFaceOneWay() const {
        const bool isFree =
            look.renderMode == ParticleRenderMode::Billboard || look.renderMode == ParticleRenderMode::Mesh;
        return !isFree ||
               (look.alignment != ParticleAlignment::Facing && look.alignment != ParticleAlignment::Velocity);
    }

    Axes ChooseOwnAxes(const Particle& particle, Vector3 centre) const {
        if (look.alignment == ParticleAlignment::Facing) {
            // The up vector of `common` carries allowRoll over to facing particles: it is the
            // camera's own when roll is allowed and an unrolled one when not.
            return Axes::Of(Quaternion::LookRotation(centre - eye, common.up));
        }
        return Axes::Of(Quaternion::LookRotation(frame.simulationToWorld.MultiplyVector(particle.totalVelocity)));
    }

    static Axes Tumble(Axes axes, Vector3 turn) {
        // Euler is given degrees, and the minus on z keeps the same sense of turning as the
        // rolling case in Orient. The turned axes are relative to the particle's, so Apply takes
        // them on to world space.
        const Axes turned = Axes::Of(Quaternion::Euler(Vector3{turn.x, turn.y, -turn.z} * kRadToDeg));
        return {axes.Apply(turned.right), axes.Apply(turned.up), axes.Apply(turned.forward)};
    }

    Vector3 GetSize(const Particle& particle) const {
        const Vector3 size = particle.GetSize(system) * frame.sizeScale;
        return flips ? Flip(particle, size) : size;
    }

    /// Mirrors the size on the axes that the particle's dice choose.
    Vector3 Flip(const Particle& particle, Vector3 size) const {
        const auto sign = [&](uint32_t axis, float share) {
            // The comparison is strict: with a share of 0.25 a draw of 0.2 mirrors the axis and a
            // draw of 0.25 does not.
            return particle.GetRandom(ParticleTrait::Flip, axis) < share ? -1.0f : 1.0f;
        };
        return {size.x * sign(0, look.flip.x), size.y * sign(1, look.flip.y), size.z * sign(2, look.flip.z)};
    }

    /// Along the view, for the limit on screen.
    float GetDepth(Lanes point) const { return Dot3(point - eyeLanes, viewForwardLanes); }

    Vector3 LimitOnScreen(Vector3 size, float depth) const {
        // The limits are shares of the view's height at that depth. With a height of 10 and a
        // maximum of 0.5, a size of 8 by 4 shrinks to 5 by 2.5.
        const float viewHeight = camera.orthographic ? 2 * camera.orthographicSize : viewHeightPerDepth * depth;
        const float largest = std::max(std::abs(size.x), std::abs(size.y));
        const float allowed = Clamp(largest, look.minParticleSize * viewHeight, look.maxParticleSize * viewHeight);
        // One factor for the whole size keeps its proportions and mirrored signs. Behind a
        // perspective camera the height is negative, so positive shares give negative limits and
        // the size drops to zero. A size that is zero already is returned as it is, to avoid
        // dividing by it.
        return allowed == largest || largest == 0 ? size : size * (std::max(allowed, 0.0f) / largest);
    }

    /// As the matrix multiplies a point, in registers.
    Lanes ToWorld(Vector3 point) const {
        return toWorld[0] * point.x + toWorld[1] * point.y + toWorld[2] * point.z + toWorld[3];
    }

    /// Orient for a quad. Most quads face one way and only roll, and that case stays in registers: the turn is worked
    /// on the two axes, not on each corner.
    [[gnu::always_inline]] AxesLanes OrientQuad(const Particle& particle, Lanes centre) const {
        const Vector3 turn = particle.rotation;
        // Axes of the particle's own and turns about x or y take the general way through Orient.
        if (!sharesAxes || !IsZero(turn.x) || !IsZero(turn.y)) {
            return AxesLanes(Orient(particle, ToVector3(centre)));
        }
        if (!IsZero(turn.z)) {
            const float sine = std::sin(turn.z);
            const float cosine = std::cos(turn.z);
            const AxesLanes& axes = commonLanes;
            return {axes.right * cosine - axes.up * sine, axes.right * sine + axes.up * cosine, axes.forward};
        }
        return commonLanes;
    }

    /// Turned from the eye's side to run back along the velocity, and as long as the speed says.
    AxesLanes Stretch(const Particle& particle, Lanes position, Lanes& centre, Vector3& size) const {
        const Vector3 world = ToVector3(position);
        // The limit comes before the stretching, so it holds for the width but not for the final
        // length.
        size = LimitOnScreen(GetSize(particle), GetDepth(position));
        const Vector3 velocity = frame.simulationToWorld.MultiplyVector(particle.totalVelocity);
        Axes axes;
        axes.right = -velocity.Normalized();
        // An orthographic camera looks the same way everywhere, while a perspective one sees each
        // particle along its own line from the eye.
        axes.forward = camera.orthographic ? view.forward : (world - eye).Normalized();
        axes.up = Vector3::Cross(axes.forward, axes.right).Normalized();
        // The height becomes the base of the length, and the width stays the width. A size of 1 by
        // 2, a length scale of 2, a velocity scale of 0.5 and a speed of 3 give a length of 4 +
        // 1.5 = 5.5 and a width of 1.
        size = {size.y * look.lengthScale + velocity.Magnitude() * look.velocityScale, size.x, size.z};
        // Moved back by half the length, so that the front end stays at the particle and the rest
        // trails behind it.
        centre = ToLanes(world + axes.right * (size.x / 2));
        return AxesLanes(axes);
    }

    void WriteQuad(const Particle& particle, Vertex* corners) {
        // The colour comes first, while few values are live: its calls cost every vector register.
        const uint32_t color = GetColorWord(particle, system);
        const Lanes position = ToWorld(particle.position);
        Lanes centre = position;
        Vector3 size;
        AxesLanes axes = commonLanes;
        if (look.renderMode == ParticleRenderMode::Stretch) {
            axes = Stretch(particle, position, centre, size);
        } else {
            axes = OrientQuad(particle, position);
            size = LimitOnScreen(GetSize(particle), GetDepth(position));
        }
        if (hasPivot) {
            // The pivot counts in sizes: 0.5 along `up` with a height of 2 moves the quad by 1.
            centre += axes.Apply(look.pivot * size);
        }
        const Lanes across = axes.right * (size.x / 2);
        const Lanes upward = axes.up * (size.y / 2);
        const float offCentreSquared = isOffCentre ? Dot3(centre - position, centre - position) : 0;
        const Lanes reachOfCorner = across + upward;
        // Measured from the particle's position, since the system's bounds hold positions, not the
        // centres of quads. The square of a + b is at most twice a² + b², so the doubling covers
        // the farthest corner without a root: a centre 3 away with a corner 4 from it gives 50,
        // where 49 is the most needed. When the new value is NaN, std::max keeps the old one.
        reachSquared = std::max(reachSquared, 2 * (offCentreSquared + Dot3(reachOfCorner, reachOfCorner)));

        const QuadCoordinates uv =
            hasSteadyCoordinates
                ? steadyCoordinates
                : QuadCoordinates(particle.GetSheetTile(system.textureSheetAnimation), GetCustomData(particle));
        // The third axis points away from the side to be seen, so the normal is its opposite.
        const QuadStore store(-axes.forward, color);
        store.Write(corners[0], centre - across - upward, uv.LowerLeft());
        store.Write(corners[1], centre - across + upward, uv.UpperLeft());
        store.Write(corners[2], centre + across + upward, uv.UpperRight());
        store.Write(corners[3], centre + across - upward, uv.LowerRight());
    }

    void AppendMesh(const Particle& particle, const MeshCopy& mesh, std::vector<Vertex>& vertices) {
        const Vector3 position = frame.simulationToWorld.MultiplyPoint3x4(particle.position);
        const Axes axes = Orient(particle, position);
        const Vector3 size = GetSize(particle);
        const Color color = particle.GetColor(system);
        const Vector4 tile = particle.GetSheetTile(system.textureSheetAnimation);
        const Vector2 custom = GetCustomData(particle);
        for (const MeshCopy::Vertex& vertex : mesh.vertices) {
            // The pivot is added before scaling, so it is in the mesh's own units. Unlike quads,
            // meshes are not limited on screen.
            const Vector3 offset = axes.Apply((vertex.position + look.pivot) * size);
            const Vector2 uv = vertex.uv * tile.XY() + tile.ZW();
            vertices.push_back({position + offset,
                                axes.Apply(vertex.normal),
                                ToColorWord(ToLanes(vertex.color * color)),
                                {uv.x, uv.y, custom.x, custom.y}});
            // The offset already starts at the particle's position, so its own length is exact and
            // needs no doubling.
            reachSquared = std::max(reachSquared, offset.SqrMagnitude());
        }
    }

    Vector2 GetCustomData(const Particle& particle) const {
        return look.sendsCustomData ? particle.GetCustomData(system.customData) : Vector2();
    }

    const ParticleLook& look;
    ParticleSystem& system;
    const ParticleFrame& frame;
    const Camera& camera;
    // Members are initialised in the order of declaration: `common` is chosen from `look`,
    // `system` and `view`, and the register copies below are made from `eye`, `view`, `common` and
    // `frame`. Those have to stay above what uses them.
    const Vector3 eye;
    const Axes view;
    const Axes common;
    const AxesLanes commonLanes{common};
    const Lanes eyeLanes = ToLanes(eye);
    const Lanes viewForwardLanes = ToLanes(view.forward);
    const std::array<Lanes, 4> toWorld = {
        ToLanes(frame.simulationToWorld.columns[0]), ToLanes(frame.simulationToWorld.columns[1]),
        ToLanes(frame.simulationToWorld.columns[2]), ToLanes(frame.simulationToWorld.columns[3])};
    // The height that a perspective view gains with each unit of depth: about 1.155 at a field of
    // view of 60 degrees.
    const float viewHeightPerDepth;
    const bool sharesAxes = AllFaceOneWay();
    const bool flips = !look.flip.Equals({});
    const bool hasPivot = !look.pivot.Equals({});
    // Only a pivot or stretching moves a quad's centre off its particle. For other quads WriteQuad
    // takes that distance as 0.
    const bool isOffCentre = hasPivot || look.renderMode == ParticleRenderMode::Stretch;
    /// Without a sheet's tiles or custom data every quad has the same texture coordinates, put together once.
    const bool hasSteadyCoordinates = !system.textureSheetAnimation.IsAnimated() && !look.sendsCustomData;
    const QuadCoordinates steadyCoordinates{Particle::kWholeTile, Vector2()};
    float reachSquared = 0;
};

}  // namespace

ParticleSystem* ParticleSystemRenderer::FindSystem() {
    // The handle is kept after the first search and tests false once its system is gone, which
    // starts a new search.
    if (!system) {
        system = GetGameObject()->GetComponent<ParticleSystem>();
    }
    return system.Get();
}

Bounds ParticleSystemRenderer::GetBounds() {
    Bounds bounds = FindSystem() ? system->GetBounds() : Bounds{GetTransform()->GetPosition(), {}};
    // The system's bounds hold only the centres. The reach, left by the last PrepareForCamera,
    // adds room on all sides for the geometry around them.
    bounds.extents += Vector3::kOne * reach;
    return bounds;
}

bool ParticleSystemRenderer::PrepareForCamera(Camera& camera) {
    // FindSystem has to come first, since it fills the handle that the next test reads. The
    // comparison with None relies on the modes that draw standing before it in the enum.
    hasGeometry = FindSystem() && system->GetParticleCount() > 0 && renderMode < ParticleRenderMode::None &&
                  (renderMode != ParticleRenderMode::Mesh || !meshes.empty()) && !IsForceRenderingOff();
    if (!hasGeometry) {
        return true;
    }
    if (!built) {
        built = Object::Create<Mesh>();
        // A new mesh has no indices yet, so the count sent before no longer applies.
        indexedQuads = 0;
    }
    GeometryBuilder builder(*this, *system, camera);
    if (renderMode == ParticleRenderMode::Mesh) {
        // Shared by all renderers to reuse their memory; the contents matter only until they are
        // copied into the mesh below.
        static std::vector<Vertex> vertices;
        static std::vector<uint32_t> indices;
        meshCopies.resize(meshes.size());
        for (size_t index = 0; index < meshes.size(); ++index) {
            meshCopies[index].Follow(meshes[index]);
        }
        builder.BuildMeshes(meshCopies, vertices, indices);
        built->SetVertexBuffer<Vertex>(GetVertexLayout(), vertices);
        built->SetIndexBuffer(indices);
        // The indices of the meshes have replaced those of the quads. The 0 makes SetQuadIndices
        // send them again when the mode changes back.
        indexedQuads = 0;
    } else {
        builder.BuildQuads(*built);
        SetQuadIndices(system->GetParticleCount());
    }
    reach = builder.GetReach();
    return true;
}

// Quad n has the same six indices in every renderer, so one list that only grows serves them all:
// quad 1 has 4, 5, 6, 6, 7, 4. The mesh takes the first part of it, and only when the number of
// quads differs from the last one sent.
void ParticleSystemRenderer::SetQuadIndices(int quadCount) {
    static std::vector<uint32_t> indices;
    // Goes on after the quads already in the list, so a smaller or equal count adds nothing.
    for (auto quad = static_cast<uint32_t>(indices.size() / kQuadIndices.size()); std::cmp_less(quad, quadCount);
         ++quad) {
        for (const uint32_t corner : kQuadIndices) {
            indices.push_back(quad * kQuadCorners + corner);
        }
    }
    if (std::exchange(indexedQuads, quadCount) != quadCount) {
        built->SetIndexBuffer(std::span<const uint32_t>(indices).first(quadCount * kQuadIndices.size()));
    }
}

void ParticleSystemRenderer::AppendDrawItems(std::vector<DrawItem>& items) {
    if (hasGeometry) {
        // A quad is a single sheet whose back can come into view, as when a horizontal billboard
        // is seen from below.
        AppendForEachMaterial(items, {.mesh = built.Get(), .isTwoSided = renderMode != ParticleRenderMode::Mesh});
    }
}

void ParticleSystemRenderer::OnDestroy() {
    // The mesh was created by this renderer in PrepareForCamera, so it goes with it.
    DestroyImmediate(built);
}

// Only settings are listed. The built mesh, its reach and the count of indexed quads are left out,
// as PrepareForCamera works them out again.
void ParticleSystemRenderer::Fields(FieldArchive& archive) {
    Renderer::Fields(archive);
    archive.Value("renderMode", renderMode);
    archive.Value("alignment", alignment);
    archive.Value("sortMode", sortMode);
    archive.Value("sortingFudge", sortingFudge);
    archive.Value("minParticleSize", minParticleSize);
    archive.Value("maxParticleSize", maxParticleSize);
    archive.Value("pivot", pivot);
    archive.Value("flip", flip);
    archive.Value("allowRoll", allowRoll);
    archive.Value("lengthScale", lengthScale);
    archive.Value("velocityScale", velocityScale);
    archive.Value("sendsCustomData", sendsCustomData);
    archive.Value("meshes", meshes);
}

}  // namespace Vellum
