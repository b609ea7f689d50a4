#include "levels/level_components.h"

#include "gameplay/delay_and_actions.h"
#include "gameplay/tutor_skip.h"
#include "hints/hint_holder.h"
#include "hints/hint_item.h"
#include "levels/level_data.h"
#include "levels/target_area.h"

using engine::AuthoredFields;
using engine::FieldKind;
using engine::FieldSpec;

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
        {FieldSpec::Of("checkmarkPos", FieldKind::Vector2), FieldSpec::Of("partToDraw", FieldKind::Object, true),
         FieldSpec::Reference<AreasHolder>("areasHolder", true), FieldSpec::Reference<HintHolder>("hintHolder", true),
         FieldSpec::Of("ObjectsToDisableWin", FieldKind::Objects), FieldSpec::Of("ObjectsToEnableWin", FieldKind::Objects),
         FieldSpec::References<engine::Animation>("AnimationComponentsToChangeWin"),
         FieldSpec::Of("ClipsToChangeWin", FieldKind::Clips), FieldSpec::Of("DistanceBetweenHintsItems", FieldKind::Number),
         FieldSpec::Of("isHintsGenerated", FieldKind::Bool), FieldSpec::Of("solution", FieldKind::Points)},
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
                              {FieldSpec::Reference<TrueSpaceHolder>("TrueSpaceHolder", true),
                               FieldSpec::Reference<TrueAreasHolder>("trueAreasHolder", true),
                               FieldSpec::Reference<BlockAreasHolder>("blockAreasHolder", true)},
                              [](AreasHolder& c, const AuthoredFields& f) {
                                  c.TrueSpaceHolder = f.Reference<TrueSpaceHolder>("TrueSpaceHolder");
                                  c.trueAreasHolder = f.Reference<TrueAreasHolder>("trueAreasHolder");
                                  c.blockAreasHolder = f.Reference<BlockAreasHolder>("blockAreasHolder");
                              });
    registry.Add<TrueSpaceHolder>("TrueSpaceHolder", {FieldSpec::Reference<engine::Collider2D>("trueSpace", true)},
                                  [](TrueSpaceHolder& c, const AuthoredFields& f) {
                                      c.trueSpace = f.Reference<engine::Collider2D>("trueSpace");
                                  });
    registry.Add<TrueAreasHolder>("TrueAreasHolder", {FieldSpec::References<engine::Collider2D>("trueAreas")},
                                  [](TrueAreasHolder& c, const AuthoredFields& f) {
                                      c.trueAreas = Refs<engine::Collider2D>(f, "trueAreas");
                                  });
    registry.Add<BlockAreasHolder>("BlockAreasHolder", {FieldSpec::References<engine::Collider2D>("blockAreas")},
                                   [](BlockAreasHolder& c, const AuthoredFields& f) {
                                       c.blockAreas = Refs<engine::Collider2D>(f, "blockAreas");
                                   });

    registry.Add<TargetArea>(
        "TargetArea",
        {FieldSpec::Reference<OverridenHintPos>("overridenHintPos"),
         FieldSpec::Reference<engine::SpriteRenderer>("spriteRend", true), FieldSpec::Of("customArea", FieldKind::Box),
         FieldSpec::Of("overridenCheckPos", FieldKind::Vector2),
         FieldSpec::OneOf("checkmarkColor", {"defaultColor", "green", "yellow", "red", "purple"})},
        [](TargetArea& c, const AuthoredFields& f) {
            c.overridenHintPos = f.Reference<OverridenHintPos>("overridenHintPos");
            c.spriteRend = f.Reference<engine::SpriteRenderer>("spriteRend");
            c.SetCustomArea(f.Box("customArea"));
            c.overridenCheckPos = f.Vector2("overridenCheckPos");
            c.checkmarkColor = static_cast<CheckmarkColor>(f.Choice("checkmarkColor"));
        });
    registry.Add<OverridenHintPos>(
        "OverridenHintPos", {FieldSpec::Of("startHandPos", FieldKind::Vector3), FieldSpec::Of("finHandPos", FieldKind::Vector3)},
        [](OverridenHintPos& c, const AuthoredFields& f) {
            c.startHandPos = f.Vector3("startHandPos");
            c.finHandPos = f.Vector3("finHandPos");
        });

    registry.Add<HintHolder>("HintHolder",
                             {FieldSpec::Of("hintTemplate", FieldKind::Text),
                              FieldSpec::References<HintItem>("HintItems", /*allowEmptyEntries=*/true)},
                             [](HintHolder& c, const AuthoredFields& f) {
                                 c.hintTemplate = engine::AssetReference{f.Text("hintTemplate")};
                                 c.HintItems = Refs<HintItem>(f, "HintItems");
                             });
    registry.Add<HintItem>("HintItem",
                           {FieldSpec::Reference<engine::AnimationStatePlayer>("AnimationPlayer"),
                            FieldSpec::Reference<engine::ParticleSystem>("Particles"), FieldSpec::Of("Clip", FieldKind::Clip)},
                           [](HintItem& c, const AuthoredFields& f) {
                               c.AnimationPlayer = f.Reference<engine::AnimationStatePlayer>("AnimationPlayer");
                               c.Particles = f.Reference<engine::ParticleSystem>("Particles");
                               c.Clip = f.Clip("Clip");
                           });

    registry.Add<DelayAndActions>(
        "DelayAndActions",
        {FieldSpec::Of("ObjectsToDisable", FieldKind::Objects), FieldSpec::Of("ObjectsToEnable", FieldKind::Objects),
         FieldSpec::References<engine::Animation>("AnimationComponentsToChange"),
         FieldSpec::Of("ClipsToChange", FieldKind::Clips), FieldSpec::Of("delay", FieldKind::Number)},
        [](DelayAndActions& c, const AuthoredFields& f) {
            c.ObjectsToDisable = ObjectRefs(f, "ObjectsToDisable");
            c.ObjectsToEnable = ObjectRefs(f, "ObjectsToEnable");
            c.AnimationComponentsToChange = Refs<engine::Animation>(f, "AnimationComponentsToChange");
            c.ClipsToChange = f.Clips("ClipsToChange");
            c.delay = f.Number("delay");
        });
    registry.Add<TutorSkip>("TutorSkip", {}, nullptr);
}
