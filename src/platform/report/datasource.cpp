/*
 * Walks rows held in memory by position, showing all of them or, for a detail, just those that
 * match its master. first() takes over the master's value, and a detail's steps, look-aheads and
 * counts then run through nextVisible() with that value. A detail therefore has to be restarted
 * with first() after its master moves.
 */
#include "platform/report/datasource.h"

namespace rix::report
{

void MemoryDataSource::setMaster(DataSource* master, const QString& masterField,
                                 const QString& detailField)
{
    master_ = master;
    masterField_ = masterField;
    detailField_ = detailField;
}

int MemoryDataSource::column(const QString& field) const
{
    for (const Asked& a : asked_)
        if (a.name.constData() == field.constData() && a.name.size() == field.size())
            return a.column;
    int found = -1;
    for (int i = 0; i < fields_.size() && found < 0; ++i)
        if (fields_[i].compare(field, Qt::CaseInsensitive) == 0)
            found = i;
    // Unknown names are kept too, as -1. At 64 entries the list stops growing, so names built anew
    // for each call can't swell it.
    if (asked_.size() < 64)
        asked_.push_back({field, found});
    return found;
}

int MemoryDataSource::nextVisible(int from) const
{
    const int n = int(rows_.size());
    if (!master_)
        return from < n ? from : n;
    const int c = column(detailField_);
    for (int i = from; i < n; ++i) {
        // Compared as text, so a number 7 matches the text "7". An unknown detail field or a row
        // too short to hold it matches nothing.
        if (c >= 0 && c < rows_[i].size() && rows_[i][c].toString() == masterValue_.toString())
            return i;
    }
    return n;
}

void MemoryDataSource::first()
{
    if (master_)
        masterValue_ = master_->value(masterField_);
    pos_ = nextVisible(0);
}

void MemoryDataSource::next()
{
    if (!eof())
        pos_ = nextVisible(pos_ + 1);
}

bool MemoryDataSource::eof() const
{
    // Before first() the position is -1, which counts as the end, so next() does nothing then.
    return pos_ < 0 || pos_ >= int(rows_.size());
}

QVariant MemoryDataSource::value(const QString& field) const
{
    const int c = column(field);
    if (eof() || c < 0 || c >= rows_[pos_].size())
        return {};
    return rows_[pos_][c];
}

QVariant MemoryDataSource::peekValue(const QString& field) const
{
    if (eof())
        return {};
    const int n = nextVisible(pos_ + 1);
    const int c = column(field);
    if (n >= int(rows_.size()) || c < 0 || c >= rows_[n].size())
        return {};
    return rows_[n][c];
}

bool MemoryDataSource::hasNext() const
{
    return !eof() && nextVisible(pos_ + 1) < int(rows_.size());
}

int MemoryDataSource::recordCount() const
{
    if (!master_)
        return int(rows_.size());
    int count = 0;
    for (int i = nextVisible(0); i < int(rows_.size()); i = nextVisible(i + 1))
        ++count;
    return count;
}

} // namespace rix::report
