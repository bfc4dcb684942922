/*
 * Answers both review calls with an operation that is already done when returned, so a caller
 * watching `done` has nothing to wait for.
 */
#include "game/services/review_manager.h"

namespace game {

std::shared_ptr<ReviewManager::Operation> ReviewManager::RequestReviewFlow() {
    auto op = std::make_shared<Operation>();
    op->error = ReviewErrorCode::PlayStoreNotFound;
    op->done = true;
    return op;
}

std::shared_ptr<ReviewManager::Operation> ReviewManager::LaunchReviewFlow(
    const std::optional<PlayReviewInfo>& info) {
    auto op = std::make_shared<Operation>();
    // RequestReviewFlow leaves `info` empty, so passing its result on ends in ErrorLaunchingFlow.
    op->error = info ? ReviewErrorCode::NoError : ReviewErrorCode::ErrorLaunchingFlow;
    op->done = true;
    return op;
}

}  // namespace game
