/*
 * Builds small UI scenes in a UiTestWorld and checks where elements lie, which one a point hits,
 * what a press or a drag sets off and what a lookup by name reports. Pointer tests drive the world
 * with Press, MoveTo, Release and Tap, while probes and click listeners write to a shared journal,
 * so the order of calls is checked along with their presence. Input reaches handlers only once
 * AddDispatcher has given the world an enabled dispatcher; hit tests and lookups are direct
 * queries that work without one. Coordinates start at the bottom left with y upwards, and a world
 * made without a size is 720 x 1280 at scale 1.
 */
#include "platform/ui.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/ui_test_world.h"
#include "platform/transition_effect.h"
#include "platform/ui_builder.h"

namespace {

using engine::Rect;
using engine::SceneObject;
using engine::Vec2;
using testing::ElementsAre;
using testing::IsEmpty;
namespace ui = engine::ui;

/// Hears presses and releases as "name:down" / "name:up".
class PointerProbe : public engine::Component, public engine::PointerHandler {
public:
    // Keeps a reference to the journal, which therefore has to outlive the component; the tests
    // declare the vector before the UiTestWorld so that it is destroyed after it.
    PointerProbe(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    void OnPointerDown() override { journal_.push_back(name_ + ":down"); }
    void OnPointerUp() override { journal_.push_back(name_ + ":up"); }

private:
    std::vector<std::string>& journal_;
    std::string name_;
};

// Compares with a tolerance of a few float steps, because anchors and scales are multiplied in
// floating point. A failure is reported at these lines, so callers that loop over cases add a
// SCOPED_TRACE.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

// ---- layout ----

TEST(UiLayout, AnchoredRectsFollowTheScreenAtTwoScreenSizes) {
    // Both expectations are in canvas units; the screen rectangle is derived from them in the
    // loop.
    struct Case {
        const char* name;
        ui::Layout layout;
        Rect atReference;  // 720 x 1280: one pixel per unit
        Rect tallCanvas;   // 1080 x 2400: 1.5 pixels per unit, the canvas 720 x 1600 units
    };
    // "corner" hangs from the top: 1280 - 40 - 120 = 1120, and 1600 - 40 - 120 = 1440 on the tall
    // canvas. "inset" stretches: 720 - 10 - 30 = 680 wide and 1280 - 20 - 40 = 1220 high. In "raw"
    // the anchors span x 180 to 540, so the width is 360 - 20 = 340 and the left edge 180 + 5 =
    // 185; the pivot is at the top, so the bottom edge is 640 + 10 - 100 = 550.
    const Case cases[] = {
        {"corner",
         ui::At(ui::Anchor::TopLeft, {40.f, -40.f}, {120.f, 120.f}),
         {40, 1120, 120, 120},
         {40, 1440, 120, 120}},
        {"bottom",
         ui::At(ui::Anchor::Bottom, {0.f, 200.f}, {360.f, 140.f}),
         {180, 200, 360, 140},
         {180, 200, 360, 140}},
        {"inset",
         ui::Fill({.left = 10.f, .right = 30.f, .bottom = 20.f, .top = 40.f}),
         {10, 20, 680, 1220},
         {10, 20, 680, 1540}},
        {"band", ui::TopBand(200.f, 16.f), {0, 1064, 720, 200}, {0, 1384, 720, 200}},
        // Raw fields: the pivot sits at the anchor box's point under the pivot, plus the offset.
        {"raw",
         {.anchorMin = {0.25f, 0.5f},
          .anchorMax = {0.75f, 0.5f},
          .position = {5.f, 10.f},
          .size = {-20.f, 100.f},
          .pivot = {0.f, 1.f}},
         {185, 550, 340, 100},
         {185, 710, 340, 100}},
    };
    for (const auto& [width, height, scale] :
         {std::tuple{720.f, 1280.f, 1.f}, std::tuple{1080.f, 2400.f, 1.5f}}) {
        UiTestWorld t(width, height);
        ui::Element canvas = ui::AddCanvas(t.scene(), nullptr, "Canvas");
        EXPECT_FLOAT_EQ(canvas.Get<engine::Canvas>().ScaleFactor(), scale);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(static_cast<int>(width)));
            engine::RectTransform& rect = canvas.AddPanel(c.name, c.layout).Rect();
            const Rect expected = scale == 1.f ? c.atReference : c.tallCanvas;
            ExpectRect(rect.CanvasRect(), expected);
            // The canvas starts at the screen's origin, so scaling is all that separates the two
            // rectangles: "corner" on the tall screen becomes {60, 2160, 180, 180}.
            ExpectRect(rect.ScreenRect(), {expected.x * scale, expected.y * scale, expected.width * scale,
                                           expected.height * scale});
        }
    }
}

TEST(UiLayout, AWideScreenKeepsTheReferenceHeightAndNestedRectsLayOutInTheirParent) {
    UiTestWorld t(1440.f, 1280.f);  // twice as wide as the reference: the height decides the scale
    ui::Element canvas = ui::AddCanvas(t.scene(), nullptr, "Canvas");
    EXPECT_FLOAT_EQ(canvas.Get<engine::Canvas>().ScaleFactor(), 1.f);
    // The smaller of the two ratios wins: 1440 / 720 = 2 against 1280 / 1280 = 1. The spare width
    // goes to the canvas, which is 1440 units wide instead of 720.
    ExpectRect(canvas.Get<engine::Canvas>().CanvasSize(), {0, 0, 1440, 1280});

    ui::Element panel = canvas.AddPanel("Panel", ui::At(ui::Anchor::Center, {}, {400.f, 400.f}));
    // The anchors span the panel's bottom edge, so a size of 0 across means the parent's full 400
    // units, and the offset of 10 lifts the strip from 440 to 450.
    ui::Element strip = panel.AddPanel("Strip", {.anchorMin = {0.f, 0.f},
                                                 .anchorMax = {1.f, 0.f},
                                                 .position = {0.f, 10.f},
                                                 .size = {0.f, 50.f},
                                                 .pivot = {0.5f, 0.f}});
    ExpectRect(panel.Rect().CanvasRect(), {520, 440, 400, 400});
    ExpectRect(strip.Rect().CanvasRect(), {520, 450, 400, 50});
    EXPECT_EQ(strip.Rect().GetCanvas(), &canvas.Get<engine::Canvas>());
    // The position is that of the pivot, not of a corner: half way along the strip, 520 + 200 =
    // 720, on its bottom edge.
    EXPECT_EQ(strip.Rect().ScreenPosition(), (Vec2{720.f, 450.f}));
}

TEST(UiLayout, LocalScaleActsAboutThePivotAndCarriesToChildrenButNotToCanvasRects) {
    UiTestWorld t;
    ui::Element canvas = ui::AddCanvas(t.scene(), nullptr, "Canvas");
    ui::Element button = canvas.AddButton("Button", ui::At(ui::Anchor::Center, {}, {200.f, 100.f}));
    ui::Element icon = button.AddImage("Icon", ui::Fill());
    ui::Element corner =
        canvas.AddPanel("Corner", ui::At(ui::Anchor::BottomLeft, {10.f, 10.f}, {50.f, 50.f}));

    // The pivot is the centre, (360, 640), which stays put: half of 200 x 100 runs from 360 - 50 =
    // 310 and from 640 - 25 = 615. The icon fills the button and shrinks with it, though its own
    // scale is untouched.
    button.Object().transform().SetLocalScale({0.5f, 0.5f, 1.f});
    corner.Object().transform().SetLocalScale({2.f, 2.f, 1.f});
    ExpectRect(button.Rect().CanvasRect(), {260, 590, 200, 100});
    ExpectRect(button.Rect().ScreenRect(), {310, 615, 100, 50});
    ExpectRect(icon.Rect().ScreenRect(), {310, 615, 100, 50});
    ExpectRect(corner.Rect().ScreenRect(), {10, 10, 100, 100});  // the pivot is the bottom left corner

    // Rotation is drawn only: the hit area stays the unrotated rectangle.
    button.Object().transform().SetLocalRotation(engine::Quaternion::FromZDegrees(45.f));
    ExpectRect(button.Rect().ScreenRect(), {310, 615, 100, 50});
}

// ---- hit order ----

/// Back fills the screen; Panel (with child Badge) and Front overlap in the middle; a second canvas
/// holds Overlay on the right.
struct HitScene {
    // Creation order is part of the setup, since later siblings lie in front. At 720 x 1280, Panel
    // covers x 110 to 410 and Front 310 to 610, both y 490 to 790; Badge takes Panel's top left
    // corner, x 110 to 210 and y 690 to 790; Overlay covers x 520 to 720 at full height.
    explicit HitScene(UiTestWorld& t, int overlaySortOrder) {
        ui::Element canvas = ui::AddCanvas(t.scene(), nullptr, "Main");
        back = &canvas.AddImage("Back", ui::Fill()).Object();
        panel = &canvas.AddImage("Panel", ui::At(ui::Anchor::Center, {-100.f, 0.f}, {300.f, 300.f})).Object();
        // Wraps the existing panel in an Element again, so that Badge becomes its child and not
        // its sibling.
        badge =
            &ui::Element(*panel).AddImage("Badge", ui::At(ui::Anchor::TopLeft, {}, {100.f, 100.f})).Object();
        front = &canvas.AddImage("Front", ui::At(ui::Anchor::Center, {100.f, 0.f}, {300.f, 300.f})).Object();
        ui::Element second = ui::AddCanvas(t.scene(), nullptr, "Second", {.sortOrder = overlaySortOrder});
        overlay = &second.AddImage("Overlay", ui::At(ui::Anchor::Right, {}, {200.f, 1280.f})).Object();
    }
    SceneObject* back;
    SceneObject* panel;
    SceneObject* badge;
    SceneObject* front;
    SceneObject* overlay;
};

TEST(UiHitTest, TheFrontMostElementWinsBySortOrderThenHierarchy) {
    UiTestWorld t;
    HitScene s(t, 0);
    // Each point picks one overlap: x 230 is right of Badge and left of Front, x 360 lies in both
    // Panel and Front, and x 700 is past Front's right edge, leaving just Overlay and Back.
    const Vec2 onlyPanel{230.f, 640.f}, panelAndFront{360.f, 640.f}, badge{150.f, 750.f},
        onlyBack{20.f, 20.f}, overlayAndBack{700.f, 20.f};
    EXPECT_EQ(engine::HitTest(t.world, onlyPanel), s.panel);
    EXPECT_EQ(engine::HitTest(t.world, panelAndFront), s.front);  // the later sibling
    EXPECT_EQ(engine::HitTest(t.world, badge), s.badge);          // a child over its parent
    EXPECT_EQ(engine::HitTest(t.world, onlyBack), s.back);
    EXPECT_EQ(engine::HitTest(t.world, overlayAndBack), s.overlay);  // same order: the later canvas
    EXPECT_EQ(engine::HitTest(t.world, {800.f, 20.f}), nullptr);     // off the screen

    // The sort order is read at each hit test, so a change counts at once. At -1 the second canvas
    // falls behind Main's 0; with Main at -2 it is in front again.
    s.overlay->GetScene().Find("Second")->GetComponent<engine::Canvas>()->sortOrder = -1;
    EXPECT_EQ(engine::HitTest(t.world, overlayAndBack), s.back);
    s.back->GetScene().Find("Main")->GetComponent<engine::Canvas>()->sortOrder = -2;
    EXPECT_EQ(engine::HitTest(t.world, overlayAndBack), s.overlay);
}

TEST(UiHitTest, InactiveObjectsDisabledGraphicsAndNonCatchingElementsAreSkipped) {
    UiTestWorld t;
    HitScene s(t, 1);
    const Vec2 badgePoint{150.f, 750.f}, overlayPoint{700.f, 20.f};

    // The badge stays visible but lets touches through, so the hit falls to the panel beneath and,
    // once that graphic is disabled too, to Back.
    s.badge->GetComponent<engine::Image>()->receivesTouches = false;
    EXPECT_EQ(engine::HitTest(t.world, badgePoint), s.panel);
    s.panel->GetComponent<engine::Image>()->SetEnabled(false);
    EXPECT_EQ(engine::HitTest(t.world, badgePoint), s.back);
    // Enabled again first, so that the inactive object alone explains the next result.
    s.panel->GetComponent<engine::Image>()->SetEnabled(true);
    s.panel->SetActive(false);
    EXPECT_EQ(engine::HitTest(t.world, badgePoint), s.back);

    // A text catches touches only when asked to.
    auto& label = s.overlay->AddComponent<engine::Text>();
    // With the image out of the way, the text is the only graphic on this object that could catch
    // the touch.
    s.overlay->GetComponent<engine::Image>()->SetEnabled(false);
    EXPECT_EQ(engine::HitTest(t.world, overlayPoint), s.back);
    label.receivesTouches = true;
    EXPECT_EQ(engine::HitTest(t.world, overlayPoint), s.overlay);
    // A disabled canvas takes everything on it out of the hit test, even a text that asks for
    // touches.
    s.overlay->Parent()->GetComponent<engine::Canvas>()->SetEnabled(false);
    EXPECT_EQ(engine::HitTest(t.world, overlayPoint), s.back);
}

// ---- fade groups ----

TEST(UiFadeGroups, InputPassesThroughWhereAnyEnclosingGroupStopsBlockingAndAlphasMultiply) {
    UiTestWorld t;
    ui::Element canvas = ui::AddCanvas(t.scene(), nullptr, "Canvas");
    SceneObject& back = canvas.AddImage("Back", ui::Fill()).Object();
    ui::Element outer = canvas.AddPanel("Outer", ui::Fill()).WithFadeGroup({.alpha = 0.5f});
    ui::Element inner = outer.AddPanel("Inner", ui::Fill()).WithFadeGroup({.alpha = 0.4f});
    SceneObject& front = inner.AddImage("Front", ui::Fill()).Object();
    auto& outerGroup = outer.Get<engine::FadeGroup>();
    auto& innerGroup = inner.Get<engine::FadeGroup>();
    const Vec2 p{360.f, 640.f};

    // The alphas of all enclosing groups multiply: 0.5 * 0.4 = 0.2. Once the inner group is
    // disabled only the outer 0.5 is left.
    EXPECT_FLOAT_EQ(engine::GroupAlpha(front), 0.2f);
    EXPECT_EQ(engine::HitTest(t.world, p), &front);
    outerGroup.blocksInput = false;  // the inner group blocks, but the outer one lets everything through
    EXPECT_EQ(engine::HitTest(t.world, p), &back);
    EXPECT_FALSE(engine::GroupsBlockInput(front));
    // Now the other way round: a single group that does not block is enough, whether it is the
    // inner or the outer one.
    outerGroup.blocksInput = true;
    innerGroup.blocksInput = false;
    EXPECT_EQ(engine::HitTest(t.world, p), &back);
    innerGroup.SetEnabled(false);  // a disabled group has no effect at all
    EXPECT_EQ(engine::HitTest(t.world, p), &front);
    EXPECT_FLOAT_EQ(engine::GroupAlpha(front), 0.5f);

    // A group above the canvas counts as well.
    SceneObject& holder = t.scene().CreateObject("Holder");
    holder.AddComponent<engine::FadeGroup>().blocksInput = false;
    // Back and Front both hang below the canvas, so the group on the new parent lets input through
    // all of it and nothing is left to hit.
    canvas.Object().SetParent(&holder);
    EXPECT_EQ(engine::HitTest(t.world, p), nullptr);
}

TEST(UiFadeGroups, AGroupThatIsNotInteractableStillCatchesThePressButItsButtonsDoNotClick) {
    std::vector<std::string> journal;
    UiTestWorld t;
    t.AddDispatcher();
    ui::Element canvas = ui::AddCanvas(t.scene(), nullptr, "Canvas");
    // Lies behind the panel and would record a press that got past the button.
    canvas.AddImage("Area", ui::Fill()).Add<PointerProbe>(journal, "area");
    ui::Element panel = canvas.AddPanel("Panel", ui::Fill()).WithFadeGroup({.interactable = false});
    ui::Element ok = panel.AddButton("OkButton", ui::At(ui::Anchor::Center, {}, {200.f, 100.f}));
    ok.Get<engine::Button>().AddClickListener([&] { journal.push_back("ok:click"); });

    t.Tap({360.f, 640.f});
    EXPECT_THAT(journal, IsEmpty());  // neither a click nor a press on the area behind
    // The button's own flag was never changed: IsInteractable also takes the enclosing groups into
    // account.
    EXPECT_FALSE(ok.Get<engine::Button>().IsInteractable());
    panel.Get<engine::FadeGroup>().interactable = true;
    t.Tap({360.f, 640.f});
    EXPECT_THAT(journal, ElementsAre("ok:click"));
}

// ---- dispatch ----

/// A drawing area that fills the screen, with a HUD button in front of its middle.
struct HudScene {
    // The area is added first and so lies behind the button. Its image is fully transparent but
    // still catches presses: an image's own colour does not decide whether it is hit.
    HudScene(UiTestWorld& t, std::vector<std::string>& journal) {
        ui::Element canvas = ui::AddCanvas(t.scene(), nullptr, "Hud");
        area = &canvas.AddImage("DrawingArea", ui::Fill(), {.color = ui::kClear}).Object();
        area->AddComponent<PointerProbe>(journal, "area");
        ui::Element b = canvas.AddButton("HintButton", ui::At(ui::Anchor::Center, {}, {200.f, 200.f}));
        b.AddImage("Icon", ui::Fill({.left = 40.f, .right = 40.f, .bottom = 40.f, .top = 40.f}));
        b.Add<PointerProbe>(journal, "controller");  // a button's controller hears its presses too
        button = &b.Get<engine::Button>();
        // Two listeners, so that the journal shows both the order in which they are called and
        // that each is called once per click.
        button->AddClickListener([&journal] { journal.push_back("click:first"); });
        button->AddClickListener([&journal] { journal.push_back("click:second"); });
    }
    SceneObject* area;
    engine::Button* button;
    static constexpr Vec2 kOnButton{360.f, 640.f};
    // The button covers x 260 to 460 and y 540 to 740; the icon, inset by 40, covers x 300 to 420
    // and y 580 to 700, so this point is on the icon.
    static constexpr Vec2 kOnIcon{380.f, 660.f};
    static constexpr Vec2 kOnArea{100.f, 100.f};
};

TEST(UiDispatch, APressOnAHudButtonNeverReachesTheAreaBehindIt) {
    std::vector<std::string> journal;
    UiTestWorld t;
    t.AddDispatcher();
    HudScene s(t, journal);

    t.Tap(HudScene::kOnIcon);  // the icon has no handler: the press bubbles to the button's object
    // The release is delivered before the click, and the listeners run in the order they were
    // added.
    EXPECT_THAT(journal, ElementsAre("controller:down", "controller:up", "click:first", "click:second"));
    journal.clear();
    t.Press(HudScene::kOnArea);
    EXPECT_THAT(journal, ElementsAre("area:down"));
    t.RunFrames(3);  // holding sends nothing more
    t.Release();
    EXPECT_THAT(journal, ElementsAre("area:down", "area:up"));
}

TEST(UiDispatch, TheReleaseGoesToThePressedElementWhereverThePointerIsThen) {
    std::vector<std::string> journal;
    UiTestWorld t;
    t.AddDispatcher();
    HudScene s(t, journal);

    t.Press(HudScene::kOnArea);
    t.MoveTo(HudScene::kOnButton);
    t.Release();
    EXPECT_THAT(journal, ElementsAre("area:down", "area:up"));  // the button heard nothing and clicked not
    journal.clear();

    // The opposite direction: the button's object hears its release although the pointer is over
    // the area, but no click follows, and the area hears nothing.
    t.Press(HudScene::kOnButton);
    t.ReleaseAt(HudScene::kOnArea);
    EXPECT_THAT(journal, ElementsAre("controller:down", "controller:up"));
}

TEST(UiDispatch, AClickNeedsPressAndReleaseOnTheSameInteractableButton) {
    // The interactable flag is given once for the press and once for the release, because a click
    // needs it at both moments.
    struct Case {
        const char* name;
        Vec2 releaseAt;
        bool interactableAtPress;
        bool interactableAtRelease;
        bool clicks;
    };
    const Case cases[] = {
        {"same button", HudScene::kOnButton, true, true, true},
        {"over its own icon", HudScene::kOnIcon, true, true, true},
        {"moved off", HudScene::kOnArea, true, true, false},
        {"not interactable at the press", HudScene::kOnButton, false, true, false},
        {"not interactable at the release", HudScene::kOnButton, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> journal;
        // A new world and journal for each case, so that no press or flag carries over from the
        // one before.
        UiTestWorld t;
        t.AddDispatcher();
        HudScene s(t, journal);
        s.button->interactable = c.interactableAtPress;
        t.Press(HudScene::kOnButton);
        // Press has already delivered the press when it returns, so this change affects the
        // release alone.
        s.button->interactable = c.interactableAtRelease;
        t.MoveTo(HudScene::kOnArea);  // wandering off and back in between changes nothing
        t.ReleaseAt(c.releaseAt);
        const bool clicked = std::find(journal.begin(), journal.end(), "click:first") != journal.end();
        EXPECT_EQ(clicked, c.clicks);
        // The pointer crosses the area, and one case releases there, but the area was not what was
        // pressed and must not hear a press.
        EXPECT_THAT(journal, testing::Not(testing::Contains("area:down")));
    }
}

TEST(UiDispatch, AHandlerGoneBeforeTheReleaseHearsNothingAndAHiddenOneStillHearsItsRelease) {
    std::vector<std::string> journal;
    UiTestWorld t;
    t.AddDispatcher();
    HudScene s(t, journal);

    t.Press(HudScene::kOnArea);
    // s.area dangles once the destroy has taken effect and must not be used after that.
    t.world.Destroy(*s.area);
    t.RunFrames(1);  // the destroy takes effect at the end of this frame
    t.Release();
    EXPECT_THAT(journal, ElementsAre("area:down"));
    // The dispatcher drops a vanished target quietly: no release is sent and no error is logged.
    EXPECT_THAT(t.log.Lines(), IsEmpty());
    journal.clear();

    t.Press(HudScene::kOnButton);
    // Unlike the destroyed area, a hidden object still exists. It gets its release, so that a
    // controller holding state from the press can end it.
    s.button->Owner().SetActive(false);
    t.Release();
    EXPECT_THAT(journal, ElementsAre("controller:down", "controller:up"));  // the press ends; no click
}

TEST(UiDispatch, NothingIsDispatchedWithoutAnActiveEnabledDispatcher) {
    std::vector<std::string> journal;
    UiTestWorld t;
    HudScene s(t, journal);

    // No dispatcher exists yet, so the tap finds its button but nobody delivers it.
    t.Tap(HudScene::kOnButton);
    EXPECT_THAT(journal, IsEmpty());
    engine::UiInputDispatcher& dispatcher = t.AddDispatcher();
    dispatcher.SetEnabled(false);
    t.Tap(HudScene::kOnButton);
    EXPECT_THAT(journal, IsEmpty());
    dispatcher.SetEnabled(true);
    // The journal then holds this tap's pair alone, so the two earlier taps were dropped and not
    // kept for later.
    t.Tap(HudScene::kOnArea);
    EXPECT_THAT(journal, ElementsAre("area:down", "area:up"));
}

// Overrides the press only, so the release goes through without a second failure and the log ends
// up with a single line.
class ThrowingHandler : public engine::Component, public engine::PointerHandler {
public:
    void OnPointerDown() override { throw std::runtime_error("broken"); }
};

TEST(UiDispatch, AFailingHandlerIsLoggedAndTheOthersOnItsObjectStillHearThePress) {
    std::vector<std::string> journal;
    UiTestWorld t;
    t.AddDispatcher();
    HudScene s(t, journal);
    // Added between the two probes: "second" comes after the failing handler, so hearing from it
    // proves that the exception did not end the round.
    s.area->AddComponent<ThrowingHandler>();
    s.area->AddComponent<PointerProbe>(journal, "second");

    t.Tap(HudScene::kOnArea);
    // The failed press does not cancel the pair: the release still goes to the object's handlers.
    EXPECT_THAT(journal, ElementsAre("area:down", "second:down", "area:up", "second:up"));
    EXPECT_THAT(t.log.Lines(),
                ElementsAre(testing::HasSubstr("OnPointerDown of 'DrawingArea' failed: broken")));
}

// ---- slider ----

struct SliderScene {
    // The listener captures this, so a SliderScene must stay where it was built and not be copied
    // or moved.
    explicit SliderScene(UiTestWorld& t, const ui::SliderDef& def) {
        ui::Element canvas = ui::AddCanvas(t.scene(), nullptr, "Debug");
        // 400 units wide from x = 160 to 560.
        ui::Element e = canvas.AddSlider("LevelSlider", ui::At(ui::Anchor::Center, {}, {400.f, 60.f}), def);
        slider = &e.Get<engine::Slider>();
        // Added after the slider has its starting value, which is why values begins empty and
        // holds later changes only.
        slider->AddValueChangedListener([this](float v) { values.push_back(v); });
    }
    engine::Slider* slider;
    std::vector<float> values;
};

TEST(UiSlider, DraggingSetsTheValueEachFrameAndEveryChangeIsNotifiedOnce) {
    UiTestWorld t;
    t.AddDispatcher();
    // The value follows the pointer's x along the track: (x - 160) / 400 * 10. So 260 gives 2.5,
    // 660 would give 12.5 and is clamped to 10, and 160 gives 0.
    SliderScene s(t, {.minValue = 0.f, .maxValue = 10.f, .value = 5.f});

    // The press alone already moves the value, from 5 to 2.5; no movement is needed.
    t.Press({260.f, 640.f});   // a quarter along
    t.RunFrames(1);            // held still: no change, no notification
    t.MoveTo({660.f, 640.f});  // past the right end: clamped
    t.MoveTo({660.f, 900.f});  // off the slider entirely: the drag goes on
    t.MoveTo({160.f, 900.f});
    t.Release();
    t.MoveTo({360.f, 640.f});  // released: moving changes nothing
    // Three entries for five pointer positions: frames that leave the value as it was do not
    // notify.
    EXPECT_THAT(s.values, ElementsAre(2.5f, 10.f, 0.f));
    EXPECT_FLOAT_EQ(s.slider->Value(), 0.f);
    // The handle follows the value.
    EXPECT_FLOAT_EQ(s.slider->handleRect->anchorMin.x, 0.f);
    // A value set from code moves the parts too. Their anchors hold the fraction of the range, 7.5
    // / 10 = 0.75.
    s.slider->SetValue(7.5f);
    EXPECT_FLOAT_EQ(s.slider->handleRect->anchorMax.x, 0.75f);
    EXPECT_FLOAT_EQ(s.slider->fillRect->anchorMax.x, 0.75f);
}

TEST(UiSlider, ValuesFromCodeAreClampedRoundedAndSilentWhenUnchanged) {
    UiTestWorld t;
    // Whole numbers round before the comparison with the current value: 7.4 becomes 7, so the 7
    // that follows is no change and stays silent.
    SliderScene s(t, {.minValue = 1.f, .maxValue = 20.f, .value = 5.f, .wholeNumbers = true});

    s.slider->SetValue(5.f);      // the current value
    s.slider->SetValue(7.4f);     // 7
    s.slider->SetValue(7.f);      // the current value again
    s.slider->SetValue(99.f);     // 20
    // A new limit notifies only if it moves the value: the maximum of 12 pulls 20 down, 15 leaves
    // 12 alone, and the minimum of 14 lifts 12 to 14.
    s.slider->SetMaxValue(12.f);  // clamps the value down
    s.slider->SetMaxValue(15.f);  // the value stays 12
    s.slider->SetMinValue(14.f);  // clamps it up
    EXPECT_THAT(s.values, ElementsAre(7.f, 20.f, 12.f, 14.f));
}

TEST(UiSlider, ASliderThatIsNotInteractableIgnoresTheDragButStillCatchesThePress) {
    std::vector<std::string> journal;
    UiTestWorld t;
    t.AddDispatcher();
    SliderScene s(t, {.minValue = 0.f, .maxValue = 1.f, .value = 0.5f});
    s.slider->Owner().AddComponent<PointerProbe>(journal, "controller");  // hears the release to end a drag
    s.slider->interactable = false;

    // An interactable slider would go to 0 here and to 1 at x 560; neither value may be recorded.
    t.Press({160.f, 640.f});
    t.MoveTo({560.f, 640.f});
    t.Release();
    EXPECT_THAT(s.values, IsEmpty());
    EXPECT_THAT(journal, ElementsAre("controller:down", "controller:up"));

    s.slider->interactable = true;
    // (460 - 160) / 400 = 0.75. The move to 560 would give 1, so the single entry shows that the
    // flag is checked during the drag as well as at the press.
    t.Press({460.f, 640.f});
    s.slider->interactable = false;  // switched off mid-drag: the value holds
    t.MoveTo({560.f, 640.f});
    t.Release();
    EXPECT_THAT(s.values, ElementsAre(0.75f));
}

// ---- lookup for automation ----

TEST(UiLookup, ScreenRectOfFindsNamedElementsAndTellsWhetherTheyAreVisible) {
    UiTestWorld t(1080.f, 1920.f);
    ui::Element canvas = ui::AddCanvas(t.scene(), nullptr, "Hud");
    ui::Element popUp = canvas.AddPanel("PopUp", ui::Fill()).WithFadeGroup({.alpha = 0.f});
    popUp.AddButton("CloseButton", ui::At(ui::Anchor::Center, {}, {200.f, 100.f}));
    ui::Element next =
        canvas.AddButton("NextButton", ui::At(ui::Anchor::Bottom, {0.f, 100.f}, {300.f, 100.f}));

    auto found = engine::ScreenRectOf(t.world, "NextButton");
    ASSERT_TRUE(found.has_value());
    EXPECT_TRUE(found->visible);
    // In canvas units the button is {210, 100, 300, 100}; at 1080 / 720 = 1.5 pixels per unit that
    // is {315, 150, 450, 150}.
    ExpectRect(found->screenRect, {315, 150, 450, 150});

    // The changes add up: each case starts from the state the one before left, so their order
    // matters, and a case undoes the earlier change where it would hide the effect of its own.
    struct Case {
        const char* what;
        std::function<void()> change;
        bool visible;
    };
    const Case cases[] = {
        {"hidden object", [&] { next.Object().SetActive(false); }, false},
        {"shown again", [&] { next.Object().SetActive(true); }, true},
        {"image disabled", [&] { next.Get<engine::Image>().SetEnabled(false); }, false},
        {"canvas disabled",
         [&] {
             next.Get<engine::Image>().SetEnabled(true);
             canvas.Get<engine::Canvas>().SetEnabled(false);
         },
         false},
        {"parent transition at 0",
         [&] {
             canvas.Get<engine::Canvas>().SetEnabled(true);
             // Adds the component that the next case fetches with Get. The effect sits on the
             // canvas, yet it hides the button below it.
             canvas.Object().AddComponent<engine::TransitionEffect>().SetEffectFactor(0.f);
         },
         false},
        {"transition showing", [&] { canvas.Get<engine::TransitionEffect>().SetEffectFactor(0.01f); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // Read without a check for emptiness because a hidden element is still found; only an
        // unknown name gives no result.
        EXPECT_EQ(engine::ScreenRectOf(t.world, "NextButton")->visible, c.visible);
    }

    EXPECT_FALSE(engine::ScreenRectOf(t.world, "CloseButton")->visible);  // inside a group at alpha 0
    // Visibility asks only for an alpha above 0: a faint 0.1 inside a transition at 0.01 still
    // counts as visible.
    popUp.Get<engine::FadeGroup>().alpha = 0.1f;
    EXPECT_TRUE(engine::ScreenRectOf(t.world, "CloseButton")->visible);
    EXPECT_FALSE(engine::ScreenRectOf(t.world, "NoSuchButton").has_value());

    // Of two with one name, the visible one answers.
    popUp.Get<engine::FadeGroup>().alpha = 0.f;
    // Sits directly on the canvas, outside the pop-up's group. Its canvas rectangle {620, 1180,
    // 100, 100} times 1.5 is the one expected below, which tells it from its hidden namesake.
    canvas.AddButton("CloseButton", ui::At(ui::Anchor::TopRight, {}, {100.f, 100.f}));
    found = engine::ScreenRectOf(t.world, "CloseButton");
    EXPECT_TRUE(found->visible);
    ExpectRect(found->screenRect, {930, 1770, 150, 150});
}

TEST(UiLookup, AnElementSlidOffTheScreenIsOutOfSightAndOneHalfOffTakesNoTaps) {
    UiTestWorld t(720.f, 1280.f);
    ui::Element canvas = ui::AddCanvas(t.scene(), nullptr, "Menu");
    ui::Element button =
        canvas.AddButton("SoundButton", ui::At(ui::Anchor::Top, {0.f, -100.f}, {100.f, 100.f}));
    struct Case {
        float y;  // anchored y of the button's top edge
        bool visible;
        bool takesTaps;
    };
    // The top edge lies at 1280 + y. At 70 the button spans 1250 to 1350 with its centre at 1300,
    // off the screen; at 100 its lower edge is exactly 1280, and merely touching the screen is not
    // visible. At -1250 it spans -70 to 30 with its centre at -20.
    const Case cases[] = {
        {-100.f, true, true},   // inside
        {70.f, true, false},    // its lower part shows, its centre is above the edge
        {100.f, false, false},  // wholly above the screen: a closed menu's group
        {-1180.f, true, true},  // on the bottom edge
        {-1250.f, true, false}, {-1380.f, false, false},  // wholly below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        // Written straight into the field: the next lookup computes the rectangle from it, with no
        // frame in between.
        button.Rect().anchoredPosition.y = c.y;
        const auto found = engine::ScreenRectOf(t.world, "SoundButton");
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->visible, c.visible);
        EXPECT_EQ(found->takesTaps, c.takesTaps);
    }
}

// ---- building screens ----

/// The shape of a screen as docs/ui-authoring.md shows it: a canvas, a panel with a fade group, a text
/// and a named button, built by a template.
engine::FunctionTemplate PopUpTemplate(int& clicks) {
    // The click listener refers to the caller's counter and not to the template, so the template
    // may be a temporary while the counter must live as long as the button. The returned canvas
    // object becomes the root that Instantiate hands back.
    return engine::FunctionTemplate([&clicks](engine::Scene& scene, SceneObject* parent) -> SceneObject& {
        ui::Element canvas = ui::AddCanvas(scene, parent, "RatePopUp", {.sortOrder = 20});
        ui::Element panel = canvas.AddPanel("Panel", ui::Fill()).WithFadeGroup();
        panel.AddImage("Dim", ui::Fill(), {.color = {0.f, 0.f, 0.f, 0.6f}});
        panel.AddText("Question", ui::At(ui::Anchor::Center, {0.f, 120.f}, {560.f, 160.f}),
                      {.text = "Do you like the game?", .fontSize = 56.f});
        ui::Element yes =
            panel.AddButton("YesButton", ui::At(ui::Anchor::Center, {0.f, -120.f}, {320.f, 120.f}));
        yes.Get<engine::Button>().AddClickListener([&clicks] { ++clicks; });
        return canvas.Object();
    });
}

TEST(UiBuilder, AScreenBuiltFromATemplateIsTappedByTheNameOfItsButton) {
    int clicks = 0;
    UiTestWorld t(1080.f, 2400.f);
    t.AddDispatcher();
    SceneObject& root = t.world.Instantiate(PopUpTemplate(clicks));
    EXPECT_EQ(root.Name(), "RatePopUp");
    auto& yes = *root.Find("Panel/YesButton")->GetComponent<engine::Button>();
    // AddButton creates the image along with the button and links the two.
    EXPECT_EQ(yes.targetImage.Get(), root.Find("Panel/YesButton")->GetComponent<engine::Image>());

    // What automation's tap step does: the centre of the named element.
    const auto target = engine::ScreenRectOf(t.world, "YesButton");
    ASSERT_TRUE(target && target->visible);
    // The canvas is 720 x 1600 units, so the button's centre is (360, 800 - 120 = 680) and the tap
    // lands at pixel (540, 1020).
    t.Tap(target->screenRect.Center());
    EXPECT_EQ(clicks, 1);
    t.Tap({10.f, 10.f});  // the dim image catches presses elsewhere; no click
    EXPECT_EQ(clicks, 1);
}

TEST(UiBuilder, AskingForAComponentTheScreenDidNotAddFailsTheBuild) {
    UiTestWorld t;
    engine::FunctionTemplate broken([](engine::Scene& scene, SceneObject* parent) -> SceneObject& {
        ui::Element canvas = ui::AddCanvas(scene, parent, "Broken");
        // A panel comes without a Button, so Get throws instead of returning something unusable,
        // and the exception passes through Instantiate to the caller.
        canvas.AddPanel("Panel", ui::Fill()).Get<engine::Button>();
        return canvas.Object();
    });
    EXPECT_THROW(t.world.Instantiate(broken), std::logic_error);
}

// ---- transition effect ----

TEST(UiTransitionEffect, TheFactorIsClampedIntoZeroToOne) {
    UiTestWorld t;
    auto& effect = t.scene().CreateObject("Effect").AddComponent<engine::TransitionEffect>();
    // Values inside the range pass through exactly, hence EXPECT_EQ. NaN needs its own row because
    // each comparison with it is false, so a plain clamp would let it through.
    const std::pair<float, float> cases[] = {
        {-0.5f, 0.f},
        {0.3f, 0.3f},
        {1.7f, 1.f},
        {std::numeric_limits<float>::infinity(), 1.f},
        {std::numeric_limits<float>::quiet_NaN(),
         0.f},  // 0 s over a 0 s duration must not stall an animation
    };
    for (const auto& [in, out] : cases) {
        effect.SetEffectFactor(in);
        EXPECT_EQ(effect.EffectFactor(), out) << in;
    }
}

}  // namespace
