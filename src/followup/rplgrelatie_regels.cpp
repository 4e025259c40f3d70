/*
 * Holds the part of the consultations that needs no form: looking up a relation, building the list
 * filters, computing open amounts and totals, and laying out the two printed lists. Typed numbers
 * pass through RelatieNummer, so the lookup and the filters accept the same texts. Both lists
 * share lijstKop and the amount helpers, and are rendered by generate() at their end. The total
 * they print arrives as text in RaadpleegKop. SomOver and the lists walk the caller's own dataset,
 * so its cursor moves.
 */
#include "followup/rplgrelatie_regels.h"

#include "dialogs/selectieframe_regels.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/report/dbsource.h"
#include "platform/report/report.h"
#include "platform/sys/formats.h"

using rix::db::F;
using rix::sys::Money;

namespace rix::followup
{

std::optional<qint64> RelatieNummer(const QString& getypt)
{
    bool ok = false;
    // " 123 " gives 123. Empty text, "12.5" and a number too large for 64 bits leave ok false and
    // so give no value, which callers have to tell apart from the number 0.
    const qint64 n = getypt.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

RelatieGegevens LeesRelatie(rix::db::Database& db, bool crediteuren, const QString& getypt)
{
    RelatieGegevens r;
    const std::optional<qint64> nummer = RelatieNummer(getypt);
    if (!nummer)
        return r;
    // Both statements return the same aliases, so the reading code below serves either table.
    // Creditors have no representative and return '' for Verteg; for debtors the LEFT JOIN keeps a
    // debtor whose code matches no representative.
    const QString sql =
        crediteuren
            ? QStringLiteral("SELECT p.\"Naam1\" AS Naam, p.\"Adres1\" AS Adres, "
                             "p.\"Woonplaats\" AS Woonplaats, p.\"CrediteurTelefoonnummer\" AS "
                             "Telefoon, p.\"Kredietlimiet\" AS Limiet, p.\"KontaktNaam1\" AS "
                             "Kontakt, '' AS Verteg FROM \"Credprs\" p WHERE "
                             "p.\"CrediteurNummer\" = :Nummer")
            : QStringLiteral("SELECT p.\"Naam1\" AS Naam, p.\"Adres1\" AS Adres, "
                             "p.\"Woonplaats\" AS Woonplaats, p.\"DebiteurTelefoonnummer\" AS "
                             "Telefoon, p.\"Kredietlimiet\" AS Limiet, p.\"KontaktNaam1\" AS "
                             "Kontakt, v.\"Naam\" AS Verteg FROM \"Debprs\" p LEFT JOIN "
                             "\"Vertegnw\" v ON v.\"Kode\" = p.\"Vertegenwoordigerkode\" WHERE "
                             "p.\"DebiteurNummer\" = :Nummer");
    rix::db::Query q(&db, sql);
    q.ParamByName(QStringLiteral("Nummer"))->SetAsInteger(*nummer);
    q.Open();
    // No such relation: r goes back with gevonden not set to true, just as for text that is no
    // number.
    if (q.Eof())
        return r;
    auto tekst = [&q](const char* veld) { return q.FieldByName(QLatin1String(veld))->AsString(); };
    r.gevonden = true;
    r.naam = tekst("Naam");
    r.adres = tekst("Adres");
    r.woonplaats = tekst("Woonplaats");
    r.telefoon = tekst("Telefoon");
    // A limit that is NULL leaves the text at its default, which keeps "no limit entered" apart
    // from a limit of 0.
    if (!q.FieldByName(QStringLiteral("Limiet"))->IsNull())
        r.kredietlimiet = rix::sys::floatToStr(q.FieldByName(QStringLiteral("Limiet"))->AsFloat());
    r.kontakt = tekst("Kontakt");
    r.vertegenwoordiger = tekst("Verteg");
    return r;
}

namespace
{

// A condition no row meets: a relation number that is no whole number finds nothing.
rix::db::Filter relatieVoorwaarde(const QString& veld, const QString& getypt)
{
    const std::optional<qint64> nummer = RelatieNummer(getypt);
    // never equal to both (an empty test would compare the number column with text, which
    // the server refuses)
    if (!nummer)
        return F(veld) == 0 && F(veld) == 1;
    return F(veld) == *nummer;
}

} // namespace

rix::db::Filter OpenPostenFilter(bool crediteuren, const QString& getypt)
{
    return relatieVoorwaarde(crediteuren ? QStringLiteral("CmCrednr") : QStringLiteral("DmDebnr"),
                             getypt);
}

rix::db::Filter HistorieFilter(bool crediteuren, const QString& getypt, const QDate& van,
                               const QDate& tot)
{
    rix::db::Filter f = relatieVoorwaarde(
        crediteuren ? QStringLiteral("HcCrednr") : QStringLiteral("HdDebnr"), getypt);
    const QString datum = crediteuren ? QStringLiteral("HcFaktdat") : QStringLiteral("HdFaktdat");
    // An invalid date adds no bound. With 1 January as van and an invalid tot, the filter asks for
    // the relation and a date from 1 January on. Both bounds are inclusive, and && here joins
    // conditions instead of testing them.
    if (van.isValid())
        f = f && F(datum) >= van;
    if (tot.isValid())
        f = f && F(datum) <= tot;
    return f;
}

Money OpenBedrag(const rix::db::DataSet& posten, bool crediteuren, bool valuta)
{
    // The field names are put together from prefix, optional "Val" and ending: for a creditor with
    // valuta set, CmValBedr minus CmValBetBedr. The current row is read, so 100,00 invoiced and
    // 30,00 paid gives 70,00, and more paid than invoiced gives a negative amount.
    const QString pf = crediteuren ? QStringLiteral("Cm") : QStringLiteral("Dm");
    const QString v = valuta ? QStringLiteral("Val") : QString();
    return posten.FieldByName(pf + v + QStringLiteral("Bedr"))->AsCurrency() -
           posten.FieldByName(pf + v + QStringLiteral("BetBedr"))->AsCurrency();
}

Money SomOver(rix::db::DataSet& rijen, const std::function<Money()>& bedrag)
{
    Money som;
    // Keeps attached controls from following the cursor through the whole list. bedrag gets no row
    // passed, so it has to read from this same dataset.
    rijen.DisableControls();
    for (rijen.First(); !rijen.Eof(); rijen.Next())
        som += bedrag();
    // The cursor ends on the first row, not where the caller had it, and is put there before the
    // controls follow again.
    rijen.First();
    rijen.EnableControls();
    return som;
}

namespace
{

using rix::report::Band;
using rix::report::Report;

// A consultation list: its page, the relation lines of its heading from the top down, the
// column heads of the texts at kopTop and the page number in the foot.
Band& lijstKop(Report& r, bool liggend, bool crediteuren, const RaadpleegKop& k, double hoogte,
               double kopTop)
{
    r.page = rix::report::PageSetup::a4(liggend ? rix::report::PageSetup::Landscape
                                                : rix::report::PageSetup::Portrait);
    r.page.setMargins(10);
    r.font.pointSize = 9;
    // hoogte has to leave room below kopTop for the column heads: the callers pass 26 with 21, and
    // 31 with 26.
    Band& kop = r.addPageHeader(QStringLiteral("PageHeader"), hoogte);
    kop.addLabel(
           QStringLiteral("NummerLabel"), 0, 0,
           (crediteuren ? QStringLiteral("Crediteurnummer ") : QStringLiteral("Debiteurnummer ")) +
               k.nummer)
        .setBold();
    const std::pair<const char*, QString> regels[] = {{"Naam", k.relatie.naam},
                                                      {"Adres", k.relatie.adres},
                                                      {"Woonplaats", k.relatie.woonplaats},
                                                      {"Kontakt persoon", k.relatie.kontakt},
                                                      {"Telefoon", k.relatie.telefoon},
                                                      {"Kredietlimiet", k.relatie.kredietlimiet}};
    int i = 0;
    for (const auto& [label, waarde] : regels) {
        // Two blocks of three lines: entry 4, Telefoon, comes at x 100 and y 5 + 1 * 4.5 = 9.5,
        // with its value at x 130. The lowest line is at y 14, so anything a caller adds to the
        // heading has to come below that.
        const double x = i < 3 ? 0 : 100;
        const double y = 5 + (i % 3) * 4.5;
        kop.addLabel(QStringLiteral("Label%1").arg(i), x, y, QString::fromUtf8(label));
        kop.addLabel(QStringLiteral("Waarde%1").arg(i), x + 30, y, waarde);
        ++i;
    }
    kop.addLabel(QStringLiteral("KopFaktnr"), 0, kopTop, QStringLiteral("Faktnr"));
    kop.addLabel(QStringLiteral("KopDatum"), 20, kopTop, QStringLiteral("Datum"));
    kop.addLabel(QStringLiteral("KopOmschrijving"), 40, kopTop, QStringLiteral("Omschrijving"));
    Band& voet = r.addPageFooter(QStringLiteral("PageFooter"), 6);
    // The place depends on the printable width, so the orientation and the margins have to be set
    // before this.
    voet.addSystemData(QStringLiteral("Pagina"), r.page.printableWidth() - 30, 1,
                       rix::report::SystemData::PageNumber, QStringLiteral("Pagina "));
    return kop;
}

// An amount column: "0.00", nothing for zero.
void bedragVeld(Band& band, const QString& naam, double rechts, std::function<QVariant()> waarde)
{
    // The caller gives the right edge, and the field runs 24 to the left of it: 140 gives a field
    // from 116 to 140. Amounts and their heads can so share one number.
    auto& e = band.addExpression(naam, rechts - 24, 0, 24, std::move(waarde));
    e.setAlignment(Qt::AlignRight);
    rix::dialogs::NulOnderdrukken(e);
}

QVariant bedragTekst(const QVariant& v)
{
    if (v.isNull())
        return {};
    return rix::sys::formatFloat(QStringLiteral("0.00"), v.toDouble());
}

// Invoice minus paid, exact to the cent.
QVariant openTekst(const Report& r, const QString& bedrag, const QString& betaald)
{
    // Both amounts become Money before the subtraction, because 0.3 - 0.1 in doubles is not
    // exactly 0.2. A null amount counts as 0 here, so an invoice without a payment is open in
    // full.
    const Money open = Money::fromDouble(r.value(bedrag).toDouble()) -
                       Money::fromDouble(r.value(betaald).toDouble());
    return rix::sys::formatMoney(QStringLiteral("0.00"), open);
}

} // namespace

rix::report::PageDocument OpenPostenLijst(rix::db::DataSet& posten, bool crediteuren,
                                          const RaadpleegKop& k)
{
    // The report keeps a pointer to this source, so the source has to live until generate() has
    // run.
    rix::report::DataSetSource bron(posten);
    Report r(crediteuren ? QStringLiteral("OpCQuickReport") : QStringLiteral("OpDQuickReport"));
    r.data = &bron;
    r.printIfEmpty = true; // a relation without items still gets its heading and total
    const QString pf = crediteuren ? QStringLiteral("Cm") : QStringLiteral("Dm");
    // veld refers to pf, and the expressions below refer to r. They are evaluated when the report
    // is generated, so generate() has to run inside this function, while both still exist.
    auto veld = [&pf](const char* naam) { return pf + QString::fromLatin1(naam); };

    Band& kop = lijstKop(r, true, crediteuren, k, 26, 21);
    // Left edges of the texts, right edges of the amounts.
    const double rechts[] = {115, 140, 165, 187, 212, 237, 262};
    const char* const koppen[] = {
        "Faktuurbedrag ",      "Betaald bedrag",       "Opstaand bedrag",     "Datum L. bet.",
        "Fak. vr. val. bedr.", "Bet. vr. val. bedr. ", "Opst.vr. val. bedr. "};
    // Pairs koppen[i] with rechts[i], so the two arrays must keep the same order and length. The
    // detail fields below use the same entries of rechts; a column is moved by changing its number
    // there.
    for (int i = 0; i < 7; ++i)
        rix::dialogs::RechtsLabel(kop, QStringLiteral("Kop%1").arg(i), rechts[i], 21,
                                  QString::fromLatin1(koppen[i]));

    Band& regel = r.addDetail(QStringLiteral("Detail"), 4.5);
    regel.addField(QStringLiteral("Faktnr"), 0, 0, 18, veld("Faktnr"));
    regel.addExpression(QStringLiteral("Datum"), 20, 0, 20, [&r, veld] {
        return QVariant(rix::dialogs::DatumTekst(r.value(veld("Faktdat"))));
    });
    regel.addField(QStringLiteral("Omschrijving"), 40, 0, 52, veld("Omschr"));
    bedragVeld(regel, QStringLiteral("Bedrag"), rechts[0],
               [&r, veld] { return bedragTekst(r.value(veld("Bedr"))); });
    bedragVeld(regel, QStringLiteral("BetBedrag"), rechts[1],
               [&r, veld] { return bedragTekst(r.value(veld("BetBedr"))); });
    // Worked out from the invoiced and paid fields, so the list does not depend on the calculated
    // fields that the form adds to its table.
    bedragVeld(regel, QStringLiteral("OpenBedrag"), rechts[2],
               [&r, veld] { return openTekst(r, veld("Bedr"), veld("BetBedr")); });
    regel
        .addExpression(
            QStringLiteral("DatumLBet"), rechts[3] - 20, 0, 20,
            [&r, veld] { return QVariant(rix::dialogs::DatumTekst(r.value(veld("DatLBet")))); })
        .setAlignment(Qt::AlignRight);
    bedragVeld(regel, QStringLiteral("ValBedrag"), rechts[4],
               [&r, veld] { return bedragTekst(r.value(veld("ValBedr"))); });
    bedragVeld(regel, QStringLiteral("ValBetBedrag"), rechts[5],
               [&r, veld] { return bedragTekst(r.value(veld("ValBetBedr"))); });
    bedragVeld(regel, QStringLiteral("ValOpenBedrag"), rechts[6],
               [&r, veld] { return openTekst(r, veld("ValBedr"), veld("ValBetBedr")); });

    Band& totaal = r.addSummary(QStringLiteral("Summary"), 8);
    totaal.addLabel(QStringLiteral("TotaalLabel"), 40, 2,
                    crediteuren ? QStringLiteral("Totaal openstaand bedrag ")
                                : QStringLiteral("Totaal openstaand bedrag"));
    // Stands at rechts[2], under the open amounts it belongs to. The text comes from the form, so
    // the paper shows the same total as the screen.
    rix::dialogs::RechtsLabel(totaal, QStringLiteral("Totaal"), rechts[2], 2, k.totaal).setBold();
    return r.generate();
}

rix::report::PageDocument HistorieLijst(rix::db::DataSet* historie, bool crediteuren,
                                        const RaadpleegKop& k)
{
    // Declared outside the if below, because r.data points into it and is still used by generate()
    // at the end.
    std::optional<rix::report::DataSetSource> bron;
    Report r(crediteuren ? QStringLiteral("RaadplegenCredHistQuickReport")
                         : QStringLiteral("RaadplegenDebHistQuickReport"));
    // Without a list the heading and the total print, without item lines.
    r.printIfEmpty = true;
    // A null pointer and a closed dataset are treated alike: r.data is not set, and the detail
    // band below is left out.
    if (historie && historie->Active()) {
        bron.emplace(*historie);
        r.data = &*bron;
    }
    const QString pf = crediteuren ? QStringLiteral("Hc") : QStringLiteral("Hd");
    auto veld = [&pf](const char* naam) { return pf + QString::fromLatin1(naam); };

    // The heading is 5 higher than that of the open items, to fit the line with the two dates at
    // 20 between the relation lines and the column heads at 26.
    Band& kop = lijstKop(r, false, crediteuren, k, 31, 26);
    kop.addLabel(QStringLiteral("VanafDatum"), 0, 20,
                 QStringLiteral("Vanaf datum : ") + k.vanafDatum);
    kop.addLabel(QStringLiteral("TotenmetDatum"), 100, 20,
                 QStringLiteral("Tot en met datum ") + k.totenmetDatum);
    rix::dialogs::RechtsLabel(kop, QStringLiteral("KopBedrag"), 140, 26,
                              QStringLiteral("Faktuurbedrag "));
    rix::dialogs::RechtsLabel(kop, QStringLiteral("KopValBedrag"), 180, 26,
                              QStringLiteral("Faktuurbedrag vr. val."));

    // The band's expressions read fields of the source, so it is added when there is a source to
    // read from.
    if (r.data) {
        Band& regel = r.addDetail(QStringLiteral("Detail"), 4.5);
        regel.addField(QStringLiteral("Faktnr"), 0, 0, 18, veld("Faktnr"));
        regel.addExpression(QStringLiteral("Datum"), 20, 0, 20, [&r, veld] {
            return QVariant(rix::dialogs::DatumTekst(r.value(veld("Faktdat"))));
        });
        regel.addField(QStringLiteral("Omschrijving"), 40, 0, 60, veld("Omschr"));
        bedragVeld(regel, QStringLiteral("Bedrag"), 140,
                   [&r, veld] { return bedragTekst(r.value(veld("Bedr"))); });
        bedragVeld(regel, QStringLiteral("ValBedrag"), 180,
                   [&r, veld] { return bedragTekst(r.value(veld("ValBedr"))); });
    }
    Band& totaal = r.addSummary(QStringLiteral("Summary"), 8);
    totaal.addLabel(QStringLiteral("TotaalLabel"), 40, 2,
                    crediteuren ? QStringLiteral("Totaal bedrag")
                                : QStringLiteral("Totaal bedrag "));
    // Right edge 140 puts the total under "Faktuurbedrag", the column it sums; the second amount
    // column gets no total.
    rix::dialogs::RechtsLabel(totaal, QStringLiteral("Totaal"), 140, 2, k.totaal).setBold();
    return r.generate();
}

} // namespace rix::followup
