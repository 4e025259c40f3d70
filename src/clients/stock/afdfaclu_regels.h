#pragma once
// The invoice run of the bulk-goods supplier (variant "6"): one invoice per saved order
// (Status 2) up to "Orders t/m", numbered from LaatsteFactNr, posted from the amounts the order
// save stored. The run computes everything in memory, prints from it, asks "Wilt u
// doorboeken?" and applies in one short transaction: the counter by compare-and-set, the
// orders' numbers, invoice date and Status 3, and the transfer and statistics rows. "&Nee", a
// failure or a counter another workstation moved leaves every table and the counter as they
// were. Invoiced orders stay in fachfdLu: copies print from there.
#include "invoicing/invoicing.h"
#include "platform/report/document.h"
#include "platform/sys/money.h"

#include <QDate>
#include <QExplicitlySharedDataPointer>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <array>

namespace rix::db
{
class Database;
}

namespace rix::clients::stock
{

// The values of lines read together that are not numbers or amounts (texts, dates), each
// text held once: a run's lines share their dates, units and descriptions.
struct LurvaneWaarden : QSharedData {
    QList<QVariant> lijst;
    QHash<QString, qsizetype> teksten; // a text's place in lijst
    qsizetype plaats(const QVariant& v);
};

// A line of the run: the fields of facrglLu the invoice prints and posts, each as the table
// gives it (nothing for an empty one). Numbers and amounts are held in the line, other values
// in the lines' shared LurvaneWaarden: a run reads tens of thousands of lines, and memory
// taken line by line costs more than reading them.
class LurvaneRegel
{
public:
    enum Veld {
        Bondatum,
        Bonnr,
        ArtikelNummer,
        ArtikelOmschrijving,
        Aantal,
        Eenheid,
        ValutaPrijs,
        Totaalbedragregel,
        IsTekst,
        Tekst,
        AantalVelden
    };
    // The field names as facrglLu spells them, in the order of Veld.
    static const QStringList& namen();

    LurvaneRegel() = default;
    // A line of lines read together: they keep their texts in w.
    explicit LurvaneRegel(QExplicitlySharedDataPointer<LurvaneWaarden> w) : waarden_(std::move(w))
    {
    }
    // A line written as field names and values (a field the invoice does not use is left out).
    LurvaneRegel(const QVariantMap& velden); // NOLINT: a map is a line

    // The value as it was set, of the same type.
    QVariant value(Veld v) const;
    // By field name as facrglLu spells it; nothing for a field the line does not keep.
    QVariant value(const QString& naam) const;
    void zet(Veld v, const QVariant& waarde);
    void zetGeld(Veld v, rix::sys::Money m);

private:
    enum Soort : quint8 { Leeg, Int, LongLong, Double, Geld, Gedeeld };
    std::array<quint8, AantalVelden> soort_{};
    std::array<qint64, AantalVelden> getal_{}; // the number, the double's bits, the amount's
                                               // units or the place in waarden_
    QExplicitlySharedDataPointer<LurvaneWaarden> waarden_;
};

} // namespace rix::clients::stock

// a line moves as its bytes: a list of them grows without copying each value
Q_DECLARE_TYPEINFO(rix::clients::stock::LurvaneRegel, Q_RELOCATABLE_TYPE);

namespace rix::clients::stock
{

struct LurvaneFactuur {
    QVariantMap kop;            // fachfdLu: the fields printed and posted, names as stored
    QList<LurvaneRegel> regels; // facrglLu in line order
    qint64 factuurNummer = 0;   // given by the run, or stored (a copy)
    QDate datum;                // the date printed and booked
};

struct LurvanePlan {
    rix::invoicing::FactuurRunParameters p;
    rix::invoicing::FactuurBedrijf bedrijf;
    QList<LurvaneFactuur> facturen;
    qint64 teller = 0; // LaatsteFactNr when the run read it
    // The VAT and debtor rows of each invoice, apart from Volgnr 0 on; applied before the
    // revenue rows, so a debit on a revenue account keeps its number and revenue takes the next.
    rix::invoicing::DoorboekRijen posten{{0, rix::invoicing::AantalRegel::Exact}};
    // DoorbDeb, revenue added up per account (found or made on Volgnr 0) and the statistics.
    rix::invoicing::DoorboekRijen rijen{{0, rix::invoicing::AantalRegel::Exact}};
    QStringList fouten;
    // What a numbering run read of its orders; the apply checks it.
    rix::invoicing::OrderStanden standen;

    bool definitief() const { return p.modus == rix::invoicing::FactuurRunModus::Definitief; }
    bool nummeren() const { return definitief() && !p.kopie; }
    qint64 laatsteNummer() const { return nummeren() ? teller + facturen.size() : teller; }
    // RekeningKoersVerschil, or "9999": every empty account's place.
    QString terugval() const;
};

// Reads the orders of the run (or the copy), numbers and posts them in memory.
LurvanePlan LurvaneFactuurPlan(rix::db::Database& db,
                               const rix::invoicing::FactuurRunParameters& p);
// The statistics quantity of a line: converted by the article's factor (0 read as 1) when the
// article is sold per "ton" or "m3" and the line is in another unit.
double lurvaneStatistiekAantal(double aantal, const QString& artikelEenheid,
                               const QString& regelEenheid, double omrekenFactor);
// The run's "&Ja": one transaction; throws with nothing written (the counter moved by another
// workstation: factuurnummersGebruiktTekst()).
void pasLurvanePlanToe(rix::db::Database& db, const LurvanePlan& plan);
// The whole run on the run frame, with its print, question and messages; the invoice numbers
// it applied.
QList<qint64> LurvaneFactuurRun(rix::db::Database& db,
                                const rix::invoicing::FactuurRunParameters& p,
                                const rix::invoicing::RunVragen& vragen);
// The same with the screen's questions and the selected company (the form's unit, afdfaclu).
QList<qint64> LurvaneFactuurRun(rix::db::Database& db,
                                const rix::invoicing::FactuurRunParameters& p);

} // namespace rix::clients::stock
