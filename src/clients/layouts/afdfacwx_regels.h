#pragma once
// Wexholt's invoice run ("8"): one invoice per order, home currency only, the orders stay in
// facthfd with Status 3. VerwerkFacturen numbers and posts in memory; the report prints from
// that plan and only a confirmed run applies it, in one short transaction.
#include "invoicing/invoicing.h"
#include "platform/sys/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace rix::db
{
class Database;
}

namespace rix::clients::layouts
{

// A factrgl line with what its article (art, AanvArt) adds.
struct WexholtRegel {
    QString artikelNummer;
    int artKode = 0;      // art Kode
    QString artikelGroep; // art ArtikelGroepKode
    QString omschrijving, tekst;
    QString isTekst, btwKode;
    double aantal = 0;
    rix::sys::Money valutaPrijs;
    double kortingsPercentage = 0;
    QString omzetRek; // AanvArt
    rix::sys::Money inkoopPrijs;
};

// A facthfd header with its debtor (Debprs Tegenrekening, AanvDebp Incasso and account).
struct WexholtOrder {
    qint64 nummer = 0;
    int debnr = 0;
    QString naam, adres, postkode, plaats, btwNummer;
    QDate factuurDatum; // as stored
    double btwHoog = 0, btwLaag = 0;
    QString tegenrekening, incasso, rekeningIncasso;
    QList<WexholtRegel> regels;
};

// The company's accounts (bdrksn); a missing one falls back to RekeningKoersVerschil, else
// "9999".
struct WexholtBedrijf {
    QString gbBtwHoog, gbBtwLaag, rekeningDebiteur, rekeningKoersVerschil;
    QString uitwijkRekening() const;
};

// What the run form says: journal, year, period and invoice date.
struct WexholtRun {
    int dagboekkode = 0;
    int jaar = 0;
    int periode = 0;
    QDate factuurDatum;
};

// One computed invoice, as the report prints it and the apply stores it.
struct WexholtFactuur {
    qint64 orderNummer = 0;
    qint64 factuurNummer = 0;       // 0: not numbered (concept, or a copy that keeps its own)
    rix::sys::Money basisH, basisL; // BTWKode "H" and "L"
    rix::sys::Money basisN;         // every other line, also an empty BTWKode
    rix::sys::Money totaal;         // all lines
    rix::sys::Money btwHoog, btwLaag, inclBtw;
    QString debiteurRekening;
};

struct WexholtPlan {
    qint64 teller = 0; // LaatsteFactNr as read
    QList<WexholtFactuur> facturen;
    rix::invoicing::DoorboekRijen rijen;
    qint64 laatste() const { return teller + facturen.size(); }
};

class VerwerkFacturen
{
public:
    // ValutaPrijs x Aantal x (1 - Korting / 100), to four decimals, then to cents.
    static rix::sys::Money regelBedrag(const WexholtRegel& regel);
    // The sums of one order (no number, no rows).
    static WexholtFactuur bedragen(const WexholtOrder& order);
    // Numbers from teller + 1 in the given (FactuurIndex) order and collects every row.
    static WexholtPlan Bereken(const QList<WexholtOrder>& orders, const WexholtBedrijf& bedrijf,
                               const WexholtRun& run, qint64 teller);
    // In one transaction: the counter from plan.teller to the last number (moved by another
    // workstation: throws factuurnummersGebruiktTekst()), per order FactuurNummer, Status 3 and
    // the run's FactuurDatum, then the rows. Any failure throws with nothing written.
    static void PasToe(rix::db::Database& db, WexholtPlan& plan, const WexholtRun& run);
    // The counter, numbers, Status 3 and date alone, in the caller's transaction.
    static void Nummer(rix::db::Database& db, const WexholtPlan& plan, const WexholtRun& run);
    // A failure while applying: its text, a line break and that the run stops.
    static QString afgebrokenTekst(const QString& fout);
};

} // namespace rix::clients::layouts
