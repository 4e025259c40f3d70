/*
 * Compares three views of the same debt: the open items, the history and the control account in
 * the ledger. ConsistKant supplies the table and column names of one side, so that the same
 * queries serve debtors and creditors. controleer collects the differing relations in memory,
 * sorts and numbers them, adds the invoices behind them when asked, and finally writes both lists
 * to the work tables. ConsiQuickReport is built from the returned ConsistUitkomst, not from those
 * tables, and links invoices to relations by number. Volgnr ties the parts together: it completes
 * the key of the work tables and tells the report which row of a relation comes first.
 */
#include "maintenance/consist_regels.h"

#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <mutex>

namespace rix::maintenance
{

using rix::db::Database;
using rix::db::Statement;
using rix::sys::Money;

const ConsistKant& ConsistKant::debiteuren()
{
    // The values are positional, so a change in the order of the members has to be made here and
    // in crediteuren() alike. The names are pasted into SQL text with arg() and must stay plain
    // identifiers. Being static, the object outlives any form or report that holds a reference to
    // it.
    static const ConsistKant k{
        false,       "Debop",          "DmDebnr",          "DmFaktnr", "DmBedr",
        "DmBetBedr", "DebHist",        "HdDebnr",          "HdFaktnr", "HdBedr",
        "Debprs",    "DebiteurNummer", "RekeningDebiteur", "TmpConD",  "TmpConD2",
        "Debnr"};
    return k;
}

const ConsistKant& ConsistKant::crediteuren()
{
    // The leading true is what makes controleer turn the sign of the control account and the
    // report pick its creditor titles.
    static const ConsistKant k{
        true,        "Credop",          "CmCrednr",          "CmFaktnr", "CmBedr",
        "CmBetBedr", "CredHist",        "HcCrednr",          "HcFaktnr", "HcBedr",
        "Credprs",   "CrediteurNummer", "RekeningCrediteur", "TmpConC",  "TmpConC2",
        "Crednr"};
    return k;
}

// Can be called before each check: call_once adds the four definitions a single time per process,
// also when several threads arrive together. If the body throws, the flag stays unset and the next
// call tries again.
void registerConsistTables()
{
    static std::once_flag eenmaal;
    std::call_once(eenmaal, [] {
        using namespace rix::db;
        for (const char* naam : {"TmpConD", "TmpConD2", "TmpConC", "TmpConC2"}) {
            // The prefix test covers TmpConD and TmpConD2 together; the two remaining names get
            // the creditor column.
            const QString nr = QString::fromLatin1(naam).startsWith(QLatin1String("TmpConD"))
                                   ? QStringLiteral("Debnr")
                                   : QStringLiteral("Crednr");
            TableDef t;
            t.name = QString::fromLatin1(naam);
            t.fields = {intField(nr),          intField("Volgnr"),
                        intField("Faktnr"),    textField("Omschrijving", 60),
                        textField("Naam", 40), moneyField("BedragD"),
                        moneyField("BedragH"), moneyField("Verschil")};
            // One relation can have several rows, so its number alone is no key. Volgnr must be
            // unique within a relation, which Volgnummers takes care of; numbering rows in another
            // way risks a duplicate key on insert.
            t.primaryKey = {nr, QStringLiteral("Volgnr")}; // "WerkIndex"
            t.workTable = true;
            Catalogue::add(t);
        }
    });
}

namespace
{

// Volgnr per relation: 0, 1, 2 in the order the rows come.
class Volgnummers
{
public:
    // operator[] creates a missing counter as 0 and the postfix increment returns the value before
    // counting. Relations 7, 7, 9 thus get 0, 1, 0. Use a separate object per table, as each table
    // numbers on its own.
    int volgende(int nummer) { return teller_[nummer]++; }

private:
    QHash<int, int> teller_;
};

// Writes the rows with one prepared insert that is executed again for each row. The number column
// is the only one whose name differs between the sides; the order of the values must follow the
// column list. A missing invoice number and empty texts are stored as NULL instead of 0 or an
// empty string.
void schrijf(Database& db, const QString& tabel, const QString& nrVeld,
             const QList<ConsistRij>& rijen)
{
    if (rijen.isEmpty())
        return;
    Statement in(db,
                 QStringLiteral("INSERT INTO %1 (%2, Volgnr, Faktnr, Omschrijving, Naam, BedragD, "
                                "BedragH, Verschil) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                     .arg(tabel, nrVeld),
                 tabel);
    for (const ConsistRij& r : rijen)
        in.exec({r.nummer, r.volgnr, r.faktnr ? QVariant(*r.faktnr) : QVariant(),
                 r.omschrijving.isEmpty() ? QVariant() : QVariant(r.omschrijving),
                 r.naam.isEmpty() ? QVariant() : QVariant(r.naam), QVariant::fromValue(r.bedragD),
                 QVariant::fromValue(r.bedragH), QVariant::fromValue(r.verschil)});
}

} // namespace

// Only differences become rows, but the totals open and historie count every relation, equal ones
// included. The control account is summed with debit as plus and any other type as minus, then
// negated for creditors so that it compares with the open items: 300.00 debit and 500.00 credit
// give -200.00, kept as 200.00. Without a sum, uit.rekening keeps its initial value. gecomprimeerd
// leaves uit.detail empty, and voortgang may be an empty function. Database exceptions pass
// through to the caller.
ConsistUitkomst controleer(Database& db, const QString& rekening, const ConsistKant& k,
                           bool gecomprimeerd, const std::function<void(int, int)>& voortgang)
{
    registerConsistTables();
    // 1: the work tables anew
    for (const QString& t : {k.werk, k.werkDetail})
        db.CreateWorkTable(*rix::db::Catalogue::find(t));

    // Read once up front, so that naming a row costs no query. A number without a relation record
    // yields an empty name, which schrijf stores as NULL.
    QHash<int, QString> namen;
    {
        Statement s(db, QStringLiteral("SELECT %1, Naam1 FROM %2").arg(k.relNummer, k.relaties),
                    k.relaties);
        for (s.exec(); s.next();)
            namen.insert(s.value(0).toInt(), s.value(1).toString());
    }
    ConsistUitkomst uit;
    Volgnummers volgnr;
    // 2: open items without any history row of their invoice
    {
        // COALESCE is needed because subtracting a NULL payment would make the whole balance NULL.
        // The balance itself is not tested: an open item without history is reported even when it
        // has been paid down to zero.
        Statement s(db,
                    QStringLiteral("SELECT o.%1, o.%2, o.%3 - COALESCE(o.%4, 0) AS saldo FROM %5 o "
                                   "WHERE NOT EXISTS (SELECT 1 FROM %6 h WHERE h.%7 = o.%1 AND "
                                   "h.%8 = o.%2) ORDER BY o.%1, o.%2")
                        .arg(k.opRelatie, k.opFaktnr, k.opBedr, k.opBetBedr, k.openPosten,
                             k.historie, k.hRelatie, k.hFaktnr),
                    k.openPosten);
        for (s.exec(); s.next();) {
            ConsistRij r;
            r.nummer = s.value(0).toInt();
            r.faktnr = s.value(1).toInt();
            r.omschrijving = FaktuurOntbreekt;
            r.naam = namen.value(r.nummer);
            r.bedragD = s.money(2);
            // There is no history to subtract, so the full open balance is the difference.
            r.verschil = r.bedragD;
            uit.rijen << r;
        }
    }
    // 3: the balance per relation, history against open items (one grouped query each)
    QHash<int, Money> openPerRelatie;
    {
        // Groups per relation, so the hash receives one balance for each number.
        Statement s(db,
                    QStringLiteral("SELECT %1, SUM(%2) - SUM(COALESCE(%3, 0)) AS saldo FROM %4 "
                                   "GROUP BY %1")
                        .arg(k.opRelatie, k.opBedr, k.opBetBedr, k.openPosten),
                    k.openPosten);
        for (s.exec(); s.next();) {
            const Money saldo = s.money(1);
            // Also holds relations without any history. The loop over the history below never
            // meets those, but their items were already reported in step 2.
            openPerRelatie.insert(s.value(0).toInt(), saldo);
            uit.open += saldo;
        }
    }
    {
        Statement s(db,
                    QStringLiteral("SELECT %1, SUM(%2) AS saldo FROM %3 GROUP BY %1 ORDER BY %1")
                        .arg(k.hRelatie, k.hBedr, k.historie),
                    k.historie);
        // The rows are gathered first because the callback needs the total count before the first
        // relation is handled.
        QList<QPair<int, Money>> historie;
        for (s.exec(); s.next();)
            historie.append({s.value(0).toInt(), s.money(1)});
        int gedaan = 0;
        for (const auto& [nummer, saldo] : historie) {
            uit.historie += saldo;
            // A relation without open items gives a zero balance here, so its history must add up
            // to zero as well or it is reported.
            const Money open = openPerRelatie.value(nummer);
            // Calling an empty std::function would throw. The count starts at 1 and ends at the
            // total.
            if (voortgang)
                voortgang(++gedaan, int(historie.size()));
            if (open == saldo)
                continue;
            ConsistRij r;
            r.nummer = nummer;
            r.naam = namen.value(nummer);
            r.bedragD = open;
            r.bedragH = saldo;
            // Negative when the history is higher: 100.00 open against 120.00 in the history gives
            // -20.00.
            r.verschil = open - saldo;
            uit.rijen << r;
        }
    }
    // Rows from step 2 and step 3 are brought together per relation. The sort has to be stable: it
    // keeps the missing invoices in invoice order and ahead of the balance row. Numbering comes
    // afterwards, so a relation with two missing invoices and a balance difference gets 0 and 1
    // for the invoices and 2 for the balance.
    std::stable_sort(uit.rijen.begin(), uit.rijen.end(),
                     [](const ConsistRij& a, const ConsistRij& b) { return a.nummer < b.nummer; });
    for (ConsistRij& r : uit.rijen)
        r.volgnr = volgnr.volgende(r.nummer);

    // 4: the invoices behind a relation's differences, once per relation
    if (!gecomprimeerd) {
        // Starts again from 0, apart from the numbers handed out to uit.rijen, because these rows
        // go to the other work table.
        Volgnummers detailVolgnr;
        // Both statements are prepared once and executed per relation with only the number bound
        // anew.
        Statement open(db,
                       QStringLiteral("SELECT %1, %2 - COALESCE(%3, 0) AS saldo FROM %4 WHERE %5 "
                                      "= ? ORDER BY %1")
                           .arg(k.opFaktnr, k.opBedr, k.opBetBedr, k.openPosten, k.opRelatie),
                       k.openPosten);
        Statement hist(db,
                       QStringLiteral("SELECT %1, SUM(%2) AS som FROM %3 WHERE %4 = ? GROUP BY "
                                      "%1 ORDER BY %1")
                           .arg(k.hFaktnr, k.hBedr, k.historie, k.hRelatie),
                       k.historie);
        // A relation may occur in several rows of uit.rijen; without this set its invoices would
        // be listed once for each of them.
        QSet<int> gedaan;
        for (const ConsistRij& rij : std::as_const(uit.rijen)) {
            if (gedaan.contains(rij.nummer))
                continue;
            gedaan.insert(rij.nummer);
            QHash<int, Money> perFaktuur;
            // QHash has no fixed order, so the invoice order of the query is kept separately for
            // the last loop.
            QList<int> faktuurOrde;
            for (hist.exec({rij.nummer}); hist.next();) {
                perFaktuur.insert(hist.value(0).toInt(), hist.money(1));
                faktuurOrde << hist.value(0).toInt();
            }
            QSet<int> openNummers; // a set: no fixed list to overrun
            const auto detail = [&](int faktnr, Money d, Money h) {
                ConsistRij r;
                r.nummer = rij.nummer;
                r.volgnr = detailVolgnr.volgende(rij.nummer);
                r.faktnr = faktnr;
                r.naam = rij.naam;
                r.bedragD = d;
                r.bedragH = h;
                r.verschil = d - h;
                uit.detail << r;
            };
            // First the open invoices, each against its history sum, where no history counts as
            // zero. Say 101 is open for 50.00 and 102 for 30.00, while the history has 50.00 on
            // 101 and 20.00 on 103. Then 101 agrees and is left out, and 102 becomes a line of
            // 30.00 against 0.00.
            for (open.exec({rij.nummer}); open.next();) {
                const int faktnr = open.value(0).toInt();
                openNummers.insert(faktnr);
                const Money saldo = open.money(1);
                const Money historie = perFaktuur.value(faktnr);
                if (historie != saldo)
                    detail(faktnr, saldo, historie);
            }
            // Then the invoices found only in the history, like 103 in that example: 0.00 against
            // 20.00, difference -20.00. Those whose movements cancel out to zero are settled and
            // are skipped.
            for (const int faktnr : std::as_const(faktuurOrde))
                if (!openNummers.contains(faktnr) && perFaktuur.value(faktnr) != Money())
                    detail(faktnr, Money(), perFaktuur.value(faktnr));
        }
    }
    // 5: the control account over every year and period
    if (const auto saldo = db.SelectMoney(
            QStringLiteral("SELECT SUM(CASE WHEN Type = 'D' THEN BedragNL ELSE -BedragNL END) AS "
                           "saldo FROM gmmut WHERE Rekeningnummer = ?"),
            {rekening}))
        uit.rekening = k.isCrediteuren ? Money() - *saldo : *saldo; // creditors: credit is plus

    // Written last, when sorting and numbering are complete. An empty list leaves its table
    // without rows.
    schrijf(db, k.werk, k.nrVeld, uit.rijen);
    schrijf(db, k.werkDetail, k.nrVeld, uit.detail);
    return uit;
}

// Copies the rows into its own data sets and lays out the bands. The report keeps a pointer to
// rijen_ and a callback that captures this, so the object must stay alive and in place until
// generate() has finished.
ConsiQuickReport::ConsiQuickReport(const ConsistUitkomst& u, const ConsistKant& k,
                                   const QString& bedrijfsnaam, bool gecomprimeerd)
    : report_(k.isCrediteuren ? QStringLiteral("ConsiCredQuickReport")
                              : QStringLiteral("ConsiDebQuickReport"))
{
    using namespace rix::report;
    const QStringList velden = {QStringLiteral("Nummer"),  QStringLiteral("Volgnr"),
                                QStringLiteral("Faktnr"),  QStringLiteral("Naam"),
                                QStringLiteral("BedragD"), QStringLiteral("BedragH"),
                                QStringLiteral("Verschil")};
    rijen_.setFields(velden);
    detail_.setFields(velden);
    // The values must stand in the order of velden, since a row carries no field names of its own.
    const auto rij = [](const ConsistRij& r) {
        return QVariantList{r.nummer,
                            r.volgnr,
                            r.faktnr ? QVariant(*r.faktnr) : QVariant(),
                            r.naam,
                            QVariant::fromValue(r.bedragD),
                            QVariant::fromValue(r.bedragH),
                            QVariant::fromValue(r.verschil)};
    };
    for (const ConsistRij& r : u.rijen)
        rijen_.append(rij(r));
    for (const ConsistRij& r : u.detail)
        detail_.append(rij(r));
    // Limits the invoice rows to the relation of the current main row.
    detail_.setMaster(&rijen_, QStringLiteral("Nummer"), QStringLiteral("Nummer"));

    const QString masker = QStringLiteral("##,###,##0.00");
    const QString rekeningTekst = k.isCrediteuren ? QStringLiteral("Rekening crediteuren")
                                                  : QStringLiteral("Rekening debiteuren");
    Report& r = report_;
    r.page = PageSetup::a4();
    r.page.setMargins(10);
    r.data = &rijen_;
    r.firstPageHeader = true;
    r.lastPageFooter = true;
    r.printIfEmpty = false;
    r.font.pointSize = 9;

    // Column positions shared by headings, rows and invoice lines, so a column moves as a whole.
    // The name field runs from 38 to 98, just short of the first amount at 100; the last amount
    // ends at 160 + 28 = 188.
    const double nr = 0, fakt = 18, naam = 38, d = 100, h = 130, v = 160, breed = 28;
    auto& kop = r.addPageHeader(QStringLiteral("PageHeader"), 26);
    kop.addSystemData(QStringLiteral("DatumTijd"), 0, 0, SystemData::DateTime);
    kop.addLabel(QStringLiteral("Titel"), 60, 0,
                 k.isCrediteuren ? QStringLiteral("Consistentie controle crediteuren")
                                 : QStringLiteral("Consistentie controle debiteuren"))
        .setBold()
        .setFontSize(12);
    kop.addLabel(QStringLiteral("Bedrijf"), 60, 7, bedrijfsnaam);
    kop.addLabel(QStringLiteral("KopNummer"), nr, 18,
                 k.isCrediteuren ? QStringLiteral("Crednr.") : QStringLiteral("Debnr."));
    kop.addLabel(QStringLiteral("KopFaktnr"), fakt, 18, QStringLiteral("Faktnr."));
    kop.addLabel(QStringLiteral("KopNaam"), naam, 18, QStringLiteral("Naam"));
    kop.addLabel(QStringLiteral("KopBedragD"), d, 18, QStringLiteral("bedr. opst. p."));
    kop.addLabel(QStringLiteral("KopBedragH"), h, 18, QStringLiteral("Bedr. hist. p."));
    kop.addLabel(QStringLiteral("KopVerschil"), v, 18, QStringLiteral("Verschil"));
    kop.addLine(QStringLiteral("KopLijn"), 0, 23.5, r.page.printableWidth());

    // The prefix keeps the element names of the two bands apart, for instance BedragD and
    // SubBedragD, while both read the field BedragD of their own data.
    const auto bedragen = [&](Band& band, const QString& voorvoegsel) {
        for (const auto& [veld, links] :
             {std::pair{QStringLiteral("BedragD"), d}, std::pair{QStringLiteral("BedragH"), h},
              std::pair{QStringLiteral("Verschil"), v}})
            band.addField(voorvoegsel + veld, links, 0, breed, veld, masker)
                .setAlignment(Qt::AlignRight);
    };
    auto& detail = r.addDetail(QStringLiteral("Detail"), 4.5);
    detail.addField(QStringLiteral("Nummer"), nr, 0, 16, QStringLiteral("Nummer"));
    detail.addField(QStringLiteral("Faktnr"), fakt, 0, 18, QStringLiteral("Faktnr"));
    detail.addField(QStringLiteral("Naam"), naam, 0, 60, QStringLiteral("Naam"));
    bedragen(detail, QString());

    auto& sub = r.addSubDetail(QStringLiteral("SubDetail"), 4.5, detail_, &detail);
    sub.addField(QStringLiteral("SubFaktnr"), fakt, 0, 18, QStringLiteral("Faktnr"));
    bedragen(sub, QStringLiteral("Sub"));
    // a relation's invoices under its first row only
    sub.beforePrint = [this, gecomprimeerd](Band&, bool& print) {
        // Volgnr 0 marks the first row of a relation. Without this test a relation with three rows
        // would repeat the same invoices three times.
        print = !gecomprimeerd && rijen_.value(QStringLiteral("Volgnr")).toInt() == 0;
    };

    auto& som = r.addSummary(QStringLiteral("Summary"), 52);
    som.addLine(QStringLiteral("TotaalLijn"), v, 1, breed);
    som.addLabel(QStringLiteral("Totaal"), d, 2, QStringLiteral("Totaal"));
    som.addSum(QStringLiteral("TotaalVerschil"), v, 2, breed, QStringLiteral("Verschil"), masker)
        .setAlignment(Qt::AlignRight);
    const double kolommen[] = {40, 80, 120};
    const QString koppen[] = {QStringLiteral("Opstaande posten "),
                              QStringLiteral("Historische posten "), rekeningTekst};
    // Same order as kolommen and koppen, which are read with the same index.
    const Money saldi[] = {u.open, u.historie, u.rekening};
    for (int i = 0; i < 3; ++i) {
        som.addLabel(QStringLiteral("SaldoKop%1").arg(i + 1), kolommen[i], 12, koppen[i]);
        // Captured by value because the expression runs when the report is generated, after the
        // constructor and its local arrays are gone.
        const Money m = saldi[i];
        som.addExpression(
               QStringLiteral("Saldo%1").arg(i + 1), kolommen[i], 17, 35,
               [m] { return QVariant::fromValue(m); }, masker)
            .setAlignment(Qt::AlignRight);
    }
    som.addLabel(QStringLiteral("Saldo"), 0, 17, QStringLiteral("Saldo"));
    som.addLabel(QStringLiteral("VerschilKop"), 120, 25, QStringLiteral("Verschil"));
    const QString verschillen[] = {QStringLiteral("Openstaande posten Historische posten"),
                                   QStringLiteral("Openstaande posten ") + rekeningTekst,
                                   QStringLiteral("Historische posten ") + rekeningTekst};
    // The three pairs show which source is off: with open 100.00, history 120.00 and account
    // 120.00 the differences are -20.00, -20.00 and 0.00, which points at the open items. The
    // order must match verschillen.
    const Money waarden[] = {u.open - u.historie, u.open - u.rekening, u.historie - u.rekening};
    for (int i = 0; i < 3; ++i) {
        // The lines land at 30, 36 and 42, within the band height of 52; a fourth line would need
        // a higher band.
        som.addLabel(QStringLiteral("VerschilTekst%1").arg(i + 1), 0, 30 + 6 * i, verschillen[i]);
        const Money m = waarden[i];
        som.addExpression(
               QStringLiteral("Verschil%1").arg(i + 1), 120, 30 + 6 * i, 35,
               [m] { return QVariant::fromValue(m); }, masker)
            .setAlignment(Qt::AlignRight);
    }

    auto& voet = r.addPageFooter(QStringLiteral("PageFooter"), 8);
    voet.addSystemData(QStringLiteral("Pagina"), 170, 2, SystemData::PageNumber,
                       QStringLiteral("Pagina "));
}

} // namespace rix::maintenance
