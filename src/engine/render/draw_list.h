#pragma once
// The live members of one kind of drawable, kept in draw order. Members join when switched on and
// leave when switched off (which the engine guarantees before any behaviour is destroyed), so
// the list never holds a dead pointer.
#include <algorithm>
#include <vector>

namespace engine {

template <class T, class Less>
class DrawList {
public:
    void Add(T* item) {
        _items.push_back(item);
        _sorted = false;
    }
    void Remove(T* item) { std::erase(_items, item); }
    // Members in draw order; valid until the next Add or Remove.
    const std::vector<T*>& ordered() {
        if (!_sorted) {
            std::stable_sort(_items.begin(), _items.end(), Less{});
            _sorted = true;
        }
        return _items;
    }
    // Sorting keys may change at any time: the next ordered() sorts again.
    void Invalidate() { _sorted = false; }

private:
    std::vector<T*> _items;
    bool _sorted = true;
};

}  // namespace engine
