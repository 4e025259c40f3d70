/*
 * Checks the order in which ChangeOrder::plan writes a set of key changes, without a database.
 * planOf turns each short Move into a change with a stored and a current key, and supplies the
 * comparison that tells the planner when two keys are the same.
 */
#include "platform/db/changeorder.h"
#include <gtest/gtest.h>

namespace rix::db::test
{

using Kind = ChangeOrder::Kind;
using Step = ChangeOrder::Step;

// Rows are their key alone; a change moves a row from one key to another.
struct Move {
    Kind kind;
    int from; // stored key (none for an insert)
    int to;   // key now (none for a delete)
};

std::vector<Step> planOf(const std::vector<Move>& moves)
{
    std::vector<std::vector<QVariant>> stored, now;
    stored.reserve(moves.size());
    now.reserve(moves.size());
    std::vector<ChangeOrder::Change> changes;
    for (const Move& m : moves) {
        stored.push_back(m.kind == Kind::Insert ? std::vector<QVariant>{}
                                                : std::vector<QVariant>{m.from});
        now.push_back(m.kind == Kind::Delete ? std::vector<QVariant>{}
                                             : std::vector<QVariant>{m.to});
    }
    // A change holds pointers into stored and now, so the addresses are taken only once both
    // vectors have stopped growing.
    for (size_t i = 0; i < moves.size(); ++i)
        changes.push_back({moves[i].kind, &stored[i], &now[i]});
    return ChangeOrder::plan(changes, [](const auto& a, const auto& b) {
        // An empty key means there is no row on that side; it equals nothing, and a[0] is not read
        // from it.
        return !a.empty() && !b.empty() && a[0] == b[0];
    });
}

// Each plan, written in its order over lines 1..n, never lands on a key in use.
TEST(ChangeOrderTest, WritesEveryEndStateWithoutPassingCollisions)
{
    // In the swap no key is free to start with: deleting row 0 frees key 1, row 1 moves from 2 to
    // 1, and row 0 is inserted again at 2.
    struct Case {
        const char* name;
        std::vector<Move> moves;
        // The number in a step is the zero-based position in moves, not a key.
        std::vector<Step> steps;
    } cases[] = {
        {"edit line 3, delete line 2, renumber 3 to 2",
         {{Kind::Update, 3, 2}, {Kind::Delete, 2, 0}},
         {{Kind::Delete, 1}, {Kind::Update, 0}}},
        {"delete the first line, the others move up",
         {{Kind::Delete, 1, 0}, {Kind::Update, 3, 2}, {Kind::Update, 2, 1}},
         {{Kind::Delete, 0}, {Kind::Update, 2}, {Kind::Update, 1}}},
        {"swap two keys: one row out and back",
         {{Kind::Update, 1, 2}, {Kind::Update, 2, 1}},
         {{Kind::Delete, 0}, {Kind::Update, 1}, {Kind::Insert, 0}}},
        {"insert in the middle: the lines after move down first",
         {{Kind::Update, 3, 4}, {Kind::Update, 2, 3}, {Kind::Insert, 0, 2}},
         {{Kind::Update, 0}, {Kind::Update, 1}, {Kind::Insert, 2}}},
        {"a chain written from its free end",
         {{Kind::Update, 1, 2}, {Kind::Update, 2, 3}, {Kind::Update, 3, 4}},
         {{Kind::Update, 2}, {Kind::Update, 1}, {Kind::Update, 0}}},
        {"plain edits and inserts keep their order",
         {{Kind::Insert, 0, 9}, {Kind::Update, 1, 1}, {Kind::Insert, 0, 8}},
         {{Kind::Insert, 0}, {Kind::Update, 1}, {Kind::Insert, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares the exact sequence, so another order fails even if it would avoid collisions
        // too.
        EXPECT_EQ(planOf(c.moves), c.steps);
    }
}

} // namespace rix::db::test
