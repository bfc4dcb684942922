#pragma once
// The store's own review dialog, as far as this device has one. A desktop has no store app, so
// asking for a review ticket answers "store not found" and launching without a ticket fails:
// the review model then opens the store page in the browser instead.
#include <memory>
#include <optional>

namespace game {

enum class ReviewErrorCode {
    NoError = 0,
    ErrorRequestingFlow = 1,
    ErrorLaunchingFlow = 2,
    PlayStoreNotFound = 3,
};

// A ticket for one review dialog.
struct PlayReviewInfo {};

class ReviewManager {
public:
    struct Operation {
        bool done = false;
        ReviewErrorCode error = ReviewErrorCode::NoError;
        std::optional<PlayReviewInfo> info;  // the ticket of a request that succeeded
    };

    std::shared_ptr<Operation> RequestReviewFlow();
    std::shared_ptr<Operation> LaunchReviewFlow(const std::optional<PlayReviewInfo>& info);
};

}  // namespace game
