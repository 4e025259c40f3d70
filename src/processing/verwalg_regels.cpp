/*
 * Turns a period's statements or memorial entries into a plan in memory, and later writes that
 * plan. plan() reads the statement headers, then the lines in blocks, and either posts a line to
 * the ledger or settles it through Vereffening; a statement with an invoice that is not open is
 * undone as a whole. The totals become closing mutations, each paired with a date question.
 * schrijf() needs that same plan plus the answers: it writes history, open items and mutations,
 * and then moves the processed statements to the history tables. Statements left out of the plan
 * keep their rows.
 */
#include "processing/verwalg_regels.h"

#include "platform/db/errors.h"

namespace rix::processing
{

using rix::db::Database;
using rix::sys::Money;

// Vereffening is constructed on references to the three members before it, so they have to be
// declared first: members are built in declaration order. For the same reason a Plan stays where
// it was created, behind a unique_ptr, and is not copied.
struct AfschriftVerwerking::Plan : PeriodePlan {
    Plan(Database& db, Vereffening::Opties opties)
        : rekeningen(db), btw(db), posten(db),
          vereffening(rekeningen, btw, posten, std::move(opties))
    {
    }
    RekeningCache rekeningen;
    BtwCodes btw;
    OpenPosten posten;
    Vereffening vereffening;
    Boekingen boekingen;
    QVariantList verwerkt;             // the numbers of the statements processed
    qsizetype afschriften = 0;         // the statements of the period
    bool alleenAfschriftRegels = true; // every line of the period is a statement's
    QList<Grootboekmutatie> slot;      // one per date question, dated by its answer
    // Counts processed statements, not lines or mutations; a statement that was undone is not in
    // it.
    qsizetype aantalBoekingen() const override { return verwerkt.size(); }
};

AfschriftVerwerking::Instelling
AfschriftVerwerking::algemeen(const rix::data::AlgemeenTabelSet& set)
{
    return {Algemeen,
            {set.perDagboekTabel, set.hoofdTabel, set.regelTabel},
            set.boekNaam,
            set.dagboekType};
}

AfschriftVerwerking::Instelling AfschriftVerwerking::memoriaal()
{
    return {Memoriaal,
            {QStringLiteral("Memhfd"), QStringLiteral("Memboek"), QStringLiteral("Memrg")},
            QStringLiteral("memoriaal"),
            QStringLiteral("Memoriaal")};
}

// An empty result means the run may start. The two kinds differ: a memorial run does not ask for
// the Bet.korting account. With both the debtor and the Bet.korting account blank, an Algemeen run
// gets two messages, separated by a carriage return.
QString AfschriftVerwerking::ontbrekendeRekeningen(Soort soort, const Bedrijfsrekeningen& r)
{
    // every missing account at once, before the run starts
    QStringList fouten;
    if (r.debiteur.isEmpty() || r.crediteur.isEmpty())
        fouten << QStringLiteral("U moet eerst in de bedrijfskonstanten rekening debiteuren en "
                                 "rekening crediteuren opgeven voordat we verder kunnen gaan !");
    if (soort == Memoriaal && r.koersverschil.isEmpty())
        fouten << QStringLiteral("U moet eerst in de bedrijfskonstanten de rekening voor "
                                 "koersverschillen opgeven voordat we verder kunnen gaan !");
    if (soort == Algemeen && (r.betalingskorting.isEmpty() || r.koersverschil.isEmpty()))
        fouten << QStringLiteral("U moet eerst in de bedrijfskonstanten de rekening voor "
                                 "koersverschillen en grootboekrekening Bet.korting opgeven "
                                 "voordat we verder kunnen gaan !");
    return fouten.join(u'\r');
}

AfschriftVerwerking::AfschriftVerwerking(Database& db, Instelling instelling,
                                         Bedrijfsrekeningen rekeningen)
    : db_(db), instelling_(std::move(instelling)), rekeningen_(std::move(rekeningen))
{
}

std::unique_ptr<PeriodePlan> AfschriftVerwerking::plan(const Journaalperiode& p)
{
    const bool memo = instelling_.soort == Memoriaal;
    const JournaalTabellen& t = instelling_.tabellen;
    const QVariantList periode{p.dagboekkode, p.boekjaar, p.periode};

    QString journaalRekening;
    Vereffening::Opties opties;
    opties.memoriaal = memo;
    opties.boekNaam = instelling_.boekNaam;
    opties.rekeningen = rekeningen_;
    {
        // When the journal code is not found, the account and Afkorting stay empty and the
        // planning simply goes on.
        Opdracht journaal(db_, QStringLiteral("SELECT GBRnummer, Afkorting FROM %1 WHERE Kode = ?")
                                   .arg(tabel(QStringLiteral("dagbkn"))));
        rix::db::Statement& q = journaal.voerUit({p.dagboekkode});
        if (q.next()) {
            journaalRekening = getrimd(q.value(0));
            opties.afkorting = q.value(1).toString();
        }
    }
    // opties is copied here, not moved, because the slot lambda near the end still reads its
    // afkorting.
    auto plan = std::make_unique<Plan>(db_, opties);
    Vereffening& vereffening = plan->vereffening;
    // Both sides have to be loaded before the first line is settled, since an item that was not
    // read here counts as not open and would make its whole statement drop out.
    plan->posten.laadVooraf(Relatiekant::Debiteur, t.regel, QStringLiteral("Debnr"), periode);
    plan->posten.laadVooraf(Relatiekant::Crediteur, t.regel, QStringLiteral("Crednr"), periode);

    Money journaal, debiteuren, crediteuren;
    QVariant laatsteAfschrift;
    // the statements with their number of lines, read whole before the settlement's look-ups
    // run on the connection: on the server a statement that runs meanwhile would end this one
    // after its first row
    Opdracht afschriften(
        db_, QStringLiteral("SELECT b.Afschriftnr, %2, (SELECT COUNT(*) FROM %3 r WHERE "
                            "r.Dagboekkode = b.Dagboekkode AND r.Boekjaar = b.Boekjaar AND "
                            "r.Periode = b.Periode AND r.Afschriftnr = b.Afschriftnr) AS Regels "
                            "FROM %1 b WHERE b.Dagboekkode = ? AND b.Boekjaar = ? AND b.Periode "
                            "= ? ORDER BY b.Afschriftnr")
                 .arg(tabel(t.boeking),
                      memo ? QStringLiteral("NULL AS BeginSaldo, NULL AS EindSaldo")
                           : QStringLiteral("b.BeginSaldo, b.EindSaldo"),
                      tabel(t.regel)));
    struct Kop {
        QVariant afschriftnr;
        Money beginSaldo, eindSaldo;
        qint64 regels = 0;
    };
    QList<Kop> koppen;
    for (rix::db::Statement& q = afschriften.voerUit(periode); q.next();)
        koppen.append({q.value(0), q.money(1), q.money(2), q.value(3).toLongLong()});
    afschriften.finish();
    plan->afschriften = koppen.size();
    // a line makes a mutation or a history row, seldom more: the lists grow once, not by copies
    qint64 alleRegels = 0;
    for (const Kop& kop : koppen)
        alleRegels += kop.regels;
    {
        Opdracht regels(db_, QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE Dagboekkode = ? "
                                            "AND Boekjaar = ? AND Periode = ?")
                                 .arg(tabel(t.regel)));
        rix::db::Statement& q = regels.voerUit(periode);
        plan->alleenAfschriftRegels = q.next() && q.value(0).toLongLong() == alleRegels;
        regels.finish();
    }
    plan->boekingen.mutaties.reserve(alleRegels + 3);
    plan->boekingen.historie.reserve(alleRegels);

    // the lines are read a block of whole statements at a time and let go after it: the plan
    // keeps only what the write needs
    const QString bedragen = memo ? QStringLiteral("Debet, DebetV, Credit, CreditV, AANTAL")
                                  : QStringLiteral("Uitgave, UitGaveV, Ontvangst, OntvangstV, NULL "
                                                   "AS Aantal");
    // The amounts come last so that columns 0 to 14 are the same for both kinds. Columns 15 to 19
    // must keep the order of `bedragen`: expense or debit, receipt or credit, each followed by its
    // V amount, then the quantity, which is NULL for statements.
    Opdracht lees(db_, QStringLiteral("SELECT Afschriftnr, Afschriftvolgnr, Datum, "
                                      "Rekeningnummer, Debnr, Crednr, Faktnr, Koers, Per, BtwKode, "
                                      "BtwBedrag, Kostenplaats, Omschrijving, AfbKode, "
                                      "WelTegenrekening, %2 FROM %1 WHERE Dagboekkode = ? AND "
                                      "Boekjaar = ? AND Periode = ? AND Afschriftnr >= ? AND "
                                      "Afschriftnr <= ? ORDER BY Afschriftnr, Afschriftvolgnr")
                           .arg(tabel(t.regel), bedragen));
    // A block takes its first statement whatever its size and adds the next ones while the total
    // stays within Blok. If Blok were 100, statements of 60, 30 and 20 lines would give a block of
    // 90 and one starting with the 20, while a statement of 150 lines would go alone. Each round
    // takes at least one statement, so the loop ends.
    for (qsizetype van = 0; van < koppen.size();) {
        qsizetype tot = van + 1;
        for (qint64 n = koppen[van].regels; tot < koppen.size() && n + koppen[tot].regels <= Blok;
             ++tot)
            n += koppen[tot].regels;
        // the lines of the block in statement order: each statement's lines follow each other
        qint64 aantal = 0;
        for (qsizetype i = van; i < tot; ++i)
            aantal += koppen[i].regels;
        QList<Betaalregel> regels;
        regels.reserve(aantal);
        // A range from the first to the last number is enough because the headers are sorted by
        // Afschriftnr. It can also fetch lines whose number has no header, which is why the lines
        // are matched to their statement by number below.
        rix::db::Statement& q = lees.voerUit(QVariantList(periode) << koppen[van].afschriftnr
                                                                   << koppen[tot - 1].afschriftnr);
        // each value typed as it is read, whole numbers and the many empty fields without a
        // variant
        const auto leeg = [&q](int i) { return q.isNull(i); };
        while (q.next()) {
            Betaalregel& r = regels.emplace_back();
            r.dagboekkode = p.dagboekkode;
            r.boekjaar = p.boekjaar;
            r.periode = p.periode;
            r.afschriftnr = q.int64(0).value_or(0);
            r.afschriftvolgnr = q.int64(1).value_or(0);
            // The first ten characters drop a time part: "2024-03-05T00:00:00" becomes 2024-03-05.
            // Text that is not an ISO date gives an invalid QDate, not an error.
            r.datum = QDate::fromString(q.value(2).toString().left(10), Qt::ISODate);
            r.rekeningnummer = getrimd(q.value(3));
            r.debnr = q.int64(4);
            r.crednr = q.int64(5);
            r.faktnr = q.int64(6);
            r.koers = leeg(7) ? 0.0 : q.value(7).toDouble();
            r.per = leeg(8) ? 0.0 : q.value(8).toDouble();
            // A blank code leaves btwKode a null variant; grootboekregel() relies on that to skip
            // the VAT mutation.
            if (!leeg(9))
                if (const QVariant btw = q.value(9); gevuld(btw))
                    r.btwKode = btw;
            r.btwBedrag = leeg(10) ? Money() : bedrag(q.value(10));
            r.kostenplaats = leeg(11) ? std::nullopt : geheelOfLeeg(q.value(11));
            r.omschrijving = tekstOfLeeg(q.value(12));
            r.afbKode = leeg(13) ? std::nullopt : geheelOfLeeg(q.value(13));
            r.welTegenrekening = q.int64(14).value_or(0) != 0;
            r.uit = leeg(15) ? std::nullopt : geldOfLeeg(q.value(15));
            r.uitV = leeg(16) ? std::nullopt : geldOfLeeg(q.value(16));
            r.in = leeg(17) ? std::nullopt : geldOfLeeg(q.value(17));
            r.inV = leeg(18) ? std::nullopt : geldOfLeeg(q.value(18));
            r.aantal = leeg(19) ? std::nullopt : getalOfLeeg(q.value(19));
        }
        lees.finish();

        qsizetype regel = 0; // the next line of the block
        for (; van < tot; ++van) {
            const Kop& kop = koppen[van];
            const std::span<const Betaalregel> afschriftRegels =
                rijenVan(regels, regel, kop.afschriftnr.toLongLong(),
                         [](const Betaalregel& r) { return r.afschriftnr; });
            // a statement with a payment of an invoice that is not open stays whole
            plan->posten.markeer();
            // Rows are only appended while a statement is handled, so these three sizes are enough
            // to undo it. With 40 mutations here and 7 added by the statement, cutting back to 40
            // removes exactly those 7.
            const qsizetype mutaties = plan->boekingen.mutaties.size();
            const qsizetype historie = plan->boekingen.historie.size();
            const qsizetype meldingen = plan->meldingen.size();
            // Kept per statement and added to the period's totals only once every line has been
            // settled, so an undone statement leaves no trace in the control accounts.
            Money deb, cred;
            QList<Melding> nietOpen;
            for (const Betaalregel& r : afschriftRegels) {
                // A debtor or creditor number takes precedence over the account: such a line is
                // settled, not posted here. A line with neither account nor relation adds no
                // mutation, yet it moves to history with its statement.
                if (!r.rekeningnummer.isEmpty() && !r.debnr && !r.crednr)
                    grootboekregel(*plan, r);
                // A failure does not stop the loop, so the user sees every invoice of the
                // statement that is not open in one go. The messages are gathered apart because
                // the undo below cuts back the plan's own list.
                const auto vereffen = [&](Relatiekant kant, Money& verzameld) {
                    if (!vereffening.SettleOpenItem(r, kant, plan->boekingen, plan->meldingen,
                                                    verzameld))
                        nietOpen.append({Vereffening::nietOpenMelding(r.faktnr.value_or(0)), true});
                };
                // The two tests are independent: a line with both numbers is settled on both
                // sides.
                if (r.debnr)
                    vereffen(Relatiekant::Debiteur, deb);
                if (r.crednr)
                    vereffen(Relatiekant::Crediteur, cred);
            }
            // Open items, rows and messages all have to go back together, or a later statement
            // would settle against amounts that were never booked. The messages about the invoices
            // are added after the cut so that they survive it. The continue also keeps the
            // statement out of `verwerkt`, so schrijf() leaves its rows alone.
            if (!nietOpen.isEmpty()) {
                plan->posten.herstel();
                plan->boekingen.mutaties.resize(mutaties);
                plan->boekingen.historie.resize(historie);
                plan->meldingen.resize(meldingen);
                plan->meldingen.append(nietOpen);
                continue;
            }
            // Opening minus closing balance, so a rise counts negative: from 100 to 150 gives -50,
            // which is posted further down as 50 on side D.
            journaal += kop.beginSaldo - kop.eindSaldo;
            debiteuren += deb;
            crediteuren += cred;
            // Ends as the last statement that was processed, not the last of the period; the date
            // question for the journal's account names this one.
            laatsteAfschrift = kop.afschriftnr;
            plan->verwerkt.append(kop.afschriftnr);
        }
    }

    // the journal's account and the control accounts, each dated by the user
    const auto slot = [&](const QString& rekening, Money bedragNL, const QString& type,
                          const Datumvraag& vraag) {
        Grootboekmutatie m;
        m.rekeningnummer = rekening;
        m.boekstuknr = 0;
        m.dagboekkode = p.dagboekkode;
        m.boekjaar = p.boekjaar;
        m.periode = p.periode;
        m.bedragNL = bedragNL;
        m.aantal = 0.0;
        const RekeningCache::Rekening& rek = plan->rekeningen.rekening(rekening);
        m.verdichtingsKode = RekeningCache::AccountAnalysisCode(rek, 2);
        m.kostenplaats = RekeningCache::AccountAnalysisCode(rek, 1);
        m.kostendrager = RekeningCache::AccountAnalysisCode(rek, 0);
        m.boeksoort = opties.afkorting;
        m.type = type;
        plan->slot.append(std::move(m));
        plan->datumvragen.append(vraag);
    };
    // The amount is made positive and its sign decides the side. A total of zero gives neither a
    // mutation nor a question, also when rises and falls cancel out.
    if (!journaal.isZero())
        slot(journaalRekening, journaal >= Money() ? journaal : -journaal,
             journaal >= Money() ? QStringLiteral("C") : QStringLiteral("D"),
             {Datumvraag::Afschrift, laatsteAfschrift, {}});
    // Unlike the journal's account, the control accounts have a fixed side, C for debtors and D
    // for creditors. The sign stays in the amount: a debtor total of -25 is posted as -25 on C.
    if (!debiteuren.isZero())
        slot(rekeningen_.debiteur, debiteuren, QStringLiteral("C"),
             {Datumvraag::Rekening, {}, QStringLiteral("debiteuren")});
    if (!crediteuren.isZero())
        slot(rekeningen_.crediteur, crediteuren, QStringLiteral("D"),
             {Datumvraag::Rekening, {}, QStringLiteral("crediteuren")});
    return plan;
}

// Posts a line that has an account but no relation, followed by its VAT mutation if it has a VAT
// code. It only adds to the plan, so plan() can still undo it with the rest of the statement.
void AfschriftVerwerking::grootboekregel(Plan& plan, const Betaalregel& r)
{
    const bool memo = instelling_.soort == Memoriaal;
    Grootboekmutatie m = plan.vereffening.mutatie(r, r.rekeningnummer);
    // a statement posts its receipt when there is one, else its expense; a memorial line its
    // debit when there is one, else its credit
    const bool debet =
        memo ? r.uit.value_or(Money()) != Money() : r.in.value_or(Money()) == Money();
    m.bedragNL = debet ? r.uit : r.in;
    m.bedragV = debet ? r.uitV : r.inV;
    m.type = debet ? QStringLiteral("D") : QStringLiteral("C");
    // A memorial line keeps its cost centre whatever the account; a statement line keeps it only
    // when the account is marked as a cost centre account. The rate and unit are set here for
    // statements only.
    if (memo) {
        m.kostenplaats = r.kostenplaats;
    } else {
        m.kostenplaats = plan.rekeningen.rekening(r.rekeningnummer).kostenplaatsrekening
                             ? r.kostenplaats
                             : std::nullopt;
        m.valutakoers = r.lijnKoers();
        m.valutaPer = r.lijnPer();
    }
    plan.boekingen.mutaties.append(std::move(m));

    // The VAT is converted to home currency and then rounded to cents; at an empty rate and unit
    // 21.00 stays 21.00. When btwMutatie() adds only a message, because the amount is 0 or the
    // code has no account, the line's own mutation stays in the plan.
    if (!r.btwKode.isNull()) {
        const Money thuisBtw = opKoers(r.btwBedrag, r.koers, r.per).rounded(2);
        plan.vereffening.btwMutatie(r, thuisBtw,
                                    QStringLiteral("Voor rekeningnummer ") + r.rekeningnummer,
                                    plan.boekingen, plan.meldingen);
    }
}

// The plan must be one made by plan() of this class, since the cast is not checked. The order
// matters: what reads the lines comes before their deletion, and each copy to history comes before
// the delete of its source.
void AfschriftVerwerking::schrijf(const Journaalperiode& p, PeriodePlan& basis, const Antwoorden& a)
{
    Plan& plan = static_cast<Plan&>(basis);
    const bool memo = instelling_.soort == Memoriaal;
    const JournaalTabellen& t = instelling_.tabellen;
    // Taken once from the answers, so all history rows of the run carry the same date and time.
    const QVariant datumVerwerking = a.verwerkingsmoment.date().toString(Qt::ISODate);
    const QVariant tijdVerwerking = a.verwerkingsmoment.time().toString(QStringLiteral("HH:mm:ss"));
    const QVariant type = instelling_.typeLetter();

    GrootboekSchrijver grootboek(db_);
    HistorieSchrijver debHist(db_, HistorieSchrijver::Debiteur);
    HistorieSchrijver credHist(db_, HistorieSchrijver::Crediteur);
    const QVariantList periode{p.dagboekkode, p.boekjaar, p.periode};
    // These look-ups go by the period's line table, so they come while the lines are still there.
    debHist.laadVooraf(t.regel, QStringLiteral("Debnr"), periode);
    credHist.laadVooraf(t.regel, QStringLiteral("Crednr"), periode);
    {
        // each side's rows together, in the plan's order, so they go many to a statement
        QList<Historieregel> deb, cred;
        for (const auto& [soort, h] : plan.boekingen.historie)
            (soort == HistorieSchrijver::Debiteur ? deb : cred).append(h);
        debHist.schrijf(deb);
        credHist.schrijf(cred);
    }
    // A database error is passed on as VerwerkFout with the database's own message; the copies and
    // deletes below put theirs into a message of their own first.
    try {
        plan.posten.schrijf();
    } catch (const rix::db::DatabaseError& e) {
        throw VerwerkFout(e.message());
    }
    // the lines' mutations, then the journal's and control accounts' dated by the user (not
    // one copied list: the lines' mutations are most of the plan)
    grootboek.schrijf(plan.boekingen.mutaties);
    // A copy, so the plan itself stays undated. Answer i belongs to mutation i, the order in which
    // plan() asked the questions.
    QList<Grootboekmutatie> slot = plan.slot;
    for (int i = 0; i < slot.size(); ++i)
        slot[i].boekstukdatum = a.datums.value(i);
    grootboek.schrijf(slot);

    // every statement of the period processed and no line without its statement (the usual
    // case): each copy and delete runs once over the period, else once per statement processed
    const bool allemaal = plan.verwerkt.size() == plan.afschriften && plan.alleenAfschriftRegels;
    const QString afschriftSleutel =
        allemaal ? QStringLiteral(" WHERE Dagboekkode = ? AND Boekjaar = ? AND Periode = ?")
                 : QStringLiteral(" WHERE Dagboekkode = ? AND Boekjaar = ? AND Periode = ? AND "
                                  "Afschriftnr = ?");
    // Target and source columns are paired by position in the INSERT, so a change in one list
    // needs the same change in the other. Receipt comes before expense here, the reverse of the
    // order in plan().
    const QString regelVelden =
        memo ? QStringLiteral("Debet, Credit, DebetV, CreditV, Aantal")
             : QStringLiteral("Ontvangst, Uitgave, OntvangstV, UitgaveV, Aantal");
    const QString regelBron = memo ? QStringLiteral("Debet, Credit, DebetV, CreditV, AANTAL")
                                   : QStringLiteral("Ontvangst, Uitgave, OntvangstV, UitGaveV, "
                                                    "NULL");
    // The three markers in the SELECT list come before those of the WHERE, so date, time and type
    // have to be bound ahead of the key.
    Opdracht regelHistorie(
        db_,
        QStringLiteral("INSERT INTO %1 (DatumVerwerking, TijdVerwerking, Type, Afschriftvolgnr, "
                       "Dagboekkode, Boekjaar, Periode, Afschriftnr, Datum, RekeningNummer, Debnr, "
                       "Crednr, Faktnr, Koers, BTWKode, BTWBedrag, Kostenplaats, Kostendrager, "
                       "Omschrijving, AfbKode, Status, WelTegenrekening, DatumTemp, Per, "
                       "KostenplaatsOms, %3) SELECT ?, ?, ?, Afschriftvolgnr, Dagboekkode, "
                       "Boekjaar, Periode, Afschriftnr, Datum, Rekeningnummer, Debnr, Crednr, "
                       "Faktnr, Koers, BtwKode, BtwBedrag, Kostenplaats, Kostendrager, "
                       "Omschrijving, AfbKode, 20, WelTegenrekening, DatumTemp, Per, "
                       "KostenplaatsOms, %4 FROM %2")
                .arg(tabel(QStringLiteral("HmRGbkmg")), tabel(t.regel), regelVelden, regelBron) +
            afschriftSleutel + QStringLiteral(" ORDER BY Afschriftnr, Afschriftvolgnr"),
        QStringLiteral("HmRGbkmg"));
    Opdracht afschriftHistorie(
        db_,
        QStringLiteral("INSERT INTO %1 (DatumVerwerking, TijdVerwerking, Type, Dagboekkode, "
                       "Boekjaar, Periode, Afschriftnr, BeginSaldo, EindSaldo, Rekeningnummer, "
                       "Status) SELECT ?, ?, ?, Dagboekkode, Boekjaar, Periode, Afschriftnr, %3, "
                       "Rekeningnummer, 20 FROM %2")
                .arg(tabel(QStringLiteral("HmHFbkmg")), tabel(t.boeking),
                     memo ? QStringLiteral("NULL, NULL")
                          : QStringLiteral("BeginSaldo, EindSaldo")) +
            afschriftSleutel + QStringLiteral(" ORDER BY Afschriftnr"),
        QStringLiteral("HmHFbkmg"));
    // one delete for the payments in transit the lines carry
    const auto wisOnderweg = [&](const QString& bow, const QString& relatie, const QString& prefix,
                                 const QString& lijnRelatie) {
        return QStringLiteral("DELETE FROM %1").arg(tabel(bow)) + afschriftSleutel +
               QStringLiteral(" AND (%2, %3Faktnr, Afschriftvolgnr) IN (SELECT %4, Faktnr, "
                              "Afschriftvolgnr FROM %1")
                   .arg(tabel(t.regel), prefix + relatie, prefix, lijnRelatie) +
               afschriftSleutel +
               QStringLiteral(" AND Faktnr IS NOT NULL AND %1 IS NOT NULL)").arg(lijnRelatie);
    };
    Opdracht wisBowDeb(db_, wisOnderweg(QStringLiteral("BowDeb"), QStringLiteral("Debnr"),
                                        QStringLiteral("Dm"), QStringLiteral("Debnr")));
    Opdracht wisBowCred(db_, wisOnderweg(QStringLiteral("BowCred"), QStringLiteral("Crednr"),
                                         QStringLiteral("Cm"), QStringLiteral("Crednr")));
    Opdracht wisRegels(db_,
                       QStringLiteral("DELETE FROM %1").arg(tabel(t.regel)) + afschriftSleutel);
    Opdracht wisAfschrift(db_, QStringLiteral("DELETE FROM %1").arg(tabel(t.boeking)) +
                                   afschriftSleutel);

    // Moves the rows under one key: three values for the whole period, four for a single
    // statement, matching the markers in afschriftSleutel. Both copies run before the first
    // delete, so a failing copy throws while the source rows are still untouched by this call.
    const auto verplaats = [&](const QVariantList& sleutel) {
        try { // WriteLineHistory, WriteStatementHistory
            regelHistorie.voerUit(QVariantList{datumVerwerking, tijdVerwerking, type} + sleutel);
            afschriftHistorie.voerUit(QVariantList{datumVerwerking, tijdVerwerking, type} +
                                      sleutel);
        } catch (const rix::db::DatabaseError& e) {
            throw VerwerkFout(historieMelding(e.message()));
        }
        try {
            // Both of these find their rows through the lines, so they have to run before
            // wisRegels; after it the subselect would be empty and nothing would be deleted.
            wisBowCred.voerUit(sleutel + sleutel);
            wisBowDeb.voerUit(sleutel + sleutel);
            wisRegels.voerUit(sleutel);
            wisAfschrift.voerUit(sleutel);
        } catch (const rix::db::DatabaseError& e) {
            throw VerwerkFout(afbreekMelding(e.message()));
        }
    };
    // An empty period also counts as complete, 0 of 0, and then there is nothing to move.
    if (allemaal) {
        if (!plan.verwerkt.isEmpty())
            verplaats(periode);
        return;
    }
    // Statements that were left out are not in this list, so their header and lines stay for a
    // later run.
    for (const QVariant& afschriftnr : std::as_const(plan.verwerkt))
        verplaats(QVariantList(periode) << afschriftnr);
}

} // namespace rix::processing
