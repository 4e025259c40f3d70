#pragma once
// The amounts of a standard invoice and the rows it leaves for the books, computed without a
// screen or a report: the run numbers, prints and applies what this gives.
#include "invoicing/doorboek_regels.h"
#include "invoicing/runbedrijf.h"
#include "platform/db/filter.h"
#include "platform/sys/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace rix::db
{
class Database;
}

namespace rix::invoicing
{

struct FactuurRegel {
    int volgNummer = 0;
    QString isTekst; // empty: an article line; "T" or "P": a text line
    QString tekst;
    std::optional<double> aantal;
    std::optional<rix::sys::Money> valutaPrijs;
    double kortingsPercentage = 0;
    QString artikelOmschrijving;
    QString btwKode; // "L", "H" or another class without VAT
    std::optional<int> zendingNummer;
    // the article of art and AanvArt
    bool artikelGevonden = false;
    int artKode = 0;
    QString gbrKode;
    QString artikelGroep;
    rix::sys::Money inkoopPrijs;
};

struct FactuurKop {
    int nummer = 0;
    qint64 factuurNummer = 0;
    int status = 0;
    int debiteurNummer = 0;
    QString naam, adres, postKode, plaats, landOmsch;
    int valutaKode = 0;
    QString valutaAfkorting;
    double koers = 0; // ValutaVerkoopKoers
    double per = 0;   // ValutaPer
    QString taalKode;
    double btwHoog = 0, btwLaag = 0;
    // of the debtor
    bool btwPlichtig = false;
    QString btwNummer;
    QString tegenrekening;
    QString titulatuur, voorletters, voorvoegsel, kontaktNaam;
    QString titulatuurKode;
};

// The company's accounts and place as the invoice needs them, and its own VAT number. An order
// typed while a rate was empty takes the company's rate at the run.
struct FactuurBedrijf : RunBedrijf {
    QString btwNummerEigen;
    static FactuurBedrijf Lees(rix::db::Database& bedrijven, int bedrijfsNummer,
                               rix::db::Database& db);
};

// Where the run books: invoice date, period, year and sales journal.
struct FactuurBoeking {
    QDate datum;
    int periode = 0;
    int boekjaar = 0;
    int dagboek = 0;
};

// An invoice as stored: its header with debtor, and its lines with their articles.
struct FactuurGegevens {
    FactuurKop kop;
    QList<FactuurRegel> regels;
};

struct BerekendeFactuur {
    FactuurKop kop;
    QList<FactuurRegel> regels;
    QList<std::optional<rix::sys::Money>> regelBedragen; // L per line; none for a text line
    rix::sys::Money subtotaal, basisLaag, basisHoog;
    rix::sys::Money btwLaag, btwHoog; // rounded, invoice currency
    rix::sys::Money totaal;           // S + VL + VH: what the debtor owes
    double factor = 1;
    // Only when booked: the debtor row and the postings, in the order the writer gets them.
    DoorbDebRij debiteur;
    QList<GbrPost> posten;
    QStringList fouten; // "FOUT! ..." texts: the run stops before it asks
};

class FactuurBerekening
{
public:
    // ValutaPrijs x Aantal x (1 - Korting / 100) to the cent, halves away from zero, computed
    // exactly; none when price or quantity is missing.
    static std::optional<rix::sys::Money> Totprijs(std::optional<rix::sys::Money> prijs,
                                                   std::optional<double> aantal, double korting);
    // Amounts; with boeking also the rows for invoice number nummer.
    static BerekendeFactuur Bereken(const FactuurKop& kop, const QList<FactuurRegel>& regels,
                                    const FactuurBedrijf& bedrijf,
                                    const std::optional<FactuurBoeking>& boeking = {},
                                    qint64 nummer = 0);
    // Hands the computed rows to the writer.
    static void Boek(const BerekendeFactuur& f, const FactuurBoeking& boeking,
                     DoorboekRijen& rijen);
};

// Reads the selected headers (in FactuurIndex order) with their lines, debtors and articles;
// history: the HFacthfd/HFactrgl pair.
QList<FactuurGegevens> leesFacturen(rix::db::Database& db, const rix::db::Filter& selectie,
                                    bool historie = false);

} // namespace rix::invoicing
