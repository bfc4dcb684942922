#pragma once
// The rating dialogs (star dialog, feedback form, platform prompt) with the review model and
// presenter, built once on a root object that lives for the whole run.
namespace game {

class InAppReviewModel;

// Above the menus and the level's end menus, below the loading screen, busy overlay and toast.
inline constexpr int kRatingDialogOrder = 90;
// Characters the feedback form takes.
inline constexpr int kFeedbackLimit = 500;

InAppReviewModel& BuildRatingDialogs();

}  // namespace game
