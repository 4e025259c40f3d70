#pragma once
// The rules of sales and purchase invoice entry, without widgets: the three totals, the VAT
// amount and VAT line, the relation's default line, the duplicate-invoice warnings and the
// save (its checks in order, the rounding of the home amounts, the store).
#include "entry/faktuurlid.h"
#include "platform/sys/money.h"
#include "platform/ui/messages.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace rix::db
{
class Database;
class DataSet;
class Table;
} // namespace rix::db

namespace rix::entry
{

// "Fakt.", "Uitspl." and "Verschil".
struct Faktuurtotalen {
    // The invoice amount as typed; "0,00" when empty or not an amount.
    static QString Fakt(const QString& bedrag);
    // The lines total in the member's format ("%12.2f" / "%10.2f").
    static QString Uitspl(const QString& formaat, rix::sys::Money som);
    // Fakt. less Uitspl. as "%12.2f"; "0,00" when either cannot be read.
    static QString Verschil(const QString& fakt, const QString& uitspl);
};

// A VAT code of Btwcd, with the account of the member's kind.
struct BtwKode {
    int kode = 0;
    QString omschrijving;
    double percentage = 0;
    QString soort;
    QString rekening;
};

class BtwRegel
{
public:
    BtwRegel(rix::db::Database& db, const FaktuurLid& lid) : db_(db), lid_(lid) {}

    // The code typed (trimmed); nothing when empty or not a code of Btwcd.
    std::optional<BtwKode> Kode(const QString& tekst) const;
    // The VAT of invoice amount a to the cent: Inclusief a / (p + 100) x p, Exclusief
    // a / 100 x p; nothing for another kind.
    static std::optional<rix::sys::Money> Bedrag(const BtwKode& kode, rix::sys::Money a);

    // What a changed code does to the VAT fields.
    struct Wijziging {
        QString omschrijving;
        std::optional<QString> bedrag; // the VAT amount field; nothing: left as it is
        QString waarschuwing;          // the code has no account: warn and clear the code
    };
    Wijziging KodeGewijzigd(const QString& kode, const QString& faktuurbedrag) const;

    // Leaving the VAT amount once a booking has its VAT: an Exclusief code raises the invoice
    // amount by it and both kinds append the VAT line on the code's account. Once per
    // booking (gemaakt); true when the line was made.
    bool MaakRegel(rix::db::Table& hoofd, rix::db::Table& regels, const BtwKode& kode,
                   rix::sys::Money btw, bool& gemaakt) const;

private:
    rix::db::Database& db_;
    const FaktuurLid& lid_;
};

// The relation's default line: its Tegenrek2 with the invoice amount less the VAT.
class StandaardRegel
{
public:
    StandaardRegel(rix::db::Database& db, const FaktuurLid& lid) : db_(db), lid_(lid) {}
    // True when a line was made (the relation and its account exist, the amounts are there).
    bool Maak(rix::db::Table& hoofd, rix::db::Table& regels, const QString& btwKode,
              const QString& btwBedrag) const;

private:
    rix::db::Database& db_;
    const FaktuurLid& lid_;
};

// A ledger line appended with its account, description and amounts; the rules number it.
void VoegRegelToe(rix::db::Database& db, rix::db::Table& regels, const QString& rekening,
                  const QString& omschrijving, const QVariant& btwKode, rix::sys::Money btw,
                  rix::sys::Money bedrag);

// The warnings on an invoice number that is already open or booked (any relation, any
// journal period): none, one or both.
class FaktuurnummerControle
{
public:
    FaktuurnummerControle(rix::db::Database& db, const FaktuurLid& lid);
    QStringList Waarschuwingen(const QString& faktuurnummer) const;

private:
    rix::db::Database& db_;
    const FaktuurLid& lid_;
    // the two look-ups, built once: the check runs at every change of the number
    QString openPostSql_, boekingSql_;
};

// The relation's currency code; 0 when it has none.
int RelatieValuta(rix::db::Database& db, const FaktuurLid& lid, const QVariant& relatie);

// A currency of Valuta as the invoice takes it: its rate of the member's kind and its unit.
struct FaktuurValuta {
    bool bestaat = false;
    QVariant koers; // VerkoopKoers / KoopKoers
    QVariant per;
};
FaktuurValuta ValutaVan(rix::db::Database& db, const FaktuurLid& lid, const QVariant& kode);

// What the save reads from the form's header, as typed.
struct FaktuurKop {
    QString relatie;
    QString faktuurnummer;
    QString datum; // the date mask's text
    QString valuta;
    QString bedrag;
};

// Where a refused save puts the focus.
enum class KopVeld { Relatie, Faktuurnummer, Datum, Valuta, Verschil, Bedrag, Regel };

struct Weigering {
    QString tekst;
    rix::ui::MsgType soort = rix::ui::MsgType::Warning;
    KopVeld veld = KopVeld::Verschil;
    int regel = 0; // Regel: the line's position, 1 for the first
};

class FaktuurOpslag
{
public:
    FaktuurOpslag(THoofddatamodule& dm, const FaktuurLid& lid) : dm_(dm), lid_(lid) {}

    static inline const QString MutatienrBezet =
        QStringLiteral("Mutatienr komt al een keer voor!\rProbeer opnieuw!");
    // A stored booking of the journal, year and period has this number already.
    bool MutatienrInGebruik(int dagboek, int boekjaar, int periode, int mutatienr) const;

    static inline const QString RestbedragNietNul =
        QStringLiteral("Restbedrag is niet nul !\rKan de gegevens niet opslaan als het "
                       "restbedrag ongelijk aan nul is !");

    // The checks of the save in their order; the first that fails. The line being edited is
    // posted first.
    std::optional<Weigering> Controleer(const FaktuurKop& kop);
    // The booking less its lines, in the invoice currency.
    rix::sys::Money Verschil();
    // The lines' home amounts add up to the booking's: the last line absorbs the cents.
    void RondAf();

    struct Uitkomst {
        bool opgeslagen = false;
        QString melding; // a counter that did not move, or the booking or invoice number taken
        bool faktuurnummer = false; // the invoice number was taken: the next one is proposed
    };
    // Lines and booking in one unit of work, then the counters. A booking number taken
    // meanwhile stores nothing and keeps every change; an automatic invoice number taken
    // meanwhile the same, with the journal's next free number put in its place. A booking
    // another workstation changed or processed meanwhile is rix::data::BoekingVerouderd;
    // any other error goes on.
    Uitkomst Opslaan();

private:
    THoofddatamodule& dm_;
    const FaktuurLid& lid_;
};

} // namespace rix::entry
