/*
 * Changes the image's alpha frame by frame; the loop tests the image again after each pause, so a
 * reference gone empty ends the fade.
 */
#include "ui/alpha_image.h"

engine::Routine AlphaImage::AlphaImageAnim(bool state) {
    if (state) {
        if (!image) co_return;
        image->SetEnabled(true);
        image->color.a = 0.8f;
        co_await engine::NextFrame{};
        co_return;
    }
    while (image) {
        // Subtracting only above 0.1 keeps alpha from going negative.
        if (image->color.a > 0.1f) {
            image->color.a -= 0.1f;
            co_await engine::NextFrame{};
        } else {
            image->color.a = 0.f;
            image->SetEnabled(false);
            co_await engine::NextFrame{};
            co_return;
        }
    }
}
