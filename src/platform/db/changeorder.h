#pragma once
// The order a change set is written in, so that every end state an entry screen can reach
// gets to the file whatever the order of its edits: deletes first, then key changes in an
// order that never lands on a key still in use (a cycle, such as two swapped line numbers, is
// broken by taking one row out and writing it back after the other moves), then the other
// edits and the inserts in the order they were made.
#include <QVariant>
#include <functional>
#include <vector>

namespace rix::db
{

class ChangeOrder
{
public:
    enum class Kind { Insert, Update, Delete };
    // One change, in the order of its first change: the row as stored (empty for an insert)
    // and as it is now.
    struct Change {
        Kind kind;
        const std::vector<QVariant>* stored;
        const std::vector<QVariant>* values;
    };
    // One write: the change it writes and how (a moved row in a cycle is deleted and later
    // inserted).
    struct Step {
        Kind kind;
        int change;
        friend bool operator==(const Step&, const Step&) = default;
    };
    // Whether two rows have the same unique key.
    using SameKey =
        std::function<bool(const std::vector<QVariant>& a, const std::vector<QVariant>& b)>;

    static std::vector<Step> plan(const std::vector<Change>& changes, const SameKey& sameKey);
};

} // namespace rix::db
