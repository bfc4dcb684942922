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
    bool listed() const { return index_ != kNone; }

private:
    template <class T, class Less>
    friend class DrawList;
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t index_ = kNone;
};

// `Less` must order members strictly (ties broken by something unique, such as creation order).
template <class T, class Less>
class DrawList {
public:
    // `slot` belongs to `item` and must stay where it is while the item is listed.
    void Add(T* item, DrawListSlot& slot) {
        slot.index_ = entries_.size();
        entries_.push_back({item, &slot});
        changed_ = true;
    }
    void Remove(DrawListSlot& slot) {
        entries_[slot.index_] = {};
        slot.index_ = DrawListSlot::kNone;
        changed_ = true;
    }
    // Members in draw order; valid until the next Add or Remove.
    const std::vector<T*>& ordered() {
        if (changed_ || resort_) Mend();
        return ordered_;
    }
    // Sorting keys may change at any time: the next ordered() sorts again.
    void Invalidate() { resort_ = true; }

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
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (!entries_[i].item) continue;
            if (i < sortedCount_) ++sortedKept;
            entries_[kept++] = entries_[i];
        }
        entries_.resize(kept);
        const auto middle = entries_.begin() + static_cast<std::ptrdiff_t>(sortedKept);
        if (resort_) {
            std::sort(entries_.begin(), entries_.end(), EntryLess{});
        } else {
            std::sort(middle, entries_.end(), EntryLess{});
            std::inplace_merge(entries_.begin(), middle, entries_.end(), EntryLess{});
        }
        ordered_.resize(entries_.size());
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            entries_[i].slot->index_ = i;
            ordered_[i] = entries_[i].item;
        }
        sortedCount_ = entries_.size();
        changed_ = resort_ = false;
    }

    std::vector<Entry> entries_;  // [0, sortedCount_) in draw order (with gaps), then newcomers
    std::vector<T*> ordered_;
    std::size_t sortedCount_ = 0;
    bool changed_ = false;
    bool resort_ = false;
};

}  // namespace engine
