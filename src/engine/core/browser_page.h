#pragma once
// The page that runs the game in a browser (built only there). The game's code runs in the
// page's own turn, so a loop of frames gives the page its turn between frames: to draw, to run
// its fetches and timers and to pass on the console. The loop then goes on where it was.
namespace engine::BrowserPage {

// Returns at the page's next animation frame (the display's pace); its time in seconds.
double AwaitAnimationFrame();
// Returns as soon as the page has had its turn: frames as fast as the machine allows.
void AwaitTurn();
// Around each frame's own work (update and draw, none of the page's): the page hears how long
// it took and how high the wasm heap stood, when it asks for figures.
void FrameBegins();
void FrameEnds();
// Tells the page that the game has ended with exit code `code`.
void Ended(int code);

}  // namespace engine::BrowserPage
