/*
 * Posts a period of purchase or sales bookings in two passes. plan() reads the bookings, refuses
 * those with a duplicate invoice number or without an account to post to, and notes the accepted
 * numbers and the total of the collective mutation. schrijf() reads the same bookings again in
 * blocks of at most 1000, matches them with that plan, and turns them into open items, history and
 * ledger mutations before deleting them. plan() must come first, for the same period, because
 * schrijf() follows its list and throws when the reread bookings no longer agree with it.
 */
#include "processing/verwinkvrk_regels.h"

#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/sys/money.h"
#include "platform/sys/shared.h"

#include <QHash>

namespace rix::processing
{

using rix::db::Database;
using rix::sys::Money;

namespace
{

// What the run posts of a line and a booking (the histories copy the rest in SQL). A line is
// typed as it is read (a block holds thousands): an empty field is nullopt or a null text.
struct Regel {
    // Empty keys are read as 0, but amounts, quantity and VAT code keep empty apart from 0, so an
    // empty amount reaches the ledger mutation as empty and not as a zero.
    int dagboekkode = 0, boekjaar = 0, periode = 0;
    qint64 mutatienr = 0, mutatievolgnr = 0;
    QString rekeningNummer, omschrijving;
    std::optional<rix::sys::Money> bedragNL, bedragV;
    std::optional<double> aantal;
    std::optional<int> btwKode;
};

// The first thirteen members are filled by position from the SELECT in BoekingBlokken::sql, so a
// change of order in one needs the same change in the other. The last three start empty and are
// set by vulAan.
struct Boeking {
    QVariant dagboekkode, boekjaar, periode, mutatienr, relatie, faktuurnummer, faktuurdatum,
        omschrijving, bedragNL, bedragV, valutaKode, valutakoers, valutaPer;
    QVariant koers, per;   // as the open item, history and mutations carry them
    QString tegenrekening; // the relation's own counter account, trimmed; empty when none
};

} // namespace
} // namespace rix::processing

// moved by memory when a list grows: a block holds thousands of lines
Q_DECLARE_TYPEINFO(rix::processing::Regel, Q_RELOCATABLE_TYPE);
// Both declarations stand at global scope because the macro specialises a Qt template, and before
// the first code that uses a QList of these types, since a specialisation has to precede its first
// use.
Q_DECLARE_TYPEINFO(rix::processing::Boeking, Q_RELOCATABLE_TYPE);

namespace rix::processing
{
namespace
{

// A run holds one block of bookings at a time, however long the period.
constexpr int Blok = 1000;

// Takes three binds in exactly this order; the `periode` lists in plan() and schrijf() are built
// to match. Further conditions and their binds are appended after it.
const QString PeriodeSleutel =
    QStringLiteral(" WHERE Dagboekkode = ? AND Boekjaar = ? AND Periode = ?");

// The period's bookings in Mutatienr order, a block at a time, each block read whole before
// anything else runs on the connection (on the server a statement that runs meanwhile would
// end the read after its first row).
class BoekingBlokken
{
public:
    // Prepares two texts: the first block has no lower bound, later ones continue after the last
    // number seen. Continuing by number instead of by offset matters in schrijf(), which deletes
    // processed bookings between two reads: an offset would then skip rows that moved up. It
    // relies on Mutatienr being distinct within the period, as rows sharing the last number of a
    // full block would be passed over.
    BoekingBlokken(Database& db, const JournaalTabellen& t, const QString& relatieVeld,
                   const QVariantList& periode)
        : eerste_(db, sql(t, relatieVeld, QString())),
          verder_(db, sql(t, relatieVeld, QStringLiteral(" AND Mutatienr > ?"))), periode_(periode)
    {
    }
    // The next block; empty after the last.
    QList<Boeking> volgende()
    {
        QList<Boeking> blok;
        if (klaar_)
            return blok;
        // A null laatste_ means that no row has been read yet, so the statement and the number of
        // binds are chosen by the same test: three for the first text, four for the other.
        Opdracht& o = laatste_.isNull() ? eerste_ : verder_;
        QVariantList binds = periode_;
        if (!laatste_.isNull())
            binds << laatste_;
        blok.reserve(Blok);
        for (rix::db::Statement& q = o.voerUit(binds); q.next();)
            blok.append({q.value(0),
                         q.value(1),
                         q.value(2),
                         q.value(3),
                         q.value(4),
                         q.value(5),
                         q.value(6),
                         q.value(7),
                         q.value(8),
                         q.value(9),
                         q.value(10),
                         q.value(11),
                         q.value(12),
                         {},
                         {},
                         {}});
        // Ends the read before the block is handed out, so the caller can run other statements
        // between two blocks.
        o.finish();
        // A short block is the last one. With 2500 bookings the blocks are 1000, 1000 and 500, and
        // the next call returns empty without a query; with exactly 2000 a third query is needed,
        // which finds nothing and sets klaar_.
        klaar_ = blok.size() < Blok;
        if (!blok.isEmpty())
            laatste_ = blok.last().mutatienr;
        return blok;
    }

private:
    static QString sql(const JournaalTabellen& t, const QString& relatieVeld, const QString& na)
    {
        // The extra condition goes between the period key and the ORDER BY. The ascending order is
        // needed twice: laatste_ must be the highest number of its block, and schrijf() walks the
        // plan's list in step with the rows.
        return QStringLiteral("SELECT Dagboekkode, Boekjaar, Periode, Mutatienr, %2, "
                              "Faktuurnummer, Faktuurdatum, Omschrijving, BedragNL, BedragV, "
                              "ValutaKode, Valutakoers, ValutaPer FROM %1")
                   .arg(tabel(t.boeking), relatieVeld) +
               PeriodeSleutel + na + QStringLiteral(" ORDER BY Mutatienr LIMIT %1").arg(Blok);
    }
    Opdracht eerste_, verder_;
    QVariantList periode_;
    QVariant laatste_;
    bool klaar_ = false;
};

} // namespace

// Carries the decisions of plan() over to schrijf(). It holds the booking numbers and the counter
// accounts, not the bookings themselves, so it stays small for a long period; schrijf() reads the
// rest again.
struct InkoopVerkoopVerwerking::Plan : PeriodePlan {
    QList<qint64> verwerkt;                 // Mutatienr of every booking it posts, in order
    QHash<qint64, QString> tegenrekeningen; // of the period's relations
    QString journaalRekening, afkorting;
    // collective mutation: the bookings without a counter account of their own
    Money totaalNL, totaalV;
    int aantalVerwerkt = 0;
    bool gemengdeValuta = false;
    bool heeftValuta = false;
    // Overwritten by each booking that enters the total, so with one currency but different rates
    // the collective mutation carries the rate and unit of the last one.
    QVariant valutaKode, koers, per; // of the last booking in the total
    qsizetype aantalBoekingen() const override { return verwerkt.size(); }
};

InkoopVerkoopVerwerking::InkoopVerkoopVerwerking(Database& db, Soort soort,
                                                 const QString& variantKode)
    : db_(db), soort_(soort), variantKode_(variantKode)
{
}

// Static, so a form can ask for the tables while constructing its base, before a processing object
// exists. plan() and schrijf() take their table names from here as well, which keeps screen and
// posting on the same set.
JournaalTabellen InkoopVerkoopVerwerking::tabellen(Soort soort)
{
    if (soort == Inkoop)
        return {QStringLiteral("inkphfd"), QStringLiteral("inkpboek"), QStringLiteral("inkpbkrg"),
                QStringLiteral("Mutatienr")};
    return {QStringLiteral("vrkphfd"), QStringLiteral("vrkpboek"), QStringLiteral("vrkpbkrg"),
            QStringLiteral("Mutatienr")};
}

QString InkoopVerkoopVerwerking::dagboekSoort(Soort soort)
{
    return soort == Inkoop ? QStringLiteral("INKOOP") : QStringLiteral("VERKOOP");
}

// Text for a booking that plan() leaves out because its invoice number is already taken. It names
// the journal, year, period and booking number so the user can find the booking and change it.
QString InkoopVerkoopVerwerking::duplicaatMelding(const QVariant& dagboek, const QVariant& jaar,
                                                  const QVariant& periode,
                                                  const QVariant& mutatienr) const
{
    const QString kop =
        soort_ == Inkoop
            ? QStringLiteral("Faktuurnummer komt al een keer voor.\rKan deze record niet "
                             "verwerken!\rU kunt het faktuurnummer wijzigen in het inboeken "
                             "inkoopboek programma.\rDagboekkode: ")
            : QStringLiteral("Faktuurkode komt al een keer voor!\rKan deze record niet "
                             "verwerken!\rU kunt het faktuurnummer wijzigen in het inboeken "
                             "verkoopboek programma.\rDagboekkode: ");
    return kop + dagboek.toString() + QStringLiteral("\rBoekjaar: ") + jaar.toString() +
           QStringLiteral("\rPeriode: ") + periode.toString() + QStringLiteral("\rMutatienr: ") +
           mutatienr.toString();
}

// Text for a booking that has neither a counter account of its relation nor a journal account to
// fall back on; filling in one of the two is enough to get it processed.
QString InkoopVerkoopVerwerking::geenRekeningMelding(const QVariant& relatie) const
{
    const QString kop = soort_ == Inkoop
                            ? QStringLiteral("Rekeningnummer van het dagboek is leeg!\rEr bestaat "
                                             "ook geen tegenrekening voor crediteurnummer: ")
                            : QStringLiteral("Rekeningnummer van het dagboek is leeg!\rEr bestaat "
                                             "ook geen tegenrekening voor debiteurnr: ");
    return kop + relatie.toString() +
           QStringLiteral(" !\rMinimaal één van de bovenstaande rekeningnummers moet worden "
                          "opgeven om te kunnen verwerken! ");
}

namespace
{

// A booking's counter account (its relation's own, else none) and its rate and unit.
void vulAan(Boeking& b, const QHash<qint64, QString>& tegenrekeningen, bool verkoop)
{
    // A null relation would convert to 0 and could pick up the account of a relation numbered 0,
    // so it goes straight to not found.
    const auto it = b.relatie.isNull() ? tegenrekeningen.constEnd()
                                       : tegenrekeningen.constFind(b.relatie.toLongLong());
    b.tegenrekening = it == tegenrekeningen.constEnd() ? QString() : *it;
    // sales read a rate or unit of 0 as 1; purchase carries them as entered
    b.koers = b.valutakoers;
    b.per = b.valutaPer;
    if (verkoop) {
        // An empty rate converts to 0 as well and so becomes 1 for sales. Only koers and per
        // change; valutakoers and valutaPer keep what was entered, and the booking history is
        // copied from the table itself.
        if (b.koers.toDouble() == 0)
            b.koers = 1.0;
        if (b.per.toDouble() == 0)
            b.per = 1.0;
    }
}

} // namespace

// Only reads: nothing is written or deleted here. The result is the list of bookings to process,
// messages for the refused ones, and a date question when a collective mutation is needed.
std::unique_ptr<PeriodePlan> InkoopVerkoopVerwerking::plan(const Journaalperiode& p)
{
    const bool inkoop = soort_ == Inkoop;
    const JournaalTabellen t = tabellen(soort_);
    const QVariantList periode{p.dagboekkode, p.boekjaar, p.periode};
    auto plan = std::make_unique<Plan>();

    {
        Opdracht journaal(db_, QStringLiteral("SELECT GBRnummer, Afkorting FROM %1 WHERE Kode = ?")
                                   .arg(tabel(QStringLiteral("dagbkn"))));
        rix::db::Statement& q = journaal.voerUit({p.dagboekkode});
        // When the journal has no row here, its account stays empty and only bookings whose
        // relation has a counter account can be processed.
        if (q.next()) {
            plan->journaalRekening = getrimd(q.value(0));
            plan->afkorting = q.value(1).toString();
        }
    }

    const QString relatieVeld =
        inkoop ? QStringLiteral("Crediteurnummer") : QStringLiteral("Debiteurnummer");
    // the relations' own counter accounts and the invoice numbers open already, each in one
    // query for the whole period
    {
        // The period binds belong to the subquery, hence the closing bracket after the key. Only
        // relations that occur in the period's bookings are fetched.
        Opdracht lees(
            db_, QStringLiteral("SELECT %2, Tegenrekening FROM %1 WHERE %2 IN (SELECT "
                                "%2 FROM %3")
                         .arg(tabel(inkoop ? QStringLiteral("Credprs") : QStringLiteral("Debprs")),
                              relatieVeld, tabel(t.boeking)) +
                     PeriodeSleutel + u')');
        for (rix::db::Statement& q = lees.voerUit(periode); q.next();)
            if (!plan->tegenrekeningen.contains(q.value(0).toLongLong()))
                plan->tegenrekeningen.insert(q.value(0).toLongLong(), getrimd(q.value(1)));
    }
    QSet<qint64> bestaandeFakturen;
    {
        const QString openPosten = inkoop ? QStringLiteral("Credop") : QStringLiteral("Debop");
        const QString faktnr = inkoop ? QStringLiteral("CmFaktnr") : QStringLiteral("DmFaktnr");
        // Looks among the open items of all relations, since the check below goes by invoice
        // number alone. Only numbers that also occur in this period are fetched, which keeps the
        // set no larger than the period's own invoices.
        Opdracht lees(db_, QStringLiteral("SELECT DISTINCT %2 FROM %1 WHERE %2 IN (SELECT "
                                          "Faktuurnummer FROM %3")
                                   .arg(tabel(openPosten), faktnr, tabel(t.boeking)) +
                               PeriodeSleutel + u')');
        for (rix::db::Statement& q = lees.voerUit(periode); q.next();)
            bestaandeFakturen.insert(q.value(0).toLongLong());
    }
    QSet<qint64> nieuweFakturen; // open items this period creates

    BoekingBlokken blokken(db_, t, relatieVeld, periode);
    for (QList<Boeking> blok = blokken.volgende(); !blok.isEmpty(); blok = blokken.volgende())
        for (Boeking& b : blok) {
            // 1. an invoice number is open only once, whichever the relation
            const qint64 faktnr = b.faktuurnummer.toLongLong();
            // The number must be new against both the stored open items and the bookings accepted
            // earlier in this period. A booking without an invoice number is never a duplicate;
            // without the null test it would convert to 0, and a second one would be refused.
            const bool dubbel = !b.faktuurnummer.isNull() && (nieuweFakturen.contains(faktnr) ||
                                                              bestaandeFakturen.contains(faktnr));
            if (dubbel) {
                plan->meldingen.append(
                    {duplicaatMelding(b.dagboekkode, b.boekjaar, b.periode, b.mutatienr), true});
                continue;
            }

            // 2. the relation's own counter account, else the journal's account
            vulAan(b, plan->tegenrekeningen, !inkoop);
            // An empty own account is acceptable as long as the journal has one, and the other way
            // round.
            if (b.tegenrekening.isEmpty() && plan->journaalRekening.isEmpty()) {
                plan->meldingen.append({geenRekeningMelding(b.relatie), true});
                continue;
            }
            // Registered only after both checks, so a refused booking does not claim its number.
            // If booking 5 with invoice 100 is refused for want of an account, booking 6 with
            // invoice 100 and an account of its own is still processed.
            if (!b.faktuurnummer.isNull())
                nieuweFakturen.insert(faktnr);

            ++plan->aantalVerwerkt;
            // Bookings with a counter account of their own stay out of the total, because
            // schrijf() gives them a separate counter mutation. Amounts of 100 and 50 without such
            // an account and 30 with one give a total of 150 and a separate mutation of 30.
            if (b.tegenrekening.isEmpty()) {
                plan->totaalNL += bedrag(b.bedragNL);
                plan->totaalV += bedrag(b.bedragV);
                // The first booking has nothing to compare with, hence heeftValuta. Comparing with
                // the previous code is enough, since the flag is never reset: codes 1, 1, 2, 2 set
                // it at the third booking. An empty code counts as 0.
                if (plan->heeftValuta && plan->valutaKode.toInt() != b.valutaKode.toInt())
                    plan->gemengdeValuta = true;
                plan->heeftValuta = true;
                plan->valutaKode = b.valutaKode;
                plan->koers = b.koers;
                plan->per = b.per;
            }
            // Appended in ascending Mutatienr order, which schrijf() depends on to match with a
            // single running index.
            plan->verwerkt.append(b.mutatienr.toLongLong());
        }
    // This question also decides whether schrijf() writes a collective mutation. Bookings of 100
    // and -100 total zero, so no date is asked and no collective mutation follows, while their
    // open items, histories and line mutations are still written.
    if (plan->aantalVerwerkt > 0 && plan->totaalNL != Money())
        plan->datumvragen.append(Datumvraag{});
    return plan;
}

// Writes what plan() decided and deletes the processed bookings. It neither commits nor rolls
// back; a failure leaves as an exception, and what was written before it is the caller's to undo.
void InkoopVerkoopVerwerking::schrijf(const Journaalperiode& p, PeriodePlan& basis,
                                      const Antwoorden& a)
{
    // Valid only for a plan made by this class's own plan(); the cast does not check the type.
    Plan& plan = static_cast<Plan&>(basis);
    const bool inkoop = soort_ == Inkoop;
    const JournaalTabellen t = tabellen(soort_);
    // Lines and counter accounts are posted on opposite sides: for purchase the lines are D and
    // the counter account C, for sales the reverse. The collective mutation uses the counter side
    // too.
    const QString regelKant = inkoop ? QStringLiteral("D") : QStringLiteral("C");
    const QString tegenKant = inkoop ? QStringLiteral("C") : QStringLiteral("D");
    const QString histType = inkoop ? QStringLiteral("I") : QStringLiteral("V");
    // Taken once from the given moment, so the booking and line histories of the whole run carry
    // the same date and time, however many blocks it takes.
    const QVariant datumVerwerking = a.verwerkingsmoment.date().toString(Qt::ISODate);
    const QVariant tijdVerwerking = a.verwerkingsmoment.time().toString(QStringLiteral("HH:mm:ss"));
    const bool zendingen = inkoop && variantKode_ == QLatin1String("1");
    const bool kassakoppelingen = variantKode_ == QLatin1String("4");

    RekeningCache rekeningen(db_);
    GrootboekSchrijver grootboek(db_);
    HistorieSchrijver historie(db_,
                               inkoop ? HistorieSchrijver::Crediteur : HistorieSchrijver::Debiteur);

    const QString openPostTabel = inkoop ? QStringLiteral("Credop") : QStringLiteral("Debop");
    const QString op = inkoop ? QStringLiteral("Cm") : QStringLiteral("Dm");
    // a block's open items many to a statement, on SQLite too (see Bundel); a refused one
    // shows the database's message
    QStringList openPostKolommen{op +
                                 (inkoop ? QStringLiteral("Crednr") : QStringLiteral("Debnr"))};
    // The names are built from prefix and suffix, for example CmFaktnr or DmFaktnr. Their order
    // must match the row passed to voegToe below, where the currency code comes before the foreign
    // amount.
    for (const char* veld :
         {"Faktnr", "Faktdat", "Omschr", "Bedr", "ValKode", "ValBedr", "ValKoers", "ValPer"})
        openPostKolommen << op + QLatin1String(veld);
    Opdracht openPost(db_, eenRijInsert(openPostTabel, openPostKolommen), openPostTabel);
    Bundel openPosten(
        db_, openPostTabel, openPostKolommen,
        [&](QVariantList& rij) {
            try {
                // Writes one row by itself with the single-row insert, so a database error here
                // belongs to that one open item.
                openPost.voerUit(rij);
            } catch (const rix::db::DatabaseError& e) {
                throw VerwerkFout(e.message());
            }
        },
        true);
    const QString boekingSleutel =
        QStringLiteral(" WHERE Dagboekkode = ? AND Boekjaar = ? AND Periode = ? AND Mutatienr = ?");
    // the booking and its lines as entered (a rate of 0 stays 0), each in one statement; a
    // block whose bookings are all processed in one statement for the block
    const QString bereik = QStringLiteral(
        " WHERE Dagboekkode = ? AND Boekjaar = ? AND Periode = ? AND Mutatienr >= ? AND "
        "Mutatienr <= ?");
    // The three leading binds are date, time and type. They come in the same order in the line
    // history text below, so the same list of values can precede the key or range in either
    // statement.
    const QString boekingHistorieSql =
        QStringLiteral("INSERT INTO %1 (DatumVerwerking, TijdVerwerking, Boekjaar, Periode, "
                       "DagBoekkode, %2, Faktuurnummer, Faktuurdatum, BedragV, Mutatienr, Type, "
                       "Omschrijving, BedragNL, ValutaKode, BetConKode, Valutakoers, ValutaPer, "
                       "Status) SELECT ?, ?, Boekjaar, Periode, Dagboekkode, %2, Faktuurnummer, "
                       "Faktuurdatum, BedragV, Mutatienr, ?, Omschrijving, BedragNL, ValutaKode, "
                       "BetConKode, Valutakoers, ValutaPer, 20 FROM %3")
            .arg(tabel(QStringLiteral("HmHfVkIk")),
                 inkoop ? QStringLiteral("Crediteurnummer") : QStringLiteral("Debiteurnummer"),
                 tabel(t.boeking));
    Opdracht boekingHistorie(db_, boekingHistorieSql + boekingSleutel, QStringLiteral("HmHfVkIk"));
    Opdracht boekingenHistorie(db_,
                               boekingHistorieSql + bereik + QStringLiteral(" ORDER BY Mutatienr"),
                               QStringLiteral("HmHfVkIk"));
    const QString regelHistorieSql =
        QStringLiteral("INSERT INTO %1 (DatumVerwerking, TijdVerwerking, Type, Dagboekkode, "
                       "Boekjaar, Periode, Mutatienr, Mutatievolgnr, RekeningNummer, Rekoms, "
                       "Omschrijving, BTWKode, BTWBedrag, BedragNL, BedragV, Aantal, Status, "
                       "KostenPlaats, KostenPlaatsOms) SELECT ?, ?, ?, Dagboekkode, Boekjaar, "
                       "Periode, Mutatienr, Mutatievolgnr, RekeningNummer, Rekoms, Omschrijving, "
                       "BTWKode, BTWBedrag, BedragNL, BedragV, Aantal, 20, KostenPlaats, "
                       "KostenPlaatsOms FROM %2")
            .arg(tabel(QStringLiteral("HmRgVkIk")), tabel(t.regel));
    Opdracht regelHistorie(
        db_, regelHistorieSql + boekingSleutel + QStringLiteral(" ORDER BY Mutatievolgnr"),
        QStringLiteral("HmRgVkIk"));
    // The range variants take five binds after the leading three: the period key, then the first
    // and last booking number, both included.
    Opdracht regelsHistorie(
        db_, regelHistorieSql + bereik + QStringLiteral(" ORDER BY Mutatienr, Mutatievolgnr"),
        QStringLiteral("HmRgVkIk"));
    Opdracht wisRegels(db_, QStringLiteral("DELETE FROM %1").arg(tabel(t.regel)) + boekingSleutel);
    Opdracht wisBoeking(db_,
                        QStringLiteral("DELETE FROM %1").arg(tabel(t.boeking)) + boekingSleutel);
    Opdracht wisBlokRegels(db_, QStringLiteral("DELETE FROM %1").arg(tabel(t.regel)) + bereik);
    Opdracht wisBlokBoekingen(db_, QStringLiteral("DELETE FROM %1").arg(tabel(t.boeking)) + bereik);
    QList<std::shared_ptr<Opdracht>> wisKoppelingen;
    if (kassakoppelingen) {
        // The link rows are keyed by line as well as by booking, so each delete gets the line's
        // Mutatievolgnr as its fifth bind. For other variants the list stays empty and the
        // clean-up skips this step.
        const QStringList koppelTabellen =
            inkoop ? QStringList{QStringLiteral("InvBnGr"), QStringLiteral("InvBnInk")}
                   : QStringList{QStringLiteral("InvBnVrk")};
        for (const QString& k : koppelTabellen)
            wisKoppelingen.append(std::make_shared<Opdracht>(
                db_, QStringLiteral("DELETE FROM %1").arg(tabel(k)) + boekingSleutel +
                         QStringLiteral(" AND Mutatievolgnr = ?")));
    }
    // Stay null unless the shipment register applies; the use in step 7 is guarded by the same
    // flag.
    std::unique_ptr<Opdracht> zendingBij, zendingNieuw;
    if (zendingen) {
        const QString zendingSleutel = QStringLiteral(
            " WHERE Jaartal = ? AND ZendingNr = ? AND InkoopVerkoop = 'I' AND Faktuurnr = ? AND "
            "DebnrCrednr = ?");
        // An amount that is still empty in the register counts as 0, because in SQL adding to NULL
        // would give NULL. The amount is bound before the key here, but after it in the insert
        // below.
        zendingBij = std::make_unique<Opdracht>(
            db_, QStringLiteral("UPDATE %1 SET Bedrag = COALESCE(Bedrag, 0) + ?")
                         .arg(tabel(QStringLiteral("zending"))) +
                     zendingSleutel);
        zendingNieuw = std::make_unique<Opdracht>(
            db_, QStringLiteral("INSERT INTO %1 (Jaartal, ZendingNr, InkoopVerkoop, Faktuurnr, "
                                "DebnrCrednr, Bedrag) VALUES (?, ?, 'I', ?, ?, ?)")
                     .arg(tabel(QStringLiteral("zending"))));
    }

    // The last argument is the value for an account that does not exist: 0 for the lines, empty
    // for the counter accounts and the collective mutation.
    const auto rekeningCodes = [&](Grootboekmutatie& m, const QString& rek,
                                   std::optional<int> leeg) {
        const RekeningCache::Rekening& r = rekeningen.rekening(rek);
        m.verdichtingsKode = r.bestaat ? geheelOfLeeg(r.verdichtingsKode) : leeg;
        m.kostenplaats = r.bestaat ? geheelOfLeeg(r.kostenplaats) : leeg;
        m.kostendrager = r.bestaat ? geheelOfLeeg(r.kostendrager) : leeg;
    };
    const auto historieFout = [](const rix::db::DatabaseError& e) {
        return VerwerkFout(historieMelding(e.message()));
    };
    const QString relatieVeld =
        inkoop ? QStringLiteral("Crediteurnummer") : QStringLiteral("Debiteurnummer");
    const QVariantList periode{p.dagboekkode, p.boekjaar, p.periode};
    // Reads the lines of a whole stretch of bookings at once. Lines of refused bookings inside the
    // stretch come along too, so they are divided by Mutatienr afterwards.
    Opdracht leesRegels(
        db_, QStringLiteral("SELECT Dagboekkode, Boekjaar, Periode, Mutatienr, Mutatievolgnr, "
                            "RekeningNummer, Omschrijving, BedragNL, BedragV, Aantal, BTWKode "
                            "FROM %1")
                     .arg(tabel(t.regel)) +
                 PeriodeSleutel +
                 QStringLiteral(" AND Mutatienr >= ? AND Mutatienr <= ? ORDER BY Mutatienr, "
                                "Mutatievolgnr"));

    // The period is written a block of bookings at a time, in the plan's order: each block's
    // open items, histories, ledger mutations and clean-up, so the run holds one block.
    qsizetype volgende = 0; // the plan's next booking
    Money geschrevenNL;     // the collective mutation's part written, against the plan's total
    BoekingBlokken blokken(db_, t, relatieVeld, periode);
    for (QList<Boeking> blok = blokken.volgende(); !blok.isEmpty(); blok = blokken.volgende()) {
        QList<Boeking> verwerkt;
        verwerkt.reserve(blok.size());
        // the block is in Mutatienr order: the bookings from the first processed to the last
        qsizetype eersteInBlok = -1, laatsteInBlok = -1;
        for (qsizetype i = 0; i < blok.size(); ++i) {
            Boeking& b = blok[i];
            // Both lists ascend, so one index is enough. A booking refused by the plan or added
            // since then does not match and stays in the table. If a planned booking has
            // disappeared, the index stops there, nothing later matches, and the check after the
            // loop throws.
            if (volgende < plan.verwerkt.size() &&
                b.mutatienr.toLongLong() == plan.verwerkt[volgende]) {
                ++volgende;
                vulAan(b, plan.tegenrekeningen, !inkoop);
                // Moves the booking out of the block; from here on only its position i is used.
                verwerkt.append(std::move(b));
                if (eersteInBlok < 0)
                    eersteInBlok = i;
                laatsteInBlok = i;
            }
        }
        // A block of refused bookings only has no first and last number to work with; reading
        // simply goes on after it.
        if (verwerkt.isEmpty())
            continue;
        const QVariant van = verwerkt.first().mutatienr, tot = verwerkt.last().mutatienr;
        // every booking of the block from the first processed to the last is processed: its
        // histories and clean-up go by the range
        const bool heelBereik = laatsteInBlok - eersteInBlok + 1 == verwerkt.size();
        const QVariantList blokBereik = periode + QVariantList{van, tot};
        // the block's lines in booking order; each processed booking's lines are a range
        QList<Regel> regels;
        {
            rix::db::Statement& q = leesRegels.voerUit(periode + QVariantList{van, tot});
            while (q.next()) {
                Regel& r = regels.emplace_back();
                r.dagboekkode = int(q.int64(0).value_or(0));
                r.boekjaar = int(q.int64(1).value_or(0));
                r.periode = int(q.int64(2).value_or(0));
                r.mutatienr = q.int64(3).value_or(0);
                r.mutatievolgnr = q.int64(4).value_or(0);
                r.rekeningNummer = q.value(5).toString();
                r.omschrijving = tekstOfLeeg(q.value(6));
                r.bedragNL = geldOfLeeg(q.value(7));
                r.bedragV = geldOfLeeg(q.value(8));
                r.aantal = getalOfLeeg(q.value(9));
                r.btwKode = geheelOfLeeg(q.value(10));
            }
            // All lines are in memory now; the read is closed before the statements below run on
            // the same connection.
            leesRegels.finish();
        }
        const qsizetype aantalRegels = regels.size();
        // The spans point into `regels`, so that list must not grow or change until the block has
        // been cleaned up. Element bi belongs to verwerkt[bi].
        QList<std::span<const Regel>> regelsVan; // per processed booking
        regelsVan.reserve(verwerkt.size());
        qsizetype volgendeRegel = 0;
        for (const Boeking& b : verwerkt)
            regelsVan.append(rijenVan(regels, volgendeRegel, b.mutatienr.toLongLong(),
                                      [](const Regel& r) { return r.mutatienr; }));
        // the block's ledger mutations are written together, their numbers read in groups
        QList<Grootboekmutatie> mutaties;
        // Room for one mutation per line plus at most one counter mutation per booking: 1000
        // bookings with 3000 lines need no more than 4000.
        mutaties.reserve(aantalRegels + verwerkt.size());
        QList<Historieregel> historieRegels;
        historieRegels.reserve(verwerkt.size());
        historie.laadVooraf(t.boeking, relatieVeld, periode, QStringLiteral("Faktuurnummer"),
                            std::pair{van, tot});

        for (qsizetype bi = 0; bi < verwerkt.size(); ++bi) {
            const Boeking& b = verwerkt[bi];
            // The same condition and amount as in plan(), but from the reread row, so an amount
            // changed in between shows up in the check after the loop.
            if (b.tegenrekening.isEmpty())
                geschrevenNL += bedrag(b.bedragNL);
            // 3. open item (its failure and the status' show the database's message alone)
            try {
                openPosten.voegToe({b.relatie, b.faktuurnummer, b.faktuurdatum, b.omschrijving,
                                    b.bedragNL, b.valutaKode, b.bedragV, b.koers, b.per});
            } catch (const rix::db::DatabaseError& e) {
                throw VerwerkFout(e.message());
            }

            // 4. relation history, written with the block's open items
            historieRegels.append({b.relatie, b.faktuurnummer, b.faktuurdatum, b.omschrijving,
                                   b.bedragNL, b.valutaKode, b.bedragV, b.koers, b.per});

            const QDate datum = rix::db::storedDate(b.faktuurdatum);
            // A booking without an invoice number gets document number 0 in the ledger.
            const qint64 boekstuknr = b.faktuurnummer.toLongLong();
            const std::optional<int> valutakode = geheelOfLeeg(b.valutaKode);
            const std::optional<double> koers = getalOfLeeg(b.koers), per = getalOfLeeg(b.per);

            // a mutation of a booking or a line, made in its place in the block's list: the
            // booking's date, number and currency, the source's period, amounts and text
            const auto mutatie = [&](const QString& rekening, const Regel& bron,
                                     std::optional<int> codesZonderRekening,
                                     const QString& kant) -> Grootboekmutatie& {
                Grootboekmutatie& x = mutaties.emplace_back();
                x.boekstukdatum = datum;
                x.boekstuknr = boekstuknr;
                x.boeksoort = plan.afkorting;
                x.valutakode = valutakode;
                x.valutakoers = koers;
                x.valutaPer = per;
                x.rekeningnummer = rekening;
                x.dagboekkode = bron.dagboekkode;
                x.boekjaar = bron.boekjaar;
                x.periode = bron.periode;
                x.bedragNL = bron.bedragNL;
                x.bedragV = bron.bedragV;
                x.omschrijving = bron.omschrijving;
                rekeningCodes(x, rekening, codesZonderRekening);
                x.type = kant;
                return x;
            };

            // 5. the relation's own counter account
            if (!b.tegenrekening.isEmpty()) {
                // the booking's own values, typed as a line's
                Regel kop;
                kop.dagboekkode = b.dagboekkode.toInt();
                kop.boekjaar = b.boekjaar.toInt();
                kop.periode = b.periode.toInt();
                kop.bedragNL = geldOfLeeg(b.bedragNL);
                kop.bedragV = geldOfLeeg(b.bedragV);
                kop.omschrijving = tekstOfLeeg(b.omschrijving);
                mutatie(b.tegenrekening, kop, std::nullopt, tegenKant);
            }

            // 6. the lines
            for (const Regel& r : regelsVan[bi]) {
                Grootboekmutatie& l = mutatie(r.rekeningNummer, r, 0, regelKant);
                l.aantal = r.aantal;
                l.btwKode = r.btwKode;

                // 7. shipment register: the quantity is the shipment number
                if (zendingen) {
                    try {
                        // An empty quantity becomes shipment number 0.
                        const qint64 zendingNr = rix::sys::RoundToInt64(r.aantal.value_or(0.0));
                        const QVariantList sleutel{r.boekjaar, zendingNr, b.faktuurnummer,
                                                   b.relatie};
                        const QVariant bedragNL =
                            r.bedragNL ? QVariant::fromValue(*r.bedragNL) : QVariant();
                        zendingBij->voerUit(QVariantList{bedragNL} + sleutel);
                        // Adds to the existing row first and inserts only when none was touched.
                        // Two lines of one invoice with quantity 12 and amounts 40 and 10, not
                        // registered before, give an insert of 40 and then an update to 50.
                        if (zendingBij->rijenGeraakt() == 0)
                            zendingNieuw->voerUit(sleutel + QVariantList{bedragNL});
                    } catch (const rix::db::DatabaseError& e) {
                        throw VerwerkFout(afbreekMelding(e.message()));
                    }
                }
            }

            // With an unbroken range the histories are copied by one pair of statements after this
            // loop; otherwise they are copied here per booking, so that refused bookings stay out.
            if (heelBereik)
                continue;
            const QVariantList sleutel{b.dagboekkode, b.boekjaar, b.periode, b.mutatienr};
            try { // WriteInvoiceLineHistory, WriteInvoiceHistory
                // Copies from the journal tables themselves, so it has to happen before the
                // clean-up deletes these rows.
                regelHistorie.voerUit(QVariantList{datumVerwerking, tijdVerwerking, histType} +
                                      sleutel);
                boekingHistorie.voerUit(QVariantList{datumVerwerking, tijdVerwerking, histType} +
                                        sleutel);
            } catch (const rix::db::DatabaseError& e) {
                throw historieFout(e);
            }
        }
        if (heelBereik) {
            try {
                regelsHistorie.voerUit(QVariantList{datumVerwerking, tijdVerwerking, histType} +
                                       blokBereik);
                boekingenHistorie.voerUit(QVariantList{datumVerwerking, tijdVerwerking, histType} +
                                          blokBereik);
            } catch (const rix::db::DatabaseError& e) {
                throw historieFout(e);
            }
        }
        try {
            // Writes the open items still waiting in the bundle, so that the block's items are not
            // left for a later block. Refusals surface here as well as in voegToe, hence the same
            // translation of the error.
            openPosten.schrijf();
        } catch (const rix::db::DatabaseError& e) {
            throw VerwerkFout(e.message());
        }
        historie.schrijf(historieRegels);
        grootboek.schrijf(mutaties);
        grootboek.vergeet();
        historie.vergeet();

        // 10. clean-up: links, lines, the booking (the period row after the commit)
        try {
            // Comes after the histories, which read the rows deleted here. The link rows go by
            // booking and line in both cases, with the line numbers taken from memory; only lines
            // and bookings can be deleted by range.
            for (qsizetype bi = 0; bi < verwerkt.size(); ++bi) {
                const Boeking& b = verwerkt[bi];
                const QVariantList sleutel{b.dagboekkode, b.boekjaar, b.periode, b.mutatienr};
                if (!wisKoppelingen.isEmpty())
                    for (const Regel& r : regelsVan[bi])
                        for (const auto& wis : wisKoppelingen)
                            wis->voerUit(sleutel + QVariantList{r.mutatievolgnr});
                if (!heelBereik) {
                    wisRegels.voerUit(sleutel);
                    wisBoeking.voerUit(sleutel);
                }
            }
            if (heelBereik) {
                wisBlokRegels.voerUit(blokBereik);
                wisBlokBoekingen.voerUit(blokBereik);
            }
        } catch (const rix::db::DatabaseError& e) {
            throw VerwerkFout(afbreekMelding(e.message()));
        }
    }
    // the snapshot holds what the plan read (it is made again when anything was written)
    if (volgende != plan.verwerkt.size() || geschrevenNL != plan.totaalNL)
        throw VerwerkFout(afbreekMelding(
            QStringLiteral("De boekingen van de periode zijn tijdens het verwerken gewijzigd.")));

    // 9. the collective mutation of the bookings without a counter account
    if (!plan.datumvragen.isEmpty()) {
        Grootboekmutatie c;
        c.rekeningnummer = plan.journaalRekening;
        c.boekstukdatum = a.datums.value(0);
        // The mutation covers several invoices, so it carries no invoice number but 0.
        c.boekstuknr = 0;
        c.dagboekkode = p.dagboekkode;
        c.boekjaar = p.boekjaar;
        c.periode = p.periode;
        c.bedragNL = plan.totaalNL;
        c.aantal = 0.0;
        rekeningCodes(c, plan.journaalRekening, std::nullopt);
        c.boeksoort = plan.afkorting;
        // foreign amounts of several currencies do not add up: left empty
        if (!plan.gemengdeValuta) {
            c.bedragV = plan.totaalV;
            c.valutakode = geheelOfLeeg(plan.valutaKode);
            c.valutakoers = getalOfLeeg(plan.koers);
            c.valutaPer = getalOfLeeg(plan.per);
        }
        c.type = tegenKant;
        grootboek.schrijf(QList<Grootboekmutatie>{c});
    }
}

} // namespace rix::processing
