#pragma once
// The reminders: which debtors of a range get a letter (and why the others do not), what a
// letter lists, its captions per language, and the printed letter itself.
#include "followup/optaanm_regels.h"
#include "platform/report/document.h"
#include "platform/sys/money.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace rix::db
{
class Database;
struct TableDef;
} // namespace rix::db

namespace rix::followup
{

// In order of precedence: not active before not to be reminded before no open items.
enum class AanmCategorie { Aanmanen = 0, NietAktief = 1, NietAanmanen = 2, GeenOpenstaand = 3 };

struct AanmSelectieRij {
    qint64 debiteurNummer = 0;
    QString naam1, adres1, postKode, woonplaats;
    bool openstaand = false; // at least one open item, whatever its balance
    bool aktief = true;      // no AanvDebp row, or Aktief other than "N" in any case
    bool aanmanen = true;    // Aanmanen other than "N" in any case
    AanmCategorie categorie = AanmCategorie::Aanmanen;
    int volgnummer = 0; // running number within its category, from 1
};

// The debtors from van to tot (typed texts; either not a whole number selects nothing), in
// number order, with their flags and categories.
QList<AanmSelectieRij> AanmaningSelectie(rix::db::Database& db, const QString& van,
                                         const QString& tot);

// Debtors per category (index: the category's number) and in all.
struct AanmTellingen {
    int aantal[4] = {0, 0, 0, 0};
    int totaal() const { return aantal[0] + aantal[1] + aantal[2] + aantal[3]; }
};
AanmTellingen TelAanmaningSelectie(const QList<AanmSelectieRij>& rijen);

// The status-bar texts of the selection overview.
QStringList AanmStatusTeksten(const AanmTellingen& t);

// The work table tmpFrm in the print run's layout or, with overzicht, the overview's (the
// catalogue knows the latter, so the overview's grid can open it as a table).
rix::db::TableDef AanmWerktabel(bool overzicht);

// Recreates the work table tmpFrm of this connection and fills it: the print run's layout
// (the eight fields) or, with overzicht, the overview's (with category and counters).
void VulAanmWerktabel(rix::db::Database& db, const QList<AanmSelectieRij>& rijen, bool overzicht);

// One line of a letter: the texts as printed ("0,00" prints blank, and so does its
// currency label).
struct AanmPost {
    qint64 faktnr = 0;
    QDate faktdat;
    rix::sys::Money bedrag, deelbetaling, saldo;
    QString valuta; // the currency's abbreviation, "EURO" when it has none
};

struct AanmBrief {
    qint64 debiteurNummer = 0;
    QString naam1, adres, pcWp, land;
    QList<AanmPost> posten; // in invoice-number order, zero balances included
    // Per currency in order of first appearance: the sum of the printed balances.
    QList<QPair<QString, rix::sys::Money>> totalen;
};

// Home amounts for currency codes below 2, the item's own currency from 2 up.
AanmBrief AanmaningsBrief(rix::db::Database& db, qint64 debiteurNummer);

// The address lines: with a post-office box (0 counts) "Postbus " + the number and its
// postcode and place, else Adres1 and PostKode + " " + Woonplaats; trimmed.
QPair<QString, QString> AanmAdres(const QVariant& postbus, const QString& postkodePostbus,
                                  const QString& plaatsPostbus, const QString& adres1,
                                  const QString& postKode, const QString& woonplaats);

// The company's place, ", " and the date with the Dutch month name ("15-juni-2026").
QString PlaatsEnDatum(const QString& woonplaats, const QDate& datum);

// The letter's captions: from the language row of taalkode (the first row when it is empty
// or unknown) when AanmTL holds rows, else the designed texts. The title is always the typed
// one.
struct AanmTeksten {
    QString titel = QStringLiteral("REKENINGOVERZICHT");
    QString aanhef = QStringLiteral("Geachte heer/mevrouw,");
    QString debiteurnr = QStringLiteral("Debiteurnr.:");
    QString faktuurnr = QStringLiteral("Factuurnr.");
    QString datum = QStringLiteral("Datum");
    QString bedrag = QStringLiteral("Bedrag");
    QString deelbetaling = QStringLiteral("Deelbetaling");
    QString saldo = QStringLiteral("Saldo");
    QString totaal = QStringLiteral("Totaal");
};
AanmTeksten LeesAanmTeksten(rix::db::Database& db, const QString& taalkode, const QString& titel);

// What the run puts on every letter besides the debtor's own data.
struct AanmOpmaak {
    AanmTeksten teksten;
    QString aanmaningTekst; // opening text, first page only
    QString sluitTekst;
    QString medewerker;
    QString bedrijfsgegevens; // the company-details text; empty for none
    QString plaatsEnDatum;
    AanmaningOpties opties; // offsets in cm; text that is not a number reads as 0
};

// The letter of one debtor: A4 portrait, margins 10 mm.
rix::report::PageDocument AanmaningRapport(const AanmBrief& brief, const AanmOpmaak& opmaak);

} // namespace rix::followup
