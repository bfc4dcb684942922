/*
 * Drives a DrawList and a std::set with the same random operations and requires both to give the
 * same order after each burst. The set serves as the reference because it sorts by the same
 * comparison. Each member carries the slot through which the list adds, removes and recognises it.
 */
#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

namespace {

struct Member {
    int order = 0;
    int id = 0;
    engine::DrawListSlot slot;
};
struct ByOrderThenId {
    bool operator()(const Member* a, const Member* b) const {
        // The id breaks ties. Without it the set would take members of equal order for duplicates
        // and drop them, and their order would be undefined.
        return a->order != b->order ? a->order < b->order : a->id < b->id;
    }
};

// Random joins, leaves and re-sorts, checked against a plain sorted set after each burst.
TEST(DrawList, StaysInDrawOrderThroughJoinsLeavesAndKeyChanges) {
    // The vector is never resized, so pointers to its members stay valid throughout.
    std::vector<Member> members(500);
    for (int i = 0; i < 500; ++i) members[i].id = i;
    engine::DrawList<Member, ByOrderThenId> list;
    std::set<Member*, ByOrderThenId> expected;
    // A fixed seed repeats the same sequence on each run.
    std::mt19937 random(7);
    for (int burst = 0; burst < 200; ++burst) {
        const int ops = static_cast<int>(random() % 40);
        for (int k = 0; k < ops; ++k) {
            Member& m = members[random() % members.size()];
            // The slot decides the branch, so a member is never added twice or removed while
            // absent.
            if (m.slot.listed()) {
                list.Remove(m.slot);
                expected.erase(&m);
            } else if (random() % 4 == 0) {
                m.order = static_cast<int>(random() % 10);  // a key changes while not listed
            } else {
                list.Add(&m, m.slot);
                expected.insert(&m);
            }
        }
        if (burst % 50 == 49) {
            // Keys of listed members change: the list is told, the set rebuilt.
            std::vector<Member*> listed(expected.begin(), expected.end());
            // Emptied before the keys change, since a set whose elements change order in place can
            // no longer find or sort them.
            expected.clear();
            for (Member* m : listed) m->order = static_cast<int>(random() % 10);
            expected.insert(listed.begin(), listed.end());
            list.Invalidate();
        }
        const std::vector<Member*> got = list.ordered();
        ASSERT_EQ(got, std::vector<Member*>(expected.begin(), expected.end())) << burst;
    }
}

}  // namespace
