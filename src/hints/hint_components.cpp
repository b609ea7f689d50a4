/*
 * Tells the component registry how to read HintHolder and HintItem from authored data: for each, a
 * list of field names with their kinds, and a function that copies the values into the component.
 * A field's name stands in both places and must be the same in both.
 */
#include "hints/hint_components.h"

#include "hints/hint_item.h"
#include "levels/hint_holder.h"

using engine::AuthoredFields;
using engine::FieldDecl;
using engine::FieldKind;

void RegisterHintComponents(engine::ComponentRegistry& registry) {
    registry.Add<HintHolder>("HintHolder",
                             {FieldDecl::Of("hintTemplate", FieldKind::Text),
                              FieldDecl::References<HintItem>("HintItems", /*allowEmptyEntries=*/true)},
                             [](HintHolder& c, const AuthoredFields& f) {
                                 c.hintTemplate = engine::AssetReference{f.Text("hintTemplate")};
                                 c.HintItems = f.References<HintItem>("HintItems");
                             });
    // A marker without a player or clip just stays still, since HintItem::Start returns early.
    registry.Add<HintItem>(
        "HintItem",
        {FieldDecl::Reference<engine::AnimationStatePlayer>("AnimationPlayer"),
         FieldDecl::Reference<engine::ParticleSystem>("Particles"), FieldDecl::Of("Clip", FieldKind::Clip)},
        [](HintItem& c, const AuthoredFields& f) {
            c.AnimationPlayer = f.Reference<engine::AnimationStatePlayer>("AnimationPlayer");
            c.Particles = f.Reference<engine::ParticleSystem>("Particles");
            c.Clip = f.Clip("Clip");
        });
}
