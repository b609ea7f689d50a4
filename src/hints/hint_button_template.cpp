/*
 * Builds the hint button's object tree in code, with its sprites drawn from vector shapes. Small
 * helpers turn numbers into shapes, the sprite functions stack the shapes from back to front, and
 * HintButtonTemplate returns a function that assembles the tree when it is instantiated and hands
 * the components their services and views. The sizes depend on one another: a stroke lies half
 * outside its shape, so an image is as large as the shape plus one stroke width.
 */
#include "hints/hint_button_template.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "hints/hint_button_controller.h"
#include "hints/hints_count_text.h"
#include "platform/animation.h"
#include "platform/transition_effect.h"
#include "platform/ui_builder.h"
#include "ui/look.h"

namespace ui = engine::ui;
using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::VectorShape;

namespace {

// The face is as wide as the settings burger's, and its centre, from the screen's top right corner, is the
// burger's place mirrored: both sit on the caption's line.
constexpr float kFace = 104.f;
// Taller than wide, since the sprite holds the face and the shadow below it. With a drop of 8 the
// box is 104 by 112, and the face's centre lies 4 above the box's.
constexpr Vec2 kButtonSize{kFace, kFace + look::kShadowDrop};
constexpr Vec2 kButtonCentre{-100.f, -106.f};
// The badge sits on the face's rim at the lower right, clear of the bulb's rays.
constexpr float kBadge = 50.f;             // across the coral disc; its white rim adds 2 all round
// From the face's centre at (0, 4) the offset is (38, -36), about 52.3 long and so next to the
// face's radius of 52. A change of kFace or of the drop means moving this too.
constexpr Vec2 kBadgeCentre{38.f, -32.f};  // from the button's centre
// The warm glass of the bulb (the levels' sun).
constexpr Color kBulbGlass{1.f, 0.718f, 0.012f, 1.f};
constexpr float kShowSeconds = 0.3f;
constexpr float kTurnSeconds = 0.9f;

VectorShape Circle(Vec2 centre, float radius, std::optional<Color> fill, std::optional<Color> outline = {},
                   float outlineWidth = 0.f) {
    VectorShape s;
    s.kind = VectorShape::Kind::Circle;
    s.center = centre;
    s.radius = radius;
    s.fill = fill;
    s.outline = outline;
    s.outlineWidth = outline ? outlineWidth : 0.f;
    return s;
}

VectorShape Box(Vec2 centre, Vec2 size, float corner, Color fill) {
    VectorShape s;
    s.kind = VectorShape::Kind::Rectangle;
    s.center = centre;
    s.size = size;
    s.cornerRadius = corner;
    s.fill = fill;
    return s;
}

// The colour goes into outline but the width into lineWidth, not into outlineWidth as for the
// closed shapes.
VectorShape Line(std::vector<Vec2> points, float width, Color colour) {
    VectorShape s;
    s.kind = VectorShape::Kind::Polyline;
    s.points = std::move(points);
    s.lineWidth = width;
    s.outline = colour;
    return s;
}

// Angles run counter-clockwise from the positive x axis with y upwards: 0 degrees points right, 90
// straight up.
Vec2 Polar(Vec2 centre, float radius, double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    return {centre.x + radius * static_cast<float>(std::cos(a)),
            centre.y + radius * static_cast<float>(std::sin(a))};
}

// Gives steps + 1 points, both ends included. steps must be at least 1, as 0 would give one point
// that is not a number. From 110 to 160 degrees in 6 steps the points lie about 8.3 degrees apart.
std::vector<Vec2> Arc(Vec2 centre, float radius, double fromDegrees, double toDegrees, int steps) {
    std::vector<Vec2> points;
    for (int i = 0; i <= steps; ++i)
        points.push_back(Polar(centre, radius, fromDegrees + (toDegrees - fromDegrees) * i / steps));
    return points;
}

engine::SpritePtr MakeSprite(std::string name, std::vector<VectorShape> shapes) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = std::move(name);
    sprite->shapes = std::move(shapes);
    return sprite;
}

// A white face with its shadow 8 below, and on it an ink lightbulb with warm glass and three rays.
engine::SpritePtr BulbButton() {
    const float r = kFace * 0.5f;
    // The origin is the box's centre, so the face moves up by half the drop and the shadow down by
    // as much. Together they fill the box: the face's top is at 4 + 52 = 56, the shadow's bottom
    // at -56.
    const Vec2 face{0.f, look::kShadowDrop * 0.5f};
    const auto p = [face](float x, float y) { return Vec2{face.x + x, face.y + y}; };
    std::vector<VectorShape> shapes;
    shapes.push_back(Circle({0.f, -look::kShadowDrop * 0.5f}, r, look::kShadow));
    shapes.push_back(Circle(face, r, look::kSurface));
    const Vec2 glass = p(0, 8);
    // One ray points straight up and one 60 degrees to either side. They start 26 from the glass's
    // centre, clear of its outline, which ends at 19 + 2.25 = 21.25.
    for (const double degrees : {90.0, 30.0, 150.0})
        shapes.push_back(Line({Polar(glass, 26.f, degrees), Polar(glass, 35.f, degrees)}, 5.f, look::kInk));
    // The neck first: the glass overlaps its top.
    VectorShape neck;
    neck.kind = VectorShape::Kind::Polygon;
    // The top edge at -5 stays hidden: the glass reaches down to 8 - 19 = -11, and at -5 it is
    // still about 13.9 wide on either side, more than the neck's 12.
    neck.paths = {{p(-10, -19), p(10, -19), p(12, -5), p(-12, -5)}};
    neck.fill = kBulbGlass;
    neck.outline = look::kInk;
    neck.outlineWidth = 4.5f;
    shapes.push_back(neck);
    shapes.push_back(Circle(glass, 19.f, kBulbGlass, look::kInk, 4.5f));
    shapes.push_back(Line(Arc(glass, 11.5f, 110.0, 160.0, 6), 4.f, look::kSurface));  // the glint
    shapes.push_back(Box(p(0, -23.5f), {22.f, 5.5f}, 2.75f, look::kInk));
    shapes.push_back(Box(p(0, -30.5f), {15.f, 5.5f}, 2.75f, look::kInk));
    return MakeSprite("HintBulbButton", std::move(shapes));
}

engine::SpritePtr Badge() {
    return MakeSprite("HintBadge", {Circle({0.f, 0.f}, kBadge * 0.5f, look::kPrimary, look::kSurface, 4.f)});
}

// A white play sign in a rounded frame: a video to watch.
engine::SpritePtr VideoIcon() {
    VectorShape frame = Box({0.f, 0.f}, {26.f, 20.f}, 5.f, look::kPrimary);
    // Box sets no outline, so it is added here. With a stroke of 3 the 26 by 20 frame covers 29 by
    // 23, the size HintButtonTemplate gives the image.
    frame.outline = look::kOnPrimary;
    frame.outlineWidth = 3.f;
    VectorShape play;
    play.kind = VectorShape::Kind::Polygon;
    play.paths = {{{-4.f, -6.f}, {7.f, 0.f}, {-4.f, 6.f}}};
    play.fill = look::kOnPrimary;
    return MakeSprite("HintVideoIcon", {frame, play});
}

// A faint white ring with a bright three-quarter arc on it; the whole ring keeps the bounds centred, so
// the circle turns about its middle.
engine::SpritePtr LoadingCircle() {
    const Color faint = look::kOnPrimary.WithAlpha(0.35f);
    return MakeSprite("HintLoadingCircle",
                      {Circle({0.f, 0.f}, 12.f, std::nullopt, faint, 4.5f),
                       Line(Arc({0.f, 0.f}, 12.f, 90.0, 360.0, 24), 4.5f, look::kOnPrimary)});
}

// One full turn, looped: -360 looks the same as 0, so the jump back to the start does not show.
// Negative degrees turn clockwise.
std::shared_ptr<engine::AnimationClip> TurnClip() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "HintLoadingTurn";
    clip->wrapMode = engine::WrapMode::Loop;
    clip->length = kTurnSeconds;
    clip->tracks.push_back({"", engine::AnimatedProperty::RotationZ, {{0.f, 0.f}, {kTurnSeconds, -360.f}}});
    return clip;
}

// Both badge views get the same place and size, so they cover one another if shown together. The 4
// added is the rim, 2 on either side.
ui::Element AddBadge(const ui::Element& button, const char* name) {
    return button.AddImage(name, ui::At(ui::Anchor::Center, kBadgeCentre, {kBadge + 4.f, kBadge + 4.f}),
                           {.color = {1.f, 1.f, 1.f, 1.f}, .sprite = Badge(), .receivesTouches = false});
}

}  // namespace

// The lambda copies wiring, but the struct holds references, so the services themselves must
// outlive the template and the buttons built from it.
engine::FunctionTemplate HintButtonTemplate(const HintButtonWiring& wiring) {
    return engine::FunctionTemplate([wiring](engine::Scene& scene, SceneObject* parent) -> SceneObject& {
        ui::Element holder =
            parent ? ui::Element(*parent) : ui::AddCanvas(scene, nullptr, "HintButtonCanvas");
        // Anchored to the top right corner with the pivot in the middle, so kButtonCentre is the
        // way from that corner to the button's centre.
        ui::Element group = holder
                                .AddPanel("HintButtonGroup", {.anchorMin = {1.f, 1.f},
                                                              .anchorMax = {1.f, 1.f},
                                                              .position = kButtonCentre,
                                                              .size = kButtonSize,
                                                              .pivot = {0.5f, 0.5f}})
                                .WithFadeGroup();
        auto& controller = group.Add<HintButtonController>();
        controller._fadeGroup = &group.Get<engine::FadeGroup>();
        controller.eventManager = &wiring.events;
        controller.dataManager = &wiring.data;
        controller._hintsService = &wiring.hints;

        ui::Element button = group.AddButton("HintButton", ui::Fill(),
                                             {.color = {1.f, 1.f, 1.f, 1.f}, .sprite = BulbButton()});
        auto& effect = button.Add<engine::TransitionEffect>();
        effect.duration = kShowSeconds;
        controller._transitionEffects.push_back(&effect);
        auto& buttonController = button.Add<ButtonController>();
        buttonController.m_button = &button.Get<engine::Button>();
        buttonController.m_eventManager = &wiring.events;
        controller.hintButton = &buttonController;

        // The badge's presses go to the button below it.
        ui::Element countView = AddBadge(button, "HintCountView");
        ui::Element count = countView.AddText(
            "HintCount", ui::Fill(),
            {.text = "", .fontSize = 30.f, .color = look::kOnPrimary, .font = look::CaptionFont()});
        auto& countText = count.Add<HintsCountText>();
        countText.hintsService = &wiring.hints;
        countText.text = &count.Get<engine::Text>();
        controller.hintsCountView = &countView.Object();

        ui::Element adView = AddBadge(button, "HintAdView");
        controller.defaultView = &adView.Object();
        controller.videoIcon =
            &adView
                 .AddImage("HintVideoIcon", ui::At(ui::Anchor::Center, {0.f, 0.f}, {29.f, 23.f}),
                           {.color = {1.f, 1.f, 1.f, 1.f}, .sprite = VideoIcon(), .receivesTouches = false})
                 .Object();
        ui::Element loading = adView.AddImage(
            "HintLoadingCircle", ui::At(ui::Anchor::Center, {0.f, 0.f}, {28.5f, 28.5f}),
            {.color = {1.f, 1.f, 1.f, 1.f}, .sprite = LoadingCircle(), .receivesTouches = false});
        loading.Add<engine::Animation>().clip = TurnClip();
        // Hidden at first, so the advert badge starts with its video icon; the controller gets the
        // object to switch it.
        loading.Object().SetActive(false);
        controller.loadingCircleAnim = &loading.Object();
        // The root is the group even when a canvas was made above it, because the
        // HintButtonController sits on the group.
        return group.Object();
    });
}
