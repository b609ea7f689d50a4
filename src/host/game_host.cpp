/*
 * Builds the run in two stages. The constructor makes the parts that need only the setup and the
 * log, and Assemble puts the loop, the loader and the game on top of them.
 */
#include "host/game_host.h"

#include "engine/net/network_factory.h"
#include "engine/ui/ui_dispatch_hook.h"

// Members initialise in the header's order, so setup_ comes first and the later ones read it, not
// the moved-from parameter. The string table moves on to the SDK, so Setup().strings must not be
// relied on afterwards.
GameHost::GameHost(HostSetup setup, engine::ErrorLog& log)
    : setup_(std::move(setup)),
      random_(setup_.seed),
      world_({&input_, &log, &random_, setup_.audio}),
      sdk_(world_.Time(), setup_.sdk, std::move(setup_.strings)),
      network_(engine::CreateNetwork(
          setup_.realClock ? engine::NetworkBackend::Desktop : engine::NetworkBackend::Headless,
          setup_.sdk.network, world_.Time())),
      system_(setup_.sdk.language, setup_.settings.applicationId,
              setup_.realClock ? engine::UrlOpening::Browser : engine::UrlOpening::LogOnly, log),
      haptics_(world_.Time(), setup_.haptics) {}

Game& GameHost::Assemble(engine::Preferences& preferences, engine::Backend& backend,
                         engine::AssetLoader* assets) {
    loop_ = std::make_unique<engine::FrameLoop>(world_, input_, backend);
    loop_->AddFrameBeginHook(engine::FramePhase::Device, [this] { sdk_.Tick(); });
    engine::RegisterUiDispatch(*loop_, world_);
    // With a loader from the caller, ownAssets_ stays null.
    if (!assets) {
        ownAssets_ = std::make_unique<engine::AssetLoaderImpl>(
            world_, setup_.contentFolder, components_,
            setup_.realClock ? engine::AssetLoaderImpl::Completion::WhenReady
                             : engine::AssetLoaderImpl::Completion::NextFrame);
        assets = ownAssets_.get();
    }
    // game_ is the last member declared, so it is destroyed before the loader, loop and world it
    // was built on.
    game_ = std::make_unique<Game>(
        GameServices{world_, sdk_, *network_, system_, preferences, *assets, components_, haptics_},
        setup_.settings.game);
    // The registry is complete now: the game registered its template components.
    assets->Initialize();
    return *game_;
}
