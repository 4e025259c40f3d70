/*
 * Splits the changes into groups of indexes into the caller's list, then passes over the key
 * changes until none is left; each step returned points back into that list.
 */
#include "platform/db/changeorder.h"

#include <algorithm>

namespace rix::db
{

std::vector<ChangeOrder::Step> ChangeOrder::plan(const std::vector<Change>& changes,
                                                 const SameKey& sameKey)
{
    std::vector<Step> steps;
    std::vector<int> moves, rest, reinserts;
    for (int i = 0; i < int(changes.size()); ++i) {
        const Change& c = changes[size_t(i)];
        if (c.kind == Kind::Delete)
            steps.push_back({Kind::Delete, i});
        else if (c.kind == Kind::Update && !sameKey(*c.stored, *c.values))
            moves.push_back(i);
        else
            rest.push_back(i);
    }
    while (!moves.empty()) {
        bool progressed = false;
        // For moves 1 to 2 and 2 to 3, the first pass skips the former and writes the latter; the
        // second finds key 2 free.
        for (auto it = moves.begin(); it != moves.end();) {
            const Change& m = changes[size_t(*it)];
            // blocked while another moving row still holds the key this one moves to
            const bool blocked = std::any_of(moves.begin(), moves.end(), [&](int o) {
                return o != *it && sameKey(*changes[size_t(o)].stored, *m.values);
            });
            if (blocked) {
                ++it;
                continue;
            }
            steps.push_back({Kind::Update, *it});
            it = moves.erase(it);
            progressed = true;
        }
        // Each remaining move waits for another. In a swap of 1 and 2, deleting the first row lets
        // the second take 1.
        if (!progressed) {
            steps.push_back({Kind::Delete, moves.front()});
            reinserts.push_back(moves.front());
            moves.erase(moves.begin());
        }
    }
    // Held back until here, since a later move may still have held the key.
    for (const int i : reinserts)
        steps.push_back({Kind::Insert, i});
    for (const int i : rest)
        steps.push_back({changes[size_t(i)].kind, i});
    return steps;
}

} // namespace rix::db
