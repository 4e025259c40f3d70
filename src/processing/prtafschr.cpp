/*
 * Builds the printed overview of one period of a bank, cash, giro or memorial journal. maak looks
 * up the journal's own account, reads the period's lines with one joined query into an in-memory
 * source while adding up the totals, then lays out the bands and generates the pages. The layout
 * finds its data by column name, so the query's column positions, the source's column list and the
 * field names have to change together. The kind given to the constructor picks the tables, and the
 * memorial also differs in its amounts, headings and last column.
 */
#include "processing/prtafschr.h"

#include "platform/report/report.h"
#include "platform/sys/formats.h"
#include "processing/afdbasis_regels.h"
#include "processing/vereffening.h"

#include <QDate>

using namespace rix::processing;
using rix::db::Database;
using rix::report::MemoryDataSource;
using rix::report::Report;
using rix::sys::Money;

namespace
{

// Shared by the amounts on the lines, the currency lines and the totals, so a change here alters
// all of them, the memorial's count included.
const QString Bedragmasker = QStringLiteral("##,###,##0.00");

} // namespace

// Only a reference to the database is kept, so it has to outlive this object.
TAfschriftQuickReport::TAfschriftQuickReport(Database& db, Soort soort) : db_(db), soort_(soort) {}

JournaalTabellen TAfschriftQuickReport::tabellen(Soort soort)
{
    // Memoriaal breaks out of the switch to the return below it, which also keeps the function
    // from ending without a value.
    switch (soort) {
    case Bank:
        return {QStringLiteral("bnkhfd"), QStringLiteral("bnkboek"), QStringLiteral("bnkbkrg")};
    case Kas:
        return {QStringLiteral("kashfd"), QStringLiteral("Kasboek"), QStringLiteral("kasrg")};
    case Giro:
        return {QStringLiteral("Girohfd"), QStringLiteral("Giroboek"), QStringLiteral("Girorg")};
    case Memoriaal:
        break;
    }
    return {QStringLiteral("Memhfd"), QStringLiteral("Memboek"), QStringLiteral("Memrg")};
}

// The fields of Journaalperiode serve as query parameters here: the journal code selects the
// journal itself, and the code, book year and period together select the lines.
rix::report::PageDocument TAfschriftQuickReport::maak(const Journaalperiode& p,
                                                      const QString& bedrijf)
{
    const bool memo = soort_ == Memoriaal;
    const JournaalTabellen t = tabellen(soort_);

    // These stay empty when no journal has this code; the report is then still made, without the
    // abbreviation and account.
    QString afkorting, journaalRekening, journaalOmschrijving;
    {
        // The left join keeps the journal's abbreviation and account number when the ledger has no
        // such account. The enclosing block ends this query before the next one is opened.
        Opdracht q(db_,
                   QStringLiteral("SELECT d.Afkorting, d.GBRnummer, g.Omschrijving FROM %1 d "
                                  "LEFT JOIN %2 g ON g.RekeningNummer = d.GBRnummer WHERE "
                                  "d.Kode = ?")
                       .arg(tabel(QStringLiteral("dagbkn")), tabel(QStringLiteral("Grtbkrk"))));
        rix::db::Statement& r = q.voerUit({p.dagboekkode});
        if (r.next()) {
            afkorting = r.value(0).toString();
            journaalRekening = r.value(1).toString();
            journaalOmschrijving = r.value(2).toString();
        }
    }

    // the two amount columns: receipt and expense, or debit and credit
    const QString bedragen = memo ? QStringLiteral("r.Debet, r.Credit, r.DebetV, r.CreditV, "
                                                   "r.AANTAL, NULL, NULL")
                                  : QStringLiteral("r.Ontvangst, r.Uitgave, r.OntvangstV, "
                                                   "r.UitGaveV, NULL, s.BeginSaldo, s.EindSaldo");
    // The order of these names is the order in which append fills in the values below; the bands
    // then look them up by name.
    MemoryDataSource regels({"Afschriftnr",    "Afschriftvolgnr", "Datum",
                             "Rekeningnummer", "RekOmschrijving", "Relatie",
                             "Naam",           "BtwKode",         "Btw",
                             "Faktnr",         "Bedrag1",         "Bedrag2",
                             "Omschrijving",   "Laatste",         "Valuta",
                             "BtwBedrag",      "Bedrag1V",        "Bedrag2V",
                             "BeginSaldo",     "EindSaldo"});
    Money totaalBtw, totaal1, totaal2, totaalAantal;
    {
        // bedragen fills %3 with seven expressions in both variants, padded with NULL, so the
        // indexes stay the same: 18 and 19 are the amounts, 20 and 21 those in currency, 22 the
        // count, 23 and 24 the balances. The inner join on %2 drops lines without a statement row,
        // while the left joins keep lines without a known account, relation or invoice. Totals are
        // added per result row, so each left join should match at most one row per line.
        Opdracht q(
            db_,
            QStringLiteral(
                "SELECT r.Afschriftnr, r.Afschriftvolgnr, r.Datum, r.Rekeningnummer, "
                "g.Omschrijving, r.Debnr, r.Crednr, d.Naam1, c.Naam1, r.BtwKode, r.BtwBedrag, "
                "r.Koers, r.Per, r.Faktnr, r.Omschrijving, r.AfbKode, vd.Afkorting, vc.Afkorting, "
                "%3 FROM %1 r JOIN %2 s ON s.Dagboekkode = r.Dagboekkode AND s.Boekjaar = "
                "r.Boekjaar AND s.Periode = r.Periode AND s.Afschriftnr = r.Afschriftnr LEFT JOIN "
                "%4 g ON g.RekeningNummer = r.Rekeningnummer LEFT JOIN %5 d ON d.Debiteurnummer = "
                "r.Debnr LEFT JOIN %6 c ON c.Crediteurnummer = r.Crednr LEFT JOIN %7 od ON "
                "od.DmDebnr = r.Debnr AND od.DmFaktnr = r.Faktnr LEFT JOIN %9 vd ON vd.Kode = "
                "od.DmValKode LEFT JOIN %8 oc ON oc.CmCrednr = r.Crednr AND oc.CmFaktnr = "
                "r.Faktnr LEFT JOIN %9 vc ON vc.Kode = oc.CmValKode WHERE r.Dagboekkode = ? AND "
                "r.Boekjaar = ? AND r.Periode = ? ORDER BY r.Afschriftnr, r.Afschriftvolgnr")
                .arg(tabel(t.regel), tabel(t.boeking), bedragen, tabel(QStringLiteral("Grtbkrk")),
                     tabel(QStringLiteral("Debprs")), tabel(QStringLiteral("Credprs")),
                     tabel(QStringLiteral("Debop")), tabel(QStringLiteral("Credop")),
                     tabel(QStringLiteral("valuta"))));
        // The values are bound in the order of the question marks: journal code, book year,
        // period.
        rix::db::Statement& r = q.voerUit({p.dagboekkode, p.boekjaar, p.periode});
        while (r.next()) {
            const QString rekening = r.value(3).toString();
            const bool deb = !r.value(5).isNull(), cred = !r.value(6).isNull();
            // the statement names the creditor before the debtor; the memorial a debtor unless
            // only a creditor is named
            const bool toonCred = memo ? cred && !deb : cred;
            const bool toonDeb = memo ? !cred : !cred && deb;
            // Each line's VAT is converted and rounded to cents before it is added, so the total
            // equals the sum of the printed amounts. Three lines of 0.334 after conversion print
            // as 0.33 each and total 0.99, where rounding at the end would give 1.00.
            const Money btw = opKoers(r.money(10), r.value(11), r.value(12)).rounded(2);
            totaalBtw += btw;
            totaal1 += r.money(18);
            totaal2 += r.money(19);
            // Only the memorial selects a count and prints this total; the other journals have
            // NULL in column 22.
            totaalAantal += r.money(22);
            // The currency comes from the open item found by relation and invoice number. Without
            // a match it is empty, and that suppresses the currency line further down.
            const QString valuta = cred ? r.value(17).toString() : r.value(16).toString();
            // A line with neither account, debtor nor creditor leaves the last column empty
            // instead of showing its AfbKode.
            const bool zonderAfb = rekening.trimmed().isEmpty() && !deb && !cred;
            // The first ten characters hold the yyyy-MM-dd part, so a time behind it does no harm.
            // A missing or unreadable date prints as empty.
            const QDate datum = QDate::fromString(r.value(2).toString().left(10), Qt::ISODate);
            // The values follow the column list of regels by position. Btw takes the converted
            // amount and BtwBedrag the amount as stored, which the currency line prints. Laatste
            // holds the count for the memorial and the AfbKode for the others. For the memorial
            // the account number and its description are joined into one text.
            regels.append(
                {r.value(0),
                 r.value(1),
                 datum.isValid() ? rix::sys::dateToStr(datum) : QString(),
                 memo ? QVariant(rekening + u' ' + r.value(4).toString()) : QVariant(rekening),
                 r.value(4),
                 toonCred ? r.value(6) : (toonDeb ? r.value(5) : QVariant()),
                 toonCred ? r.value(8) : (toonDeb ? r.value(7) : QVariant()),
                 r.value(9),
                 btw.toDouble(),
                 r.value(13),
                 r.value(18),
                 r.value(19),
                 r.value(14),
                 memo ? r.value(22) : (zonderAfb ? QVariant() : r.value(15)),
                 valuta,
                 r.value(10),
                 r.value(20),
                 r.value(21),
                 r.value(23),
                 r.value(24)});
        }
    }

    // Indexed with soort_, so the titles have to stay in the order of the enum Soort.
    static const char* titels[] = {"Overzicht bankboek", "Overzicht kasboek", "Overzicht giroboek",
                                   "Overzicht memoriaal"};
    Report rapport(QString::fromLatin1(memo ? "MemoriaalQuickReport" : "AfschriftQuickReport"));
    // A4 landscape is 297 mm wide; margins of 10 on both sides leave 277, which is where the last
    // column ends (268 + 9).
    rapport.page = rix::report::PageSetup::a4(rix::report::PageSetup::Landscape);
    rapport.page.setMargins(10);
    // The report gets the address of a local variable, so generate() has to run before this method
    // returns.
    rapport.data = &regels;
    rapport.font.pointSize = 8;

    auto& kop =
        dagboekKop(rapport, QString::fromLatin1(titels[soort_]), bedrijf, p, afkorting, 235);

    // One heading of at most two lines; a null boven or onder means that line gets no label. naam
    // only serves to give the labels distinct names.
    struct Kolom {
        const char* naam;
        double links;
        const char* boven;
        const char* onder;
    };
    // These positions are for the headings only. The fields below have their own, so moving a
    // column means changing both: the heading of the first amount starts at 206, its field at 204.
    const QList<Kolom> koppen =
        memo ? QList<Kolom>{{"Nr", 0, "Volgnr.", "Nr."},
                            {"Datum", 12, nullptr, "Datum"},
                            {"Rek", 32, "Reknr.", "Rekening"},
                            {"Oms", 60, "Omschrijving", nullptr},
                            {"Rel", 100, "Debnr. /", "Crednr."},
                            {"Naam", 118, nullptr, "Naam"},
                            {"Kode", 158, "BTW", "kode"},
                            {"Btw", 168, nullptr, "bedrag"},
                            {"Fakt", 190, "Faktnr/", "boekst."},
                            {"B1", 206, nullptr, "Debet"},
                            {"B2", 228, nullptr, "Credit"},
                            {"Omschr", 250, nullptr, "Omschrijving"},
                            {"Laatste", 268, nullptr, "Aantal"}}
             : QList<Kolom>{{"Nr", 0, "Volgnr.", "Nr."},
                            {"Datum", 12, nullptr, "Datum"},
                            {"Rek", 32, "Reknr.", "Reknr."},
                            {"Oms", 50, "Omschrijving", "Rekening omschrijving"},
                            {"Begin", 80, "Beginsaldo", nullptr},
                            {"Rel", 100, nullptr, "Debnr./Crednr."},
                            {"Eind", 118, "Eindsaldo", "Naam"},
                            {"Kode", 158, "BTW", "kode"},
                            {"Btw", 168, nullptr, "bedrag"},
                            {"Fakt", 190, "Faktnr/", "boekst."},
                            {"B1", 206, "EURO", "Ontvangst"},
                            {"B2", 228, nullptr, "Uitgave"},
                            {"Omschr", 250, nullptr, "Omschrijving"},
                            {"Laatste", 268, nullptr, "Afbkode"}};
    for (const Kolom& k : koppen) {
        if (k.boven)
            kop.addLabel(QStringLiteral("Kop1") + QLatin1String(k.naam), k.links, 22,
                         QString::fromUtf8(k.boven));
        if (k.onder)
            kop.addLabel(QStringLiteral("Kop2") + QLatin1String(k.naam), k.links, 27,
                         QString::fromUtf8(k.onder));
    }
    kop.addLine(QStringLiteral("Lijn"), 0, 32.5, rapport.page.printableWidth());

    // The explicit return type matters: without it the lambda would return a copy of the element,
    // and a handler set by the caller would not reach the one in the band.
    const auto bedragVeld = [](rix::report::Band& band, const QString& naam, double links,
                               const QString& veld) -> rix::report::Element& {
        return band.addField(naam, links, 0, 20, veld, Bedragmasker).setAlignment(Qt::AlignRight);
    };

    // per statement (memorial booking): its number, the journal's account and the balances
    auto& groep =
        rapport.addGroupHeader(QStringLiteral("Afschrift"), 6, QStringLiteral("Afschriftnr"));
    // The group is made on Afschriftnr and relies on the query sorting by that column first;
    // otherwise one statement could be split over several groups.
    groep.addField(QStringLiteral("Afschriftnr"), 0, 1, 10, QStringLiteral("Afschriftnr"));
    groep.addLabel(QStringLiteral("JournaalRekening"), 32, 1, journaalRekening);
    groep.addLabel(QStringLiteral("JournaalOmschrijving"), 50, 1, journaalOmschrijving);
    // The balances come with each line through the join on the statement table. The memorial
    // selects NULL for them and gets no fields.
    if (!memo) {
        bedragVeld(groep, QStringLiteral("BeginSaldo"), 78, QStringLiteral("BeginSaldo"))
            .onPrintDo(nulLeeg);
        bedragVeld(groep, QStringLiteral("EindSaldo"), 116, QStringLiteral("EindSaldo"))
            .onPrintDo(nulLeeg);
    }

    auto& regel = rapport.addDetail(QStringLiteral("Regel"), 4.5);
    regel.addField(QStringLiteral("Afschriftvolgnr"), 2, 0, 10, QStringLiteral("Afschriftvolgnr"));
    regel.addField(QStringLiteral("RegelDatum"), 12, 0, 18, QStringLiteral("Datum"));
    // The memorial prints number and description in one field from 32 to 98. The others split the
    // same space into 32 to 48 and 50 to 98, so both end before the relation at 100.
    regel.addField(QStringLiteral("Rekeningnummer"), 32, 0, memo ? 66 : 16,
                   QStringLiteral("Rekeningnummer"));
    if (!memo)
        regel.addField(QStringLiteral("RekOmschrijving"), 50, 0, 48,
                       QStringLiteral("RekOmschrijving"));
    regel.addField(QStringLiteral("Relatie"), 100, 0, 16, QStringLiteral("Relatie"));
    regel.addField(QStringLiteral("Naam"), 118, 0, 38, QStringLiteral("Naam"));
    regel.addField(QStringLiteral("BtwKode"), 158, 0, 8, QStringLiteral("BtwKode"));
    bedragVeld(regel, QStringLiteral("Btw"), 166, QStringLiteral("Btw")).onPrintDo(nulLeeg);
    regel.addField(QStringLiteral("Faktnr"), 190, 0, 14, QStringLiteral("Faktnr"));
    bedragVeld(regel, QStringLiteral("Bedrag1"), 204, QStringLiteral("Bedrag1")).onPrintDo(nulLeeg);
    bedragVeld(regel, QStringLiteral("Bedrag2"), 226, QStringLiteral("Bedrag2")).onPrintDo(nulLeeg);
    regel.addField(QStringLiteral("RegelOmschrijving"), 250, 0, 20, QStringLiteral("Omschrijving"));
    // The count of the memorial is printed like an amount, the AfbKode of the other journals as a
    // whole number.
    regel
        .addField(QStringLiteral("Laatste"), 268, 0, 9, QStringLiteral("Laatste"),
                  memo ? Bedragmasker : QStringLiteral("#0"))
        .setAlignment(Qt::AlignRight)
        .onPrintDo(nulLeeg);

    // a currency line only for an invoice in a known currency
    auto& valuta = regel.addChild(QStringLiteral("ValutaRegel"), 4.5);
    // Called while the pages are generated, so it reads Valuta from the row being printed at that
    // moment. regels is captured by reference and has to live until then.
    valuta.beforePrint = [&regels](rix::report::Band&, bool& print) {
        print = !regels.value(QStringLiteral("Valuta")).toString().isEmpty();
    };
    valuta.addLabel(QStringLiteral("ValutaLabel"), 118, 0, QStringLiteral("Valuta: "));
    valuta.addField(QStringLiteral("Valuta"), 134, 0, 20, QStringLiteral("Valuta"));
    auto& valutaBtw =
        bedragVeld(valuta, QStringLiteral("ValutaBtw"), 166, QStringLiteral("BtwBedrag"));
    // For the giro journal the handler is left off, so this amount goes through the mask alone.
    if (soort_ != Giro)
        valutaBtw.onPrintDo(nulLeeg);
    bedragVeld(valuta, QStringLiteral("Bedrag1V"), 204, QStringLiteral("Bedrag1V"))
        .onPrintDo(nulLeeg);
    bedragVeld(valuta, QStringLiteral("Bedrag2V"), 226, QStringLiteral("Bedrag2V"))
        .onPrintDo(nulLeeg);

    auto& samenvatting = rapport.addSummary(QStringLiteral("Summary"), 8);
    // Runs from 166 to 248, under the VAT and both amount columns, the last of which ends at 246.
    samenvatting.addLine(QStringLiteral("TotaalLijn"), 166, 1, 82);
    samenvatting.addLabel(QStringLiteral("Totaal"), 118, 2, QStringLiteral("Totaal"));
    // The expression is evaluated only in generate(), after this lambda has returned. It therefore
    // holds its own copy of the number and no reference to the parameter som.
    const auto totaal = [&](const QString& naam, double links, Money som) {
        const double d = som.toDouble();
        samenvatting
            .addExpression(
                naam, links, 2, 20, [d] { return QVariant(d); }, Bedragmasker)
            .setAlignment(Qt::AlignRight)
            .onPrintDo(nulLeeg);
    };
    // The totals use the same left edge and width as the line fields, so the figures stand in one
    // column.
    totaal(QStringLiteral("TotaalBtw"), 166, totaalBtw);
    totaal(QStringLiteral("TotaalBedrag1"), 204, totaal1);
    totaal(QStringLiteral("TotaalBedrag2"), 226, totaal2);
    // Starts at 257 because the field is 20 wide: its right edge, 277, is then the same as that of
    // the count on the lines (268 + 9).
    if (memo)
        totaal(QStringLiteral("TotaalAantal"), 257, totaalAantal);

    auto& voet = rapport.addPageFooter(QStringLiteral("PageFooter"), 6);
    voet.addSystemData(QStringLiteral("Pagina"), 250, 1, rix::report::SystemData::PageNumber);

    // Has to come last, as the bands, handlers and data source set up above are used here.
    return rapport.generate();
}
