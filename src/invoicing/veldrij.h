#pragma once
// One stored row kept by field name, without regard to case: the runs read whole rows once and
// each variant takes the fields it needs. A missing field reads as empty; an amount reads as
// Money without going through a double where it was read as one.
#include "platform/sys/money.h"

#include <QDate>
#include <QHash>
#include <QLatin1StringView>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

namespace rix::invoicing
{

class VeldNaam;

// One stored row; field names without regard to case, a missing field reads as empty.
class VeldRij
{
public:
    // The field names of one table, shared by all its rows: the stored spelling and the
    // lower-case one both lead to the field's place, so the usual lookups fold nothing.
    using Namen = QHash<QString, qsizetype>;

    VeldRij() = default;
    VeldRij(QSharedPointer<const Namen> namen, QList<QVariant> waarden)
        : namen_(std::move(namen)), waarden_(std::move(waarden))
    {
    }

    bool gevonden() const { return !waarden_.isEmpty() || !eigen_.isEmpty(); }
    QVariant waarde(const QString& veld) const;
    QString tekst(const QString& veld) const { return waarde(veld).toString().trimmed(); }
    double getal(const QString& veld) const { return waarde(veld).toDouble(); }
    qint64 geheel(const QString& veld) const { return waarde(veld).toLongLong(); }
    rix::sys::Money bedrag(const QString& veld) const;
    QDate datum(const QString& veld) const;
    // Null or empty text.
    bool leeg(const QString& veld) const;
    // The same through a field whose place is looked up once for all rows read together.
    QVariant waarde(const VeldNaam& veld) const { return plek(veld); }
    // The stored value itself, without a copy; an empty one for a missing field.
    const QVariant& plek(const VeldNaam& veld) const;
    QString tekst(const VeldNaam& veld) const { return plek(veld).toString().trimmed(); }
    double getal(const VeldNaam& veld) const { return plek(veld).toDouble(); }
    qint64 geheel(const VeldNaam& veld) const { return plek(veld).toLongLong(); }
    rix::sys::Money bedrag(const VeldNaam& veld) const;
    bool leeg(const VeldNaam& veld) const;
    // The trimmed text equals this one without regard to case (a code such as "H").
    bool is(const VeldNaam& veld, QLatin1StringView kode) const;
    void zet(const QString& veld, const QVariant& waarde) { zetKlein(veld.toLower(), waarde); }
    void zetKlein(const QString& kleinVeld, const QVariant& waarde);
    void reserveer(qsizetype velden) { eigen_.reserve(velden); }

private:
    friend class VeldNaam;
    QSharedPointer<const Namen> namen_;
    QList<QVariant> waarden_;
    QHash<QString, QVariant> eigen_; // fields set one by one, lower case
};

// A field name for reading many rows: rows read together share their names, so the place
// found in the first row serves the next ones without hashing the name again. Keep one per
// loop over rows (it remembers the names it last saw).
class VeldNaam
{
public:
    explicit VeldNaam(const QString& naam) : naam_(naam), klein_(naam.toLower()) {}
    const QString& naam() const { return naam_; }

private:
    friend class VeldRij;
    // The place of the field in rows with these names; -1: not among them.
    qsizetype plaats(const QSharedPointer<const VeldRij::Namen>& namen) const;
    QString naam_, klein_;
    mutable QSharedPointer<const VeldRij::Namen> namen_; // held, so its address stays its own
    mutable qsizetype plaats_ = -1;
};

} // namespace rix::invoicing
