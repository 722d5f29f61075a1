/*
 * Loads small prefabs in which toggles and buttons drive other components, and checks what those
 * followers show. The toggle tests look at activity, interactability, colour, sprites and animator
 * parameters, first as the prefab comes up and then after SetIsOn. The button tests look at the
 * state events and at the grey level that follows them. Changes made through SetIsOn or
 * SetInteractable are mostly checked with no step in between, so followers must react within the
 * call; only fades and animators that are not yet ready take frames.
 */
#include "client/korbelt/buttons.h"
#include "client/korbelt/ui/ui_material_effect.h"
#include "engine/animation/animator/animator.h"
#include "engine/graphics/resources/pixel_image.h"
#include "engine/graphics/resources/sprite.h"
#include "tests/support/widget_test.h"

namespace Lightfoot {
namespace {

// Writes one child object as JSON. The components text is pasted right after the RectTransform, so
// it must begin with a comma or be empty.
std::string Plain(std::string_view name, std::string_view components = {}) {
    return Format(R"({{"name": "{0}", "components": [{{"class": "RectTransform"}}{1}]}})", name, components);
}

class ButtonsTest : public WidgetTest {
protected:
    // Reads the object's own flag, not whether its parents are active.
    bool IsActive(std::string_view path) const { return Find<Transform>(path)->GetGameObject()->IsActiveSelf(); }
};

TEST_F(ButtonsTest, EachFollowerShowsTheTogglesStateFromTheFirstFrame) {
    // A and B follow the toggle both ways. C is only ever switched on and D only ever switched
    // off, so each keeps its last state when the toggle goes the other way.
    const std::string followers = Format(
        R"({{"components": [{{"class": "RectTransform"}}, {{"class": "Toggle", "isOn": true}},
          {{"class": "ToggleActivator", "actives": [{{"$object": "A"}}], "deactives": [{{"$object": "B"}}],
            "activesOnly": [{{"$object": "C"}}], "deactivesOnly": [{{"$object": "D"}}]}},
          {{"class": "ToggleInteractable", "actives": [{{"$object": "On"}}], "deactives": [{{"$object": "Off"}}]}},
          {{"class": "ToggleColor", "graphic": {{"$object": "Shade"}}, "toggledColor": "#FF0000FF"}},
          {{"class": "ButtonActivator", "objects": [{{"$object": "E"}}]}}],
        "children": [{0}, {1}, {2}, {3}, {4}, {5}, {6}, {7}]}})",
        Plain("A"), Plain("B"), Plain("C"), Plain("D"), Plain("E"), Plain("On", R"(, {"class": "Button"})"),
        Plain("Off", R"(, {"class": "Button"})"), Plain("Shade", R"(, {"class": "Image", "color": "#FFFFFF00"})"));
    Start({{"ui/followers.prefab", followers}});
    Open("followers.prefab");
    Step();
    // D is active although nothing switched it on: it came so from the prefab, and an on toggle
    // leaves it alone.
    EXPECT_TRUE(IsActive("A") && !IsActive("B") && IsActive("C") && IsActive("D") && IsActive("E"));
    EXPECT_TRUE(Find<Selectable>("On")->GetInteractable());
    EXPECT_FALSE(Find<Selectable>("Off")->GetInteractable());
    // Ten frames are twice what the fade to the toggled colour needs.
    Step(10);
    EXPECT_EQ(Find<Graphic>("Shade")->GetColor(), Color::kRed);

    const Handle<Toggle> toggle = Find<Toggle>("");
    toggle->SetIsOn(false);
    // C was switched on earlier and stays so; D is switched off now.
    EXPECT_TRUE(!IsActive("A") && IsActive("B") && IsActive("C") && !IsActive("D"));
    EXPECT_TRUE(Find<Selectable>("Off")->GetInteractable());
    // The fade to the shade's own transparent white takes 0.1 s, five frames, and hides it as it ends.
    for (int frame = 1; frame <= 4; ++frame) {
        Step();
        EXPECT_TRUE(Find<Graphic>("Shade")->IsEnabled()) << frame;
        // Each of the five frames takes off a fifth: 0.8, 0.6, 0.4, 0.2, and then nothing is left.
        EXPECT_NEAR(Find<Graphic>("Shade")->GetColor().a, 1.0f - 0.2f * static_cast<float>(frame), 1e-4f);
    }
    Step();
    EXPECT_FALSE(Find<Graphic>("Shade")->IsEnabled());
    EXPECT_TRUE(IsActive("E"));

    toggle->SetIsOn(true);
    // D does not come back with the toggle, and E, untouched until now, goes inactive as the
    // toggle is switched on.
    EXPECT_TRUE(IsActive("C") && !IsActive("D") && !IsActive("E"));
    // Enabled again within the call, before any frame, or the fade back to red would not be seen.
    EXPECT_TRUE(Find<Graphic>("Shade")->IsEnabled());
}

TEST_F(ButtonsTest, AnAnimatorFollowerWaitsForItsAnimatorAndThenTakesTheTogglesPresentState) {
    // The door starts inactive, so its animator cannot take the parameter when the toggle first
    // reports its state.
    Start({{"ui/idle.anim", R"({"length": 1, "curves": [{"path": "", "keys": [{"time": 0}]}]})"},
           {"ui/door.controller", R"({"parameters": [{"name": "open", "type": "Bool"}],
               "layers": [{"name": "Base", "states": [{"name": "Idle", "clip": {"$asset": "ui/idle.anim"}}]}]})"},
           {"ui/door.prefab", R"({"components": [{"class": "RectTransform"}, {"class": "Toggle", "isOn": true},
                {"class": "ToggleAnimator", "animator": {"$object": "Door"}, "stateName": "open"}],
              "children": [{"name": "Door", "active": false, "components": [{"class": "RectTransform"},
                {"class": "Animator", "controller": {"$asset": "ui/door.controller"}}]}]})"}});
    Open("door.prefab");
    Step(3);
    const Handle<Animator> door = Find<Animator>("Door");
    // Two changes while the animator is away; only the last one, on, may reach it.
    Find<Toggle>("")->SetIsOn(false);
    Find<Toggle>("")->SetIsOn(true);
    Step();
    door->GetGameObject()->SetActive(true);
    Step(2);
    EXPECT_TRUE(door->GetBool("open"));
    // The animator is ready now, so the parameter follows with no step.
    Find<Toggle>("")->SetIsOn(false);
    EXPECT_FALSE(door->GetBool("open"));
}

TEST_F(ButtonsTest, AnExtendedButtonTellsOfTheStatesThatItShows) {
    Start({{"ui/button.prefab", R"({"components": [{"class": "RectTransform", "sizeDelta": [100, 100]},
                                    {"class": "Image"}, {"class": "ButtonEx"}]})"}});
    Open("button.prefab");
    const Handle<Korbelt::ButtonEx> button = Find<Korbelt::ButtonEx>("");
    std::vector<std::string> shown;
    // Listeners are added after the prefab is open, so the list starts with the first change made
    // below.
    button->ToNormalEvent.Add([&] { shown.push_back("normal"); });
    button->ToHighlightedEvent.Add([&] { shown.push_back("highlighted"); });
    button->ToPressedEvent.Add([&] { shown.push_back("pressed"); });
    button->ToDisabledEvent.Add([&] { shown.push_back("disabled"); });
    Step();
    button->SetInteractable(false);
    button->SetInteractable(true);
    // The point must lie on the button, or no press would be told.
    input.Click({160, 120});
    Play();
    // Stops the test here if too little was told, since the lines below index into the list.
    // Disabled and normal come from the two calls above, and the click must add at least two more.
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown[0], "disabled");
    EXPECT_EQ(shown[1], "normal");
    // Only the presence of the press is checked, not its place among the events of the click.
    EXPECT_NE(std::ranges::find(shown, "pressed"), shown.end());
}

TEST_F(ButtonsTest, ATransitionGreysADisabledButtonAndRestoresItsNormalLevel) {
    // The button is not interactable from the start, so the transition must set the grey level
    // without any change being made.
    Start({{"ui/grey.prefab", R"({"components": [{"class": "RectTransform", "sizeDelta": [100, 100]},
              {"class": "Image"}, {"class": "ButtonEx", "interactable": false}, {"class": "UIGrayscale"},
              {"class": "ButtonTransition", "gryascale": {"$object": ""}}]})"}});
    Open("grey.prefab");
    Step();
    const Handle<Korbelt::UIGrayscale> grey = Find<Korbelt::UIGrayscale>("");
    EXPECT_EQ(grey->grayscale, 0);
    Find<Korbelt::ButtonEx>("")->SetInteractable(true);
    // Here 255 is the level of an enabled button and 0 that of a disabled one, and the change
    // lands within the call.
    EXPECT_EQ(grey->grayscale, 255);
    Find<Korbelt::ButtonEx>("")->SetInteractable(false);
    EXPECT_EQ(grey->grayscale, 0);
}

TEST_F(ButtonsTest, AnExtendedButtonWithoutATargetGraphicStillTellsOfItsStates) {
    // The root has no Image for the button to tint; the image and its grey effect sit on the
    // child. The button must report its states all the same, or the child would keep its level.
    Start({{"ui/grey.prefab", R"({"components": [{"class": "RectTransform", "sizeDelta": [100, 100]},
              {"class": "ButtonEx", "interactable": false},
              {"class": "ButtonTransition", "gryascale": {"$object": "Icon"}}],
            "children": [{"name": "Icon", "components": [{"class": "RectTransform"}, {"class": "Image"},
                          {"class": "UIGrayscale"}]}]})"}});
    Open("grey.prefab");
    Step();
    const Handle<Korbelt::UIGrayscale> grey = Find<Korbelt::UIGrayscale>("Icon");
    EXPECT_EQ(grey->grayscale, 0);
    Find<Korbelt::ButtonEx>("")->SetInteractable(true);
    EXPECT_EQ(grey->grayscale, 255);
}

TEST_F(ButtonsTest, SpriteFollowersSwapTheSpriteWithTheToggle) {
    // Both files hold the same picture, so the sprites can be told apart only by their handles,
    // never by their pixels.
    const std::string picture = std::string(AsText(PixelImage(4, 4).EncodePng()));
    Start({{"ui/off.png", picture},
           {"ui/on.png", picture},
           {"ui/off.png.import", R"({"sprites": [{"name": "off"}]})"},
           {"ui/on.png.import", R"({"sprites": [{"name": "on"}]})"},
           {"ui/sprites.prefab", R"({"components": [{"class": "RectTransform"}, {"class": "Image",
                "sprite": {"$asset": "ui/off.png#off"}}, {"class": "Toggle", "isOn": false},
              {"class": "UIToggleSprite", "toggledSprite": {"$asset": "ui/on.png#on"}},
              {"class": "ToggleSprite", "image": {"$object": "Icon"}, "toggledSprite": {"$asset": "ui/on.png#on"}}],
            "children": [{"name": "Icon", "components": [{"class": "RectTransform"},
                          {"class": "Image", "sprite": {"$asset": "ui/off.png#off"}}]}]})"}});
    Open("sprites.prefab");
    Step();
    const Handle<Image> own = Find<Image>("");
    const Handle<Image> icon = Find<Image>("Icon");
    // Remembered before the first change, as the prefab gives the followers only the toggled
    // sprite and the other must come from what the image showed.
    const Handle<Sprite> off = own->GetSprite();
    // An empty handle would let the inequality below pass without the off sprite ever having
    // loaded.
    ASSERT_TRUE(off);
    Find<Toggle>("")->SetIsOn(true);
    EXPECT_NE(own->GetSprite(), off);
    // One follower changes the image on its own object, the other the image it is pointed at; both
    // must end on the same sprite asset.
    EXPECT_EQ(icon->GetSprite(), own->GetSprite());
    Find<Toggle>("")->SetIsOn(false);
    EXPECT_EQ(own->GetSprite(), off);
    EXPECT_EQ(icon->GetSprite(), off);
}

}  // namespace
}  // namespace Lightfoot
