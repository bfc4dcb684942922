#pragma once
// The live members of one kind of drawable, kept in draw order. Members join when switched on and
// leave when switched off (which the engine guarantees before any behaviour is destroyed), so
// the list never holds a dead pointer.
//
// Joining and leaving cost the same whatever the size of the list: each member carries its slot,
// a member that leaves only empties its slot, and the order is mended once, when it is next asked
// for. A level of many thousand objects is therefore built, switched and restarted in time that
// grows with its size, not with the square of it.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// Where a member stands in its list. One per member, written only by the list.
class DrawListSlot {
public:
    bool listed() const { return _index != kNone; }

private:
    template <class T, class Less>
    friend class DrawList;
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t _index = kNone;
};

// `Less` must order members strictly (ties broken by something unique, such as creation order).
template <class T, class Less>
class DrawList {
public:
    // `slot` belongs to `item` and must stay where it is while the item is listed.
    void Add(T* item, DrawListSlot& slot) {
        slot._index = _entries.size();
        _entries.push_back({item, &slot});
        _changed = true;
    }
    void Remove(DrawListSlot& slot) {
        _entries[slot._index] = {};
        slot._index = DrawListSlot::kNone;
        _changed = true;
    }
    // Members in draw order; valid until the next Add or Remove.
    const std::vector<T*>& ordered() {
        if (_changed || _resort) Mend();
        return _ordered;
    }
    // Sorting keys may change at any time: the next ordered() sorts again.
    void Invalidate() { _resort = true; }

private:
    struct Entry {
        T* item = nullptr;
        DrawListSlot* slot = nullptr;
    };
    struct EntryLess {
        bool operator()(const Entry& a, const Entry& b) const { return Less{}(a.item, b.item); }
    };

    // Drops the emptied slots, puts the members that joined since the last time into place among
    // the others (already in order), and gives every member its new slot.
    void Mend() {
        std::size_t kept = 0, sortedKept = 0;
        for (std::size_t i = 0; i < _entries.size(); ++i) {
            if (!_entries[i].item) continue;
            if (i < _sortedCount) ++sortedKept;
            _entries[kept++] = _entries[i];
        }
        _entries.resize(kept);
        const auto middle = _entries.begin() + static_cast<std::ptrdiff_t>(sortedKept);
        if (_resort) {
            std::sort(_entries.begin(), _entries.end(), EntryLess{});
        } else {
            std::sort(middle, _entries.end(), EntryLess{});
            std::inplace_merge(_entries.begin(), middle, _entries.end(), EntryLess{});
        }
        _ordered.resize(_entries.size());
        for (std::size_t i = 0; i < _entries.size(); ++i) {
            _entries[i].slot->_index = i;
            _ordered[i] = _entries[i].item;
        }
        _sortedCount = _entries.size();
        _changed = _resort = false;
    }

    std::vector<Entry> _entries;  // [0, _sortedCount) in draw order (with gaps), then newcomers
    std::vector<T*> _ordered;
    std::size_t _sortedCount = 0;
    bool _changed = false;
    bool _resort = false;
};

}  // namespace engine
