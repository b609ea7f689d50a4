/*
 * Answers a handle's queries from its shared load state; a handle without state gets references to
 * the constants below, which live as long as the program.
 */
#include "engine/assets/load_state.h"

namespace engine {

namespace {
const AsyncOp kNoOperation;
const std::string kNoKey;
}  // namespace

bool LoadHandle::IsValid() const {
    return state_ && !state_->released;
}

const AsyncOp& LoadHandle::Completion() const {
    return state_ ? state_->completion : kNoOperation;
}

const Template* LoadHandle::Result() const {
    return IsValid() && state_->completion.IsDone() ? state_->result.get() : nullptr;
}

const std::string& LoadHandle::Key() const {
    return state_ ? state_->key : kNoKey;
}

}  // namespace engine
