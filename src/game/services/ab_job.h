#pragma once
// One remote picture job: which images receive the picture, the request, and the page (the
// name of its cache folder).
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "game/services/abrequest.h"

namespace game {

struct AbJob {
    std::vector<engine::Ref<engine::Image>> TargetImage;
    Abrequest info;
    std::string TargetedPage;
};

}  // namespace game
