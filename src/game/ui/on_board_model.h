#pragma once
// What the welcome screen shows first: its page index (the first page; nothing changes it).
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace game {

class OnBoardPresenter;

class OnBoardModel : public engine::Behaviour {
public:
    explicit OnBoardModel(OnBoardPresenter* onBoardPresenter = nullptr)
        : m_onBoardPresenter(onBoardPresenter) {}

    int pageIndex() const { return m_pageIndex; }
    OnBoardPresenter* presenter() const { return m_onBoardPresenter.get(); }

private:
    engine::Ref<OnBoardPresenter> m_onBoardPresenter;
    int m_pageIndex = 0;
};

}  // namespace game
