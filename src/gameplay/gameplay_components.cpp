/*
 * Registers two components under the names level files use, giving each its list of authored
 * fields and, where there are any, a function that copies the values into the component.
 */
#include "gameplay/gameplay_components.h"

#include "gameplay/delay_and_actions.h"
#include "gameplay/tutor_skip.h"

using engine::AuthoredFields;
using engine::FieldDecl;
using engine::FieldKind;

void RegisterGameplayComponents(engine::ComponentRegistry& registry) {
    // Each field name appears twice, once declared with its kind and once read below. The
    // spellings must match, and a new field needs both entries.
    registry.Add<DelayAndActions>(
        "DelayAndActions",
        {FieldDecl::Of("ObjectsToDisable", FieldKind::Objects),
         FieldDecl::Of("ObjectsToEnable", FieldKind::Objects),
         FieldDecl::References<engine::Animation>("AnimationComponentsToChange"),
         FieldDecl::Of("ClipsToChange", FieldKind::Clips), FieldDecl::Of("delay", FieldKind::Number)},
        [](DelayAndActions& c, const AuthoredFields& f) {
            c.ObjectsToDisable = f.ObjectRefs("ObjectsToDisable");
            c.ObjectsToEnable = f.ObjectRefs("ObjectsToEnable");
            c.AnimationComponentsToChange = f.References<engine::Animation>("AnimationComponentsToChange");
            c.ClipsToChange = f.Clips("ClipsToChange");
            c.delay = f.Number("delay");
        });
    // No authored fields, hence no function to copy them.
    registry.Add<TutorSkip>("TutorSkip", {}, nullptr);
}
