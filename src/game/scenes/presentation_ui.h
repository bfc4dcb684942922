#pragma once
// The screens that live for the whole run and sit above every scene: the loading screen that
// covers start-up, the busy overlay and the toast. Each is a root object carrying its manager,
// with its canvas below it, so hiding the canvas leaves the manager running.
namespace game {

class AsyncLoader;
class LoaderManager;
class MessageOnScreenManager;

// Drawn above everything else of the game, in this order from the bottom.
inline constexpr int kLoadingScreenOrder = 100;
inline constexpr int kBusyOverlayOrder = 105;
inline constexpr int kToastOrder = 110;

AsyncLoader& BuildLoadingScreen();
LoaderManager& BuildBusyOverlay();
MessageOnScreenManager& BuildToast();

}  // namespace game
