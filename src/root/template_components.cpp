#include "root/template_components.h"

#include "gameplay/gameplay_components.h"
#include "hints/hint_components.h"
#include "levels/level_components.h"

void RegisterTemplateComponents(engine::ComponentRegistry& registry) {
    // This order is the order a reader lists the known component types in.
    RegisterLevelComponents(registry);
    RegisterHintComponents(registry);
    RegisterGameplayComponents(registry);
}
