// Groups the three kinds of region that judge a stroke.
#pragma once

#include "levels/block_areas_holder.h"
#include "levels/true_areas_holder.h"
#include "levels/true_space_holder.h"
#include "platform/scene.h"

class AreasHolder final : public engine::Component {
public:
    // The first field is named like its type, as the game's data names it; the type is written ::qualified.
    engine::Ref<::TrueSpaceHolder> TrueSpaceHolder;
    engine::Ref<TrueAreasHolder> trueAreasHolder;
    engine::Ref<BlockAreasHolder> blockAreasHolder;
};
