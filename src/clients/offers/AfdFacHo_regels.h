#pragma once
// The made-to-measure invoice run (variant "5"): one invoice per order whose slip was printed
// (Status 2), numbered from LaatsteFactNr. It reads the orders, computes and numbers every
// invoice in memory with its postings pending in invoicing's writer, prints (or previews a
// concept), asks "Wilt u doorboeken?" and then applies in one short transaction: the counter
// by compare-and-set, the orders' numbers, the run's invoice date and Status 3, and the transfer
// and statistics rows. A posting that cannot be made cancels the run before the question; "&Nee",
// a failure or a counter another workstation moved leaves every table as it was. Invoiced orders
// stay in fcthfdHo: copies print from there and number nothing.
#include "clients/offers/hostreltotalen.h"
#include "invoicing/invoicing.h"
#include "platform/sys/money.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

namespace rix::db
{
class Database;
}

namespace rix::clients::offers
{

using rix::invoicing::FactuurRunModus;

// One stored row by field name: the runs' shared row type.
using HostrelRij = rix::invoicing::VeldRij;

// The company constants the invoice uses (bdrksn of the selected company).
struct HostrelBedrijf : rix::invoicing::RunBedrijf {
    QString adres, postkode, land, telefoon, fax;
    QString rekeningBetKort;
    static HostrelBedrijf Lees(rix::db::Database& bedrijven, int bedrijfsNummer);
};

// The run's values as the selection form collects them.
struct HostrelFactuurParameters : rix::invoicing::FactuurRunParameters {
    QString orderNummer; // "Order Nummer" as typed
    // The company constants; none: read from the register for the selected company (the
    // screen's run).
    std::optional<HostrelBedrijf> bedrijf;
};

// What the postings take of a line's article (art and AanvArt).
struct HostrelFactuurArtikel {
    bool gevonden = false; // art holds the code
    qint64 kode = 0;
    QString groep;    // ArtikelGroepKode
    QString omzetRek; // AanvArt OmzetRek
    rix::sys::Money inkoopPrijs;
};

// One line of fctrglHo, its fields typed as the run and the invoice use them.
struct HostrelRegel {
    qint64 nummer = 0;
    int volgNummer = 0;
    std::optional<qint64> artikelNummer;
    QString kind; // IsTekst trimmed, upper case ("" for an article line)
    QString tekst, omschrijving, btwKode, prijsEenheid;
    QVariant aantalWaarde; // Aantal as stored (an empty quantity shows nothing)
    double aantal = 0, korting = 0, lengte = 0, breedte = 0, dikte = 0;
    rix::sys::Money prijs, regelPrijs; // ValutaPrijs, RegelPrijs
    rix::sys::Money bedrag;            // the amount as printed (HostrelRegelBedrag), 0 for none
    HostrelFactuurArtikel artikel;     // of ArtikelNummer
    // An article line: its kind is not "T", "P" or "L" (only these print and post).
    bool artikelRegel() const;
    const QString& soort() const { return kind; }
};

struct HostrelFactuur {
    HostrelRij kop;      // fcthfdHo
    HostrelRij debiteur; // Debprs
    // The account a debtor who pays by direct debit is collected from; none otherwise.
    std::optional<QString> incassoRekening;
    QList<HostrelRegel> regels;
    qint64 factuurNummer = 0; // given by the run (definitive), stored (a copy), else 0
    QDate datum;              // the invoice date printed
    // The printed line amounts by VAT code, the credit restriction and the VAT (none for a
    // debtor not liable or a reverse-charged order), in the invoice's currency.
    HostrelTotalen totalen;
    double koers = 0, per = 0; // ValutaVerkoopKoers, ValutaPer as stored
    // ValutaVerkoopKoers / ValutaPer of the header, each 0 read as 1.
    double factor() const;
    // An amount of the invoice in home currency, to the cent.
    rix::sys::Money thuis(rix::sys::Money bedrag) const;
    bool btwPlichtig() const;
    bool btwVerlegd() const;
};

struct HostrelPlan {
    HostrelFactuurParameters p;
    HostrelBedrijf bedrijf;
    QList<HostrelFactuur> facturen;
    qint64 teller = 0; // LaatsteFactNr when the run read it
    rix::invoicing::DoorboekRijen rijen{{1, rix::invoicing::AantalRegel::Exact}};
    QStringList fouten; // "FOUT! ..." texts: the run stops before it prints
    // What a numbering run read of its orders; the apply checks it.
    rix::invoicing::OrderStanden standen;

    bool definitief() const { return p.modus == FactuurRunModus::Definitief; }
    bool nummeren() const { return definitief() && !p.kopie; }
    qint64 laatsteNummer() const { return nummeren() ? teller + facturen.size() : teller; }
};

// The amount of an article line as printed, to the cent: RegelPrijs when the price is 0, else
// the measure rule; none for a text line.
std::optional<rix::sys::Money> HostrelRegelBedrag(const HostrelRegel& regel);

// "Order Nummer": a whole number of an order that exists; anything else is ignored.
std::optional<qint64> HostrelOrderNummer(rix::db::Database& db, const QString& tekst);

// The orders of the run (Status 2, "Orders t/m", "Order Nummer") or of the copy (Status >= 3
// and the invoice number), in number order, with lines, articles and debtors.
QList<HostrelFactuur> leesHostrelFacturen(rix::db::Database& db, const HostrelFactuurParameters& p);

// Reads, numbers and posts in memory.
HostrelPlan HostrelFactuurPlan(rix::db::Database& db, const HostrelFactuurParameters& p);

// The run's "&Ja": one transaction; throws with nothing written (the counter moved by another
// workstation: factuurnummersGebruiktTekst(); an order changed or invoiced by another
// workstation since the plan read it: rix::invoicing::OrderGewijzigd).
void pasHostrelPlanToe(rix::db::Database& db, const HostrelPlan& plan);

// The whole run on the run frame, with its print, question and messages; the invoice numbers
// it applied.
QList<qint64> HostrelFactuurRun(rix::db::Database& db, const HostrelFactuurParameters& p,
                                const rix::invoicing::RunVragen& vragen);
// The same with the screen's questions and the selected company (the form's unit, AfdFacHo).
QList<qint64> HostrelFactuurRun(rix::db::Database& db, const HostrelFactuurParameters& p);

} // namespace rix::clients::offers
