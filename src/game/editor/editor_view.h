#pragma once
// Draws the session's level as the editor shows it: a plain shape for each entry in its prefab's
// colour (portals named), the selection framed in gold, the grid, the ground line with the
// character's height band on it, where play begins, and the start marker. The camera follows
// the session's view. Drawn again only when the document, the selection or the view changed.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "game/editor/editor_session.h"

namespace engine {
class Camera;
class TextMesh;
}  // namespace engine

namespace game {

class EditorView : public engine::Behaviour {
public:
    // The camera of the editor scene (not owned).
    explicit EditorView(engine::Camera* camera) : _camera(camera) {}

    // The camera's place and size from the view, the level drawn again if it changed.
    void LateUpdate() override;
    void Awake() override;

private:
    void DrawLevel();
    void DrawGrid();
    void DrawMarker();

    engine::Ref<engine::Camera> _camera;
    engine::GameObject* _levelDrawing = nullptr;
    engine::GameObject* _gridDrawing = nullptr;
    engine::GameObject* _marker = nullptr;
    engine::TextMesh* _markerText = nullptr;
    int _drawnRevision = -1;
    std::vector<EditorPick> _drawnSelection;
    engine::Vec2 _drawnCentre{0, 0};
    float _drawnHalfHeight = 0;
    float _drawnAspect = 0;
};

}  // namespace game
