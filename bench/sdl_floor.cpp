// The floor of tools/desktop-measure: the least an SDL2 window program does. It opens a window the size of
// the game's (720x1280 logical, 92% of the display's height where that is shorter), with SDL's default
// renderer, and every frame clears it, fills one rectangle and presents, held to 60 Hz by a delay. No
// fonts, images, sound or game: what is left of a window program's cost.
#include <SDL.h>

#include <algorithm>
#include <cmath>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    int width = 720, height = 1280;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        const double fit = std::min({1.0, 0.92 * usable.h / 1280.0, 0.92 * usable.w / 720.0});
        width = static_cast<int>(std::lround(720 * fit));
        height = static_cast<int>(std::lround(1280 * fit));
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 1;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) return 1;
    for (bool quit = false; !quit;) {
        const Uint32 started = SDL_GetTicks();
        SDL_Event e;
        while (SDL_PollEvent(&e)) quit = quit || e.type == SDL_QUIT;
        SDL_SetRenderDrawColor(renderer, 250, 247, 240, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, 239, 71, 111, 255);
        const SDL_Rect box{width / 3, height / 3, width / 3, width / 3};
        SDL_RenderFillRect(renderer, &box);
        SDL_RenderPresent(renderer);
        const Uint32 spent = SDL_GetTicks() - started;
        if (spent < 16) SDL_Delay(16 - spent);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
