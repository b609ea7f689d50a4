/*
 * Tells the component registry how to fill a level's components from authored data. Each
 * registration gives a type name, the fields it declares and a function that copies the authored
 * values into the component. A field's name therefore stands twice, in the declaration and in the
 * read, and both have to change together. LevelData leads to AreasHolder and its three holders,
 * while TargetArea and its hint position are registered beside them.
 */
#include "levels/level_components.h"

#include "levels/hint_holder.h"
#include "levels/level_data.h"
#include "levels/target_area.h"

using engine::AuthoredFields;
using engine::FieldDecl;
using engine::FieldKind;

// Has to run before the asset loader is initialised: GameHost::Assemble does that right after
// constructing the game and counts on a complete registry by then.
void RegisterLevelComponents(engine::ComponentRegistry& registry) {
    // References may point forward: AreasHolder is registered further down and HintHolder by the
    // hints, so a type need not be in the registry when a field names it.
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
            c.ObjectsToDisableWin = f.ObjectRefs("ObjectsToDisableWin");
            c.ObjectsToEnableWin = f.ObjectRefs("ObjectsToEnableWin");
            c.AnimationComponentsToChangeWin =
                f.References<engine::Animation>("AnimationComponentsToChangeWin");
            c.ClipsToChangeWin = f.Clips("ClipsToChangeWin");
            // 0.5 is the fallback spacing; the other reads here pass none.
            c.DistanceBetweenHintsItems = f.Number("DistanceBetweenHintsItems", 0.5f);
            c.isHintsGenerated = f.Bool("isHintsGenerated");
            c.solution = f.Points("solution");
        });

    registry.Add<AreasHolder>("AreasHolder",
                              {FieldDecl::Reference<TrueSpaceHolder>("TrueSpaceHolder", true),
                               FieldDecl::Reference<TrueAreasHolder>("trueAreasHolder", true),
                               FieldDecl::Reference<BlockAreasHolder>("blockAreasHolder", true)},
                              [](AreasHolder& c, const AuthoredFields& f) {
                                  // Outside the class the bare name in the angle brackets means
                                  // the type, so it needs no :: here, while c.TrueSpaceHolder is
                                  // the field.
                                  c.TrueSpaceHolder = f.Reference<TrueSpaceHolder>("TrueSpaceHolder");
                                  c.trueAreasHolder = f.Reference<TrueAreasHolder>("trueAreasHolder");
                                  c.blockAreasHolder = f.Reference<BlockAreasHolder>("blockAreasHolder");
                              });
    registry.Add<TrueSpaceHolder>("TrueSpaceHolder",
                                  {FieldDecl::Reference<engine::Collider2D>("trueSpace", true)},
                                  [](TrueSpaceHolder& c, const AuthoredFields& f) {
                                      c.trueSpace = f.Reference<engine::Collider2D>("trueSpace");
                                  });
    // A list, unlike the single collider of TrueSpaceHolder, so both the declaration and the read
    // use the plural References.
    registry.Add<TrueAreasHolder>("TrueAreasHolder", {FieldDecl::References<engine::Collider2D>("trueAreas")},
                                  [](TrueAreasHolder& c, const AuthoredFields& f) {
                                      c.trueAreas = f.References<engine::Collider2D>("trueAreas");
                                  });
    registry.Add<BlockAreasHolder>("BlockAreasHolder",
                                   {FieldDecl::References<engine::Collider2D>("blockAreas")},
                                   [](BlockAreasHolder& c, const AuthoredFields& f) {
                                       c.blockAreas = f.References<engine::Collider2D>("blockAreas");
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
            // Set through the component's setter, while the other fields are assigned directly.
            c.SetCustomArea(f.Box("customArea"));
            c.overridenCheckPos = f.Vector2("overridenCheckPos");
            // The choice is cast straight to the enum, so the names in the declaration must keep
            // the order of CheckmarkColor's values: "red" stands at position 3, counted from 0,
            // and CheckmarkColor::red is 3. A new colour goes in the same place in both.
            c.checkmarkColor = static_cast<CheckmarkColor>(f.Choice("checkmarkColor"));
        });
    registry.Add<OverridenHintPos>(
        "OverridenHintPos",
        {FieldDecl::Of("startHandPos", FieldKind::Vector3), FieldDecl::Of("finHandPos", FieldKind::Vector3)},
        [](OverridenHintPos& c, const AuthoredFields& f) {
            c.startHandPos = f.Vector3("startHandPos");
            c.finHandPos = f.Vector3("finHandPos");
        });
}
