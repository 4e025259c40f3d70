#pragma once
// The orders a client invoice run reads, kept by field name: every variant reads other fields
// of the same tables, so the run reads whole rows once and each variant takes what it needs.
#include "invoicing/invoicing.h"
#include "platform/sys/money.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QVariant>
#include <optional>

namespace rix::db
{
class Database;
class Filter;
} // namespace rix::db

namespace rix::clients::layouts
{

// A row by field name (the shared type of the runs' rows) and a field name looked up once.
using KlantRij = rix::invoicing::VeldRij;
using KlantVeld = rix::invoicing::VeldNaam;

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
struct KlantBedrijf : rix::invoicing::RunBedrijf {
    QString faktuurTekst1, faktuurTekst2;
    static KlantBedrijf Lees(rix::db::Database& bedrijven, int bedrijfsNummer);
    // The settings another run read, with the extras from the row they keep.
    static KlantBedrijf Van(const rix::invoicing::RunBedrijf& bedrijf);
};

// A line's amount: price x quantity x (1 - discount / 100) to the cent, halves away from zero,
// rounded once; past the largest amount it throws rix::sys::MoneyRangeError.
rix::sys::Money klantRegelBedrag(rix::sys::Money prijs, double aantal, double korting);
// The same to four decimals (the collective invoices' lines); none past the largest amount.
std::optional<rix::sys::Money> klantRegelBedragVier(rix::sys::Money prijs, double aantal,
                                                    double korting);

// Headers in FactuurIndex order with their lines in PakbonIndex order, each with its article,
// debtor and NZI code; historie: HFacthfd and HFactrgl.
QList<KlantOrder> leesKlantOrders(rix::db::Database& db, const rix::db::Filter& selectie,
                                  bool historie = false);

} // namespace rix::clients::layouts
