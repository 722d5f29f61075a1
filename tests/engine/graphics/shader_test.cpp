/*
 * Runs shader texts through parsing, compiling and drawing, then checks the pixels on screen and
 * the captured log. A shader becomes a material, AddQuad puts it on a quad over the screen, and
 * the colour read back tells which variant and property value were used. Broken shaders are
 * checked through the same two channels: an error that names the place, and a magenta picture.
 * Reading the errors also takes them out of the log, so each check covers what was logged since
 * the one before.
 */
#include <gmock/gmock.h>

#include "engine/graphics/shading/shader_library.h"
#include "tests/support/graphics_test.h"
#include "tests/support/log_capture.h"

namespace Vellum {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr RectInt kWholeScreen{0, 0, 64, 64};

// The output colour shows which path was taken: red is 1 for the pass High and 0 for Low, green is
// the value of _Green, and blue is 1 when _BLUE is on. The first Code block stands outside both
// SubShaders and gives them the uniform and the vertex stage they share.
constexpr std::string_view kLevelsShader = R"(Shader Test/Levels
Property _Green Range 0 1 0.25
Keywords _BLUE
Code
#include "vellum.glsl"
uniform float _Green;
#ifdef _BLUE
const float blue = 1.0;
#else
const float blue = 0.0;
#endif
#ifdef VERTEX
void main() { gl_Position = ObjectToClip(aPosition); }
#endif
EndCode
SubShader 300
Pass High
Code
#ifdef FRAGMENT
void main() { fragColor = vec4(1, _Green, blue, 1); }
#endif
EndCode
SubShader 100
Pass Low
Code
#ifdef FRAGMENT
void main() { fragColor = vec4(0, _Green, blue, 1); }
#endif
EndCode
)";

class ShaderTest : public GraphicsTest {
protected:
    Handle<Camera> camera = AddPixelCamera();
    LogCapture log;
};

// The sources are added from weakest to strongest, so each new value must win over those that are
// still set.
TEST_F(ShaderTest, LooksUpBlockThenMaterialThenGlobalThenDefault) {
    const Handle<Material> material = MakeMaterial(kLevelsShader);
    const Handle<MeshRenderer> renderer = AddQuad(kWholeScreen, material);
    // Renders a new frame for each reading, so a property changed since the last one takes effect.
    const auto green = [&] { return ToColor(Render().At(0, 0)).g; };

    EXPECT_NEAR(green(), 0.25f, 0.01f);
    Shader::Globals().SetFloat("_Green", 0.5f);
    EXPECT_NEAR(green(), 0.5f, 0.01f);
    material->SetFloat("_Green", 0.75f);
    // The shader declares no such property, and setting it must leave _Green at 0.75.
    material->SetFloat("_Unknown", 1.0f);
    EXPECT_NEAR(green(), 0.75f, 0.01f);
    MaterialPropertyBlock block;
    block.SetFloat("_Green", 1.0f);
    renderer->SetPropertyBlock(&block);
    EXPECT_NEAR(green(), 1.0f, 0.01f);
    // Null takes the block away, and the material's own 0.75 shows again.
    renderer->SetPropertyBlock(nullptr);
    EXPECT_NEAR(green(), 0.75f, 0.01f);
}

TEST_F(ShaderTest, KeywordsAndLevelOfDetailChooseTheVariant) {
    const Handle<Material> material = MakeMaterial(kLevelsShader);
    // With green at 0 the results are pure colours: (1, 0, 1) is magenta, (1, 0, 0) red and (0, 0,
    // 1) blue. The material's value also outranks a global one.
    material->SetFloat("_Green", 0.0f);
    AddQuad(kWholeScreen, material);

    material->EnableKeyword("_BLUE");
    EXPECT_EQ(ToColor(Render().At(0, 0)), Color::kMagenta);
    material->DisableKeyword("_BLUE");
    EXPECT_EQ(ToColor(Render().At(0, 0)), Color::kRed);
    // The global keyword turns blue on although the material has it disabled. A limit of 200 rules
    // out SubShader 300, so the pass Low draws with red at 0.
    Shader::Globals().SetKeyword("_BLUE", true);
    Shader::SetGlobalMaximumLOD(200);
    EXPECT_EQ(ToColor(Render().At(0, 0)), Color::kBlue);
    // Passes are found without regard to case and counted within the chosen SubShader. High
    // belongs to the one ruled out, hence -1.
    EXPECT_EQ(material->FindPass("low"), 0);
    EXPECT_EQ(material->FindPass("High"), -1);
}

TEST_F(ShaderTest, WarmingUpCompilesTheVariantThatADrawUses) {
    // The undeclared name is compiled under _BLUE alone, so the plain variant works and the other
    // fails.
    const Handle<Shader> shader = MakeShader(
        "Shader Test/HalfBroken\nKeywords _BLUE\nPass\nCode\n#include \"vellum.glsl\"\n"
        "#ifdef _BLUE\nfloat f = missing;\n#endif\n#ifdef VERTEX\nvoid main() { gl_Position = ObjectToClip(aPosition); "
        "}\n"
        "#else\nvoid main() { fragColor = vec4(1); }\n#endif\nEndCode");
    ShaderVariantCollection collection;
    collection.variants = {{shader, {"_BLUE"}}};

    EXPECT_TRUE(shader->WarmUp({}));
    EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
    collection.WarmUpShader(*shader);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Test/HalfBroken")));
    // A second try still reports failure, but logs nothing new: the last check of this test would
    // find the error.
    EXPECT_FALSE(shader->WarmUp(std::vector<PropertyId>{"_BLUE"}));

    const Handle<Material> material = Material::Create(shader);
    AddQuad(kWholeScreen, material);
    Render();
    EXPECT_TRUE(RegionIs(kWholeScreen, Color::kWhite));
    material->EnableKeyword("_BLUE");
    Render();
    EXPECT_TRUE(RegionIs(kWholeScreen, Color::kMagenta));
    EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
}

TEST_F(ShaderTest, ACompileErrorNamesFileAndLineOnceAndDrawsMagenta) {
    const std::string head = "Shader Broken\nPass\nCode\n#include \"vellum.glsl\"\n#include \"part.glsl\"\n";
    const std::pair<Handle<Shader>, std::string> kCases[] = {
        {Shader::Create({"a.shader", head + "float f = missing;\nEndCode"}, {{"part.glsl", "\n\n"}}), "a.shader:6:"},
        {Shader::Create({"b.shader", head + "EndCode"}, {{"part.glsl", "\nfloat f = missing;"}}), "part.glsl:2:"},
        {Shader::Create({"c.shader", head + "EndCode"}), "part.glsl"},
    };
    for (const auto& [shader, place] : kCases) {
        const Handle<MeshRenderer> renderer = AddQuad(kWholeScreen, Material::Create(shader));
        Step();
        Render();
        EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr(place)));
        EXPECT_TRUE(RegionIs(kWholeScreen, Color::kMagenta));
        // Otherwise this quad would stay on screen, and the next round could pass on its magenta.
        renderer->SetEnabled(false);
    }
}

TEST_F(ShaderTest, TextThatIsNoShaderIsRefusedWithItsLine) {
    const std::pair<std::string_view, std::string_view> kCases[] = {
        {"Shader A\nPass\nZTest Sometimes", "test.shader:3: 'Sometimes'"},
        {"Shader A\n\nBlend One", "test.shader:3: wrong number"},
        {"Shader A\nProperty _A Color 1 1", "test.shader:2: wrong number"},
        {"Shader A\nQueue Transparent+x", "test.shader:2:"},
        {"Shader A\nPass\nCode\nvoid main() {}", "no EndCode"},
        {"Shader A\nPass", "needs code"},
        {"", "name is missing"},
    };
    for (const auto& [text, complaint] : kCases) {
        // A refused text still yields a shader object, which answers that it is not supported.
        EXPECT_FALSE(MakeShader(text)->IsSupported());
        EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr(complaint)));
    }
}

TEST_F(ShaderTest, EmbeddedShadersCompileInstancedAndSkinned) {
    for (std::string_view name :
         {ShaderLibrary::kErrorShader, ShaderLibrary::kBlitShader, ShaderLibrary::kSpriteShader}) {
        // Keywords are tried one at a time, not in combination.
        for (const PropertyId keyword : {"", "INSTANCING_ON", "SKINNING_ON", "VELLUM_ENCODE_SRGB"}) {
            EXPECT_TRUE(Shader::Find(name)->WarmUp({&keyword, 1})) << name << " " << keyword.GetName();
        }
    }
}

}  // namespace
}  // namespace Vellum
