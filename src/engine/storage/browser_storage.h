#pragma once
// The browser's lasting storage (IndexedDB) behind the data folder of a page (built only
// there). The page fills the folder from it before the game starts; Persist puts the folder's
// files back into it, without waiting, and the page does the same when it is hidden or closed.
namespace engine::BrowserStorage {

void Persist();
// Whether this page holds the saves: of two tabs of the game on one origin only the first does.
bool HeldByThisPage();

}  // namespace engine::BrowserStorage
