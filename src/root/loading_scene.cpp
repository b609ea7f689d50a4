#include "root/loading_scene.h"

void LoadingScene::Update() {
    // No time limit: an SDK that never initialises keeps the player here.
    if (sdk_->IsInitialized() && !loading.Valid()) GotoGame();
}

void LoadingScene::GotoGame() {
    loading = GetWorld().LoadSceneAsync("Game");
}
