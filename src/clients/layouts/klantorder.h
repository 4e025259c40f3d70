#pragma once
// The orders a client invoice run reads, kept by field name: every variant reads other fields
// of the same tables, so the run reads whole rows once and each variant takes what it needs.
#include "platform/sys/money.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

namespace rix::db
{
class Database;
class Filter;
} // namespace rix::db

namespace rix::clients::layouts
{

class KlantVeld;

// One stored row; field names without regard to case, a missing field reads as empty.
class KlantRij
{
public:
    // The field names of one table, shared by all its rows: the stored spelling and the
    // lower-case one both lead to the field's place, so the usual lookups fold nothing.
    using Namen = QHash<QString, qsizetype>;

    KlantRij() = default;
    KlantRij(QSharedPointer<const Namen> namen, QList<QVariant> waarden)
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
    QVariant waarde(const KlantVeld& veld) const { return plek(veld); }
    // The stored value itself, without a copy; an empty one for a missing field.
    const QVariant& plek(const KlantVeld& veld) const;
    QString tekst(const KlantVeld& veld) const { return plek(veld).toString().trimmed(); }
    double getal(const KlantVeld& veld) const { return plek(veld).toDouble(); }
    qint64 geheel(const KlantVeld& veld) const { return plek(veld).toLongLong(); }
    rix::sys::Money bedrag(const KlantVeld& veld) const;
    bool leeg(const KlantVeld& veld) const;
    // The trimmed text equals this one without regard to case (a code such as "H").
    bool is(const KlantVeld& veld, QLatin1StringView kode) const;
    void zet(const QString& veld, const QVariant& waarde) { zetKlein(veld.toLower(), waarde); }
    void zetKlein(const QString& kleinVeld, const QVariant& waarde);
    void reserveer(qsizetype velden) { eigen_.reserve(velden); }

private:
    friend class KlantVeld;
    QSharedPointer<const Namen> namen_;
    QList<QVariant> waarden_;
    QHash<QString, QVariant> eigen_; // fields set one by one, lower case
};

// A field name for reading many rows: rows read together share their names, so the place
// found in the first row serves the next ones without hashing the name again. Keep one per
// loop over rows (it remembers the names it last saw).
class KlantVeld
{
public:
    explicit KlantVeld(const QString& naam) : naam_(naam), klein_(naam.toLower()) {}
    const QString& naam() const { return naam_; }

private:
    friend class KlantRij;
    // The place of the field in rows with these names; -1: not among them.
    qsizetype plaats(const QSharedPointer<const KlantRij::Namen>& namen) const;
    QString naam_, klein_;
    mutable QSharedPointer<const KlantRij::Namen> namen_; // held, so its address stays its own
    mutable qsizetype plaats_ = -1;
};

struct KlantRegel {
    KlantRij rij;            // factrgl (or HFactrgl)
    KlantRij art;            // art of ArtikelNummer
    KlantRij aanvArt;        // AanvArt of ArtikelNummer
    QString nziOmschrijving; // Nzi of NZIKode
};

struct KlantOrder {
    KlantRij kop; // facthfd (or HFacthfd)
    QList<KlantRegel> regels;
    KlantRij debiteur; // Debprs
    KlantRij aanvDebp; // AanvDebp
};

// The company constants the client invoices use (bdrksn of the selected company).
struct KlantBedrijf {
    double btwHoog = 0, btwLaag = 0; // rates in percent
    QString gbBtwHoog, gbBtwLaag;    // GBNummerBTWHoog, GBNummerBTWLaag
    QString rekeningDebiteur, rekeningKoersVerschil;
    QString naam, woonplaats;
    QString faktuurTekst1, faktuurTekst2;
    static KlantBedrijf Lees(rix::db::Database& bedrijven, int bedrijfsNummer);
};

// Headers in FactuurIndex order with their lines in PakbonIndex order, each with its article,
// debtor and NZI code; historie: HFacthfd and HFactrgl.
QList<KlantOrder> leesKlantOrders(rix::db::Database& db, const rix::db::Filter& selectie,
                                  bool historie = false);

} // namespace rix::clients::layouts
