// The number on the hint button's count badge: the hint balance, rewritten on every change of it and each
// time the badge is shown.
#pragma once

#include <cstdint>
#include <string>

#include "core/hints_service.h"
#include "platform/scene.h"
#include "platform/ui.h"

class HintsCountText final : public engine::Component {
public:
    // Set by the template.
    HintsService* hintsService = nullptr;
    engine::Ref<engine::Text> text;

    void OnCreate() override {
        if (hintsService) hintsService->OnHintsCountUpdated.Subscribe<&HintsCountText::Write>(*this);
    }
    void OnEnable() override {
        if (hintsService) Write(hintsService->HintsAmount());
    }

private:
    void Write(int32_t count) {
        if (text) text->text = std::to_string(count);
    }
};
