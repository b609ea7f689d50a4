#include "levels/level_components.h"

#include "gameplay/delay_and_actions.h"
#include "gameplay/tutor_skip.h"
#include "hints/hint_holder.h"
#include "hints/hint_item.h"
#include "levels/level_data.h"
#include "levels/target_area.h"

using engine::AuthoredFields;
using engine::FieldDecl;
using engine::FieldKind;

namespace {

template <class T>
std::vector<engine::Ref<T>> Refs(const AuthoredFields& f, std::string_view field) {
    return f.References<T>(field);
}

std::vector<engine::Ref<engine::SceneObject>> ObjectRefs(const AuthoredFields& f, std::string_view field) {
    std::vector<engine::Ref<engine::SceneObject>> out;
    for (engine::SceneObject* o : f.Objects(field)) out.emplace_back(o);
    return out;
}

}  // namespace

void RegisterLevelComponents(engine::ComponentRegistry& registry) {
    registry.Add<LevelData>(
        "LevelData",
        {FieldDecl::Of("checkmarkPos", FieldKind::Vector2),
         FieldDecl::Of("partToDraw", FieldKind::Object, true),
         FieldDecl::Reference<AreasHolder>("areasHolder", true),
         FieldDecl::Reference<HintHolder>("hintHolder", true),
         FieldDecl::Of("ObjectsToDisableWin", FieldKind::Objects),
         FieldDecl::Of("ObjectsToEnableWin", FieldKind::Objects),
         FieldDecl::References<engine::Animation>("AnimationComponentsToChangeWin"),
         FieldDecl::Of("ClipsToChangeWin", FieldKind::Clips),
         FieldDecl::Of("DistanceBetweenHintsItems", FieldKind::Number),
         FieldDecl::Of("isHintsGenerated", FieldKind::Bool), FieldDecl::Of("solution", FieldKind::Points)},
        [](LevelData& c, const AuthoredFields& f) {
            c.checkmarkPos = f.Vector2("checkmarkPos");
            c.partToDraw = f.Object("partToDraw");
            c.areasHolder = f.Reference<AreasHolder>("areasHolder");
            c.hintHolder = f.Reference<HintHolder>("hintHolder");
            c.ObjectsToDisableWin = ObjectRefs(f, "ObjectsToDisableWin");
            c.ObjectsToEnableWin = ObjectRefs(f, "ObjectsToEnableWin");
            c.AnimationComponentsToChangeWin = Refs<engine::Animation>(f, "AnimationComponentsToChangeWin");
            c.ClipsToChangeWin = f.Clips("ClipsToChangeWin");
            c.DistanceBetweenHintsItems = f.Number("DistanceBetweenHintsItems", 0.5f);
            c.isHintsGenerated = f.Bool("isHintsGenerated");
            c.solution = f.Points("solution");
        });

    registry.Add<AreasHolder>("AreasHolder",
                              {FieldDecl::Reference<TrueSpaceHolder>("TrueSpaceHolder", true),
                               FieldDecl::Reference<TrueAreasHolder>("trueAreasHolder", true),
                               FieldDecl::Reference<BlockAreasHolder>("blockAreasHolder", true)},
                              [](AreasHolder& c, const AuthoredFields& f) {
                                  c.TrueSpaceHolder = f.Reference<TrueSpaceHolder>("TrueSpaceHolder");
                                  c.trueAreasHolder = f.Reference<TrueAreasHolder>("trueAreasHolder");
                                  c.blockAreasHolder = f.Reference<BlockAreasHolder>("blockAreasHolder");
                              });
    registry.Add<TrueSpaceHolder>("TrueSpaceHolder",
                                  {FieldDecl::Reference<engine::Collider2D>("trueSpace", true)},
                                  [](TrueSpaceHolder& c, const AuthoredFields& f) {
                                      c.trueSpace = f.Reference<engine::Collider2D>("trueSpace");
                                  });
    registry.Add<TrueAreasHolder>("TrueAreasHolder", {FieldDecl::References<engine::Collider2D>("trueAreas")},
                                  [](TrueAreasHolder& c, const AuthoredFields& f) {
                                      c.trueAreas = Refs<engine::Collider2D>(f, "trueAreas");
                                  });
    registry.Add<BlockAreasHolder>("BlockAreasHolder",
                                   {FieldDecl::References<engine::Collider2D>("blockAreas")},
                                   [](BlockAreasHolder& c, const AuthoredFields& f) {
                                       c.blockAreas = Refs<engine::Collider2D>(f, "blockAreas");
                                   });

    registry.Add<TargetArea>(
        "TargetArea",
        {FieldDecl::Reference<OverridenHintPos>("overridenHintPos"),
         FieldDecl::Reference<engine::SpriteRenderer>("spriteRend", true),
         FieldDecl::Of("customArea", FieldKind::Box), FieldDecl::Of("overridenCheckPos", FieldKind::Vector2),
         FieldDecl::OneOf("checkmarkColor", {"defaultColor", "green", "yellow", "red", "purple"})},
        [](TargetArea& c, const AuthoredFields& f) {
            c.overridenHintPos = f.Reference<OverridenHintPos>("overridenHintPos");
            c.spriteRend = f.Reference<engine::SpriteRenderer>("spriteRend");
            c.SetCustomArea(f.Box("customArea"));
            c.overridenCheckPos = f.Vector2("overridenCheckPos");
            c.checkmarkColor = static_cast<CheckmarkColor>(f.Choice("checkmarkColor"));
        });
    registry.Add<OverridenHintPos>(
        "OverridenHintPos",
        {FieldDecl::Of("startHandPos", FieldKind::Vector3), FieldDecl::Of("finHandPos", FieldKind::Vector3)},
        [](OverridenHintPos& c, const AuthoredFields& f) {
            c.startHandPos = f.Vector3("startHandPos");
            c.finHandPos = f.Vector3("finHandPos");
        });

    registry.Add<HintHolder>("HintHolder",
                             {FieldDecl::Of("hintTemplate", FieldKind::Text),
                              FieldDecl::References<HintItem>("HintItems", /*allowEmptyEntries=*/true)},
                             [](HintHolder& c, const AuthoredFields& f) {
                                 c.hintTemplate = engine::AssetReference{f.Text("hintTemplate")};
                                 c.HintItems = Refs<HintItem>(f, "HintItems");
                             });
    registry.Add<HintItem>(
        "HintItem",
        {FieldDecl::Reference<engine::AnimationStatePlayer>("AnimationPlayer"),
         FieldDecl::Reference<engine::ParticleSystem>("Particles"), FieldDecl::Of("Clip", FieldKind::Clip)},
        [](HintItem& c, const AuthoredFields& f) {
            c.AnimationPlayer = f.Reference<engine::AnimationStatePlayer>("AnimationPlayer");
            c.Particles = f.Reference<engine::ParticleSystem>("Particles");
            c.Clip = f.Clip("Clip");
        });

    registry.Add<DelayAndActions>(
        "DelayAndActions",
        {FieldDecl::Of("ObjectsToDisable", FieldKind::Objects),
         FieldDecl::Of("ObjectsToEnable", FieldKind::Objects),
         FieldDecl::References<engine::Animation>("AnimationComponentsToChange"),
         FieldDecl::Of("ClipsToChange", FieldKind::Clips), FieldDecl::Of("delay", FieldKind::Number)},
        [](DelayAndActions& c, const AuthoredFields& f) {
            c.ObjectsToDisable = ObjectRefs(f, "ObjectsToDisable");
            c.ObjectsToEnable = ObjectRefs(f, "ObjectsToEnable");
            c.AnimationComponentsToChange = Refs<engine::Animation>(f, "AnimationComponentsToChange");
            c.ClipsToChange = f.Clips("ClipsToChange");
            c.delay = f.Number("delay");
        });
    registry.Add<TutorSkip>("TutorSkip", {}, nullptr);
}
