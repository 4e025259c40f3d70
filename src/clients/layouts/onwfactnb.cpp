/*
 * Computes the amounts of each order's invoice and lays them out as a paged report on preprinted
 * stationery. The amounts are worked out once, before layout. The data set holds only pairs of
 * invoice and line index, and the print expressions use the current pair to look up the header,
 * line and amounts. Those expressions refer to local variables of the report function, so the
 * pages must be generated before it returns. The footer follows the invoice group, to know on
 * which page the amounts belong.
 */
#include "clients/layouts/onwfactnb.h"

#include "clients/layouts/klantorder.h"
#include "platform/report/report.h"
#include "platform/sys/formats.h"

namespace rix::clients::layouts
{

using namespace rix::report;
using rix::sys::Money;

namespace
{

const QString bedragMasker = QStringLiteral("#,###,###,##0.00");

QString bedrag(Money m)
{
    return rix::sys::formatMoney(bedragMasker, m);
}

// Judges the formatted text, so that what would print as zero counts as zero, with either decimal
// separator.
bool isNul(const QString& tekst)
{
    return tekst == QLatin1String("0,00") || tekst == QLatin1String("0.00");
}

} // namespace

Money NobrandFactuurRegels::totPrijs(const NobrandRegel& regel)
{
    return klantRegelBedrag(regel.valutaPrijs, regel.aantal, regel.kortingsPercentage);
}

bool NobrandFactuurRegels::artikelregel(const NobrandRegel& regel)
{
    // An empty or unknown IsTekst counts as an article line; " t " counts as text.
    const QString t = regel.isTekst.trimmed().toUpper();
    return t != QLatin1String("T") && t != QLatin1String("P");
}

NobrandBedragen NobrandFactuurRegels::bedragen(const NobrandKop& kop)
{
    NobrandBedragen b;
    b.btwPlichtig = kop.btwPlichtig;
    for (const NobrandRegel& r : kop.regels) {
        if (!artikelregel(r))
            continue;
        // Already in whole cents, so the sum equals that of the printed line totals.
        const Money m = totPrijs(r);
        b.regels += m;
        // Only the first letter decides. A line with another letter joins no base but remains in
        // b.regels, and so in the total.
        const QString klasse = r.btwKode.trimmed().left(1).toUpper();
        if (klasse == QLatin1String("H"))
            b.basisH += m;
        else if (klasse == QLatin1String("L"))
            b.basisL += m;
        else if (klasse == QLatin1String("N"))
            b.basisN += m;
    }
    // The bases were filled above regardless of liability and are cleared here; the VAT amounts
    // still have their initial zero.
    if (!kop.btwPlichtig) {
        b.basisH = b.basisL = b.basisN = Money();
        b.totaal = b.regels;
        return b;
    }
    // VAT is rounded once per rate over the summed base: 33.33 at 21 percent is 6.9993, so 7.00.
    b.btwHoog = (b.basisH * (kop.btwHoog / 100.0)).rounded(2);
    b.btwLaag = (b.basisL * (kop.btwLaag / 100.0)).rounded(2);
    b.totaal = b.btwLaag + b.regels + b.btwHoog;
    return b;
}

QPair<QString, QString> NobrandFactuurRegels::giroBedrag(const QString& totaalTekst)
{
    // Splits at the last comma: "1.234,56" gives "1.234" and "56". A text without a comma goes
    // whole into the units and leaves the cents empty.
    const qsizetype komma = totaalTekst.lastIndexOf(u',');
    if (komma < 0)
        return {totaalTekst, QString()};
    return {totaalTekst.left(komma), totaalTekst.mid(komma + 1, 2)};
}

PageDocument TQuickReportFactuurNobrand(const QList<NobrandAfdruk>& facturen)
{
    // One row per line; an order without lines still has its invoice (line -1).
    MemoryDataSource bron({QStringLiteral("Factuur"), QStringLiteral("Regel")});
    // Runs parallel to facturen, so one index serves both.
    QList<NobrandBedragen> bedragen;
    for (int i = 0; i < facturen.size(); ++i) {
        bedragen << NobrandFactuurRegels::bedragen(facturen[i].kop);
        // Each invoice gets this row, also one with lines. It opens the group, and the line band
        // holds it back because regel() returns null for it.
        bron.append({i, -1});
        for (int j = 0; j < facturen[i].kop.regels.size(); ++j)
            bron.append({i, j});
    }

    Report r(QStringLiteral("Factuur"));
    r.page = PageSetup::custom(206.4, 304.8);
    r.page.setMargins(10);
    r.data = &bron;
    r.firstPageHeader = true;
    r.lastPageFooter = true;
    r.font.family = QStringLiteral("Times New Roman");
    r.font.pointSize = 12;

    auto index = [&] {
        return qBound(0, r.value(QStringLiteral("Factuur")).toInt(), int(facturen.size()) - 1);
    };
    auto kop = [&]() -> const NobrandKop& { return facturen[index()].kop; };
    // Null for the row with line -1. The field expressions use the result without a test and rely
    // on the band's beforePrint to hold such a row back.
    auto regel = [&]() -> const NobrandRegel* {
        const int j = r.value(QStringLiteral("Regel")).toInt();
        return j >= 0 && j < kop().regels.size() ? &kop().regels[j] : nullptr;
    };
    auto pcPlaats = [&] {
        return kop().postkode.trimmed().isEmpty() ? kop().plaats
                                                  : kop().postkode + u' ' + kop().plaats;
    };

    // ---- page header: number row and address block
    auto& kopBand = r.addPageHeader(QStringLiteral("PageHeaderBand"), 85.5);
    kopBand
        .addExpression(QStringLiteral("DebiteurNummer"), 0, 70, 30,
                       [&] { return QString::number(kop().debnr); })
        .setAlignment(Qt::AlignRight);
    kopBand
        .addExpression(QStringLiteral("FactuurNummerLabel"), 35, 70, 30,
                       [&] {
                           // Zero means no number yet and leaves the field blank.
                           const qint64 n = facturen[index()].nummer;
                           return n ? QString::number(n) : QString();
                       })
        .setAlignment(Qt::AlignRight);
    kopBand
        .addExpression(QStringLiteral("FactuurDatum"), 70, 70, 40,
                       [&] { return rix::sys::dateToStr(kop().factuurDatum); })
        .setAlignment(Qt::AlignHCenter);
    kopBand.addExpression(QStringLiteral("DebiteurNaam"), 110, 30, 76, [&] { return kop().naam; });
    kopBand.addExpression(QStringLiteral("DebiteurAdres"), 110, 35, 76,
                          [&] { return kop().adres; });
    kopBand.addExpression(QStringLiteral("PcPlaats"), 110, 40, 76, pcPlaats);
    kopBand.addExpression(QStringLiteral("DebiteurLandOmsch"), 110, 45, 76,
                          [&] { return kop().landOmsch; });
    // Without a country the VAT number takes the country's line.
    Element& btwnr = kopBand.addExpression(QStringLiteral("BtwnumerQRDBText"), 110, 45, 76, [&] {
        return QStringLiteral("Btwnr. ") + kop().btwNummer;
    });
    // Decided anew whenever the header prints, since the next page may belong to another debtor:
    // 45 mm takes the empty country line, 50 mm is the line below it.
    kopBand.beforePrint = [&](Band&, bool&) {
        btwnr.top = kop().landOmsch.trimmed().isEmpty() ? 45 : 50;
    };

    // ---- one invoice per order, from a new page
    auto& groep =
        r.addGroupHeader(QStringLiteral("GroupHeaderRegel"), 0, QStringLiteral("Factuur"));
    // Keeps two invoices off one page, which the footer needs because it shows the amounts of a
    // single invoice.
    groep.forceNewPage = true;

    // ---- lines: article lines, the text of "T" lines, nothing for "P"
    r.font.pointSize = 11;
    // One band for both: an article line's fields, or the text of a "T" line.
    auto& regelBand = r.addDetail(QStringLiteral("Regelband"), 4.8);
    auto tekstregel = [&] { return regel()->isTekst.trimmed().toUpper() == QLatin1String("T"); };
    auto artikel = [&](std::function<QString(const NobrandRegel&)> f) {
        // f is copied because the parameter is gone once artikel returns; the other captures are
        // locals that live until the report is generated.
        return [&, f]() -> QVariant { return tekstregel() ? QString() : f(*regel()); };
    };
    regelBand.addExpression(QStringLiteral("ArtikelOmschrijving"), 0, 0, 80,
                            artikel([](const NobrandRegel& l) { return l.omschrijving; }));
    regelBand
        .addExpression(QStringLiteral("Aantal"), 80, 0, 20, artikel([](const NobrandRegel& l) {
                           return rix::sys::formatFloat(QStringLiteral("0.##"), l.aantal);
                       }))
        .setAlignment(Qt::AlignRight);
    regelBand
        .addExpression(QStringLiteral("ValutaPrijs"), 100, 0, 25,
                       artikel([](const NobrandRegel& l) {
                           return rix::sys::formatMoney(QStringLiteral("0.00#"), l.valutaPrijs);
                       }))
        .setAlignment(Qt::AlignRight);
    regelBand.addExpression(QStringLiteral("BTWKode"), 128, 0, 8,
                            artikel([](const NobrandRegel& l) { return l.btwKode; }));
    regelBand
        .addExpression(
            QStringLiteral("KortingsPercentage"), 136, 0, 20, artikel([](const NobrandRegel& l) {
                // A discount of zero prints blank; the text is compared because its form depends
                // on the decimal separator and the mask.
                const QString t =
                    rix::sys::formatFloat(QStringLiteral("0.##%"), l.kortingsPercentage);
                return t == QLatin1String("0,00%") || t == QLatin1String("0%") ? QString() : t;
            }))
        .setAlignment(Qt::AlignRight);
    regelBand
        .addExpression(QStringLiteral("TotPrijs"), 156, 0, 30.4, artikel([](const NobrandRegel& l) {
                           // The same calculation as in bedragen, so the printed lines add up to
                           // the total in the footer.
                           return rix::sys::formatMoney(QStringLiteral("0.00"),
                                                        NobrandFactuurRegels::totPrijs(l));
                       }))
        .setAlignment(Qt::AlignRight);
    regelBand.addExpression(QStringLiteral("Tekst"), 0, 0, 186, [&]() -> QVariant {
        return tekstregel() ? regel()->tekst : QString();
    });
    // The null test must come first, as the tests after it dereference the line. "P" lines fail
    // both of them and do not print.
    regelBand.beforePrint = [&](Band&, bool& print) {
        print = regel() && (NobrandFactuurRegels::artikelregel(*regel()) || tekstregel());
    };
    r.font.pointSize = 12;

    // ---- foot: amounts and giro slip only on the invoice's last page
    auto& voet = r.addPageFooter(QStringLiteral("PageFooter"), 124.4);
    // Written when the footer band starts and read by its fields through opPagina, so the hook has
    // to run before the fields are evaluated.
    bool opLaatste = false;
    voet.beforePrint = [&](Band&, bool&) { opLaatste = r.isLastPageOfGroup(&groep); };
    auto b = [&]() -> const NobrandBedragen& { return bedragen[index()]; };
    auto incasso = [&] {
        return kop().betaalwijze.trimmed().toUpper() == QLatin1String("INCASSO");
    };
    auto totaalTekst = [&] { return bedrag(b().totaal); };
    // Blank for a debtor who is not liable and for VAT that rounds to zero.
    auto btwLabel = [&](bool hoog) {
        if (!b().btwPlichtig)
            return QString();
        const QString t = bedrag(hoog ? b().btwHoog : b().btwLaag);
        return isNul(t) ? QString() : t;
    };
    // The base appears only beside a VAT amount: a high base of 0.02 at 21 percent gives 0.00 VAT,
    // and both fields stay blank.
    auto goederen = [&](bool hoog) {
        if (!b().btwPlichtig || btwLabel(hoog).isEmpty())
            return QString();
        return bedrag(hoog ? b().basisH : b().basisL);
    };
    // Pages before the invoice's last show no amounts.
    auto opPagina = [&opLaatste](std::function<QString()> f) {
        return [&opLaatste, f]() -> QVariant { return opLaatste ? f() : QString(); };
    };
    // Returns the element, so that a caller can replace the right alignment, as the slip's cents
    // and address fields do.
    auto veld = [&](const char* naam, double links, double top, double breedte,
                    std::function<QString()> f) -> Element& {
        return voet
            .addExpression(QString::fromLatin1(naam), links, top, breedte, opPagina(std::move(f)))
            .setAlignment(Qt::AlignRight);
    };
    veld("QRLabelGoederenLaag", 0, 4, 30, [&] { return goederen(false); });
    veld("QRLabelBTWLaag", 30, 4, 25, [&] { return btwLabel(false); });
    veld("QRLabelGoederenHoog", 55, 4, 30, [&] { return goederen(true); });
    veld("QRLabelBTWHoog", 85, 4, 25, [&] { return btwLabel(true); });
    veld("QRLabelGoederenNul", 110, 4, 30, [&] {
        const QString t = b().btwPlichtig ? bedrag(b().basisN) : QString();
        return isNul(t) ? QString() : t;
    });
    veld("TotaalPrijsQRLabel", 146, 4, 40.4, totaalTekst);
    voet.addExpression(QStringLiteral("IncassoQRLabel"), 0, 14, 120, opPagina([&] {
                           return incasso()
                                      ? QStringLiteral("Het bedrag wordt automatisch afgeschreven.")
                                      : QString();
                       }));
    // With direct debit there is nothing to pay by slip, so its fields stay blank.
    auto giro = [&](std::function<QString()> f) {
        return [&, f] { return incasso() ? QString() : f(); };
    };
    // Units and cents are cut from the same text that prints as the total, so slip and invoice
    // cannot differ.
    auto gulden = giro([&] { return NobrandFactuurRegels::giroBedrag(totaalTekst()).first; });
    auto cent = giro([&] { return NobrandFactuurRegels::giroBedrag(totaalTekst()).second; });
    // The amount is printed twice on the slip. Units end at 35 mm and cents start at 37 mm, so the
    // gap stays in place however long the amount is.
    veld("QRLabelAcceptGulden", 0, 70, 35, gulden);
    veld("QRLabelAcceptCent", 37, 70, 10, cent).setAlignment(Qt::AlignLeft);
    veld("QRLabelAcceptGulden2", 95, 70, 35, gulden);
    veld("QRLabelAcceptCent2", 132, 70, 10, cent).setAlignment(Qt::AlignLeft);
    veld("QRLabelAcceptGiroNaam", 95, 90, 90, giro([&] { return kop().naam; }))
        .setAlignment(Qt::AlignLeft);
    veld("QRLabelAcceptGiroAdres", 95, 95, 90, giro([&] { return kop().adres; }))
        .setAlignment(Qt::AlignLeft);
    veld("QRLabelAcceptGiroPCPlaats", 95, 100, 90, giro(pcPlaats)).setAlignment(Qt::AlignLeft);

    // Has to run here, while the data set, the amounts and the lambdas that the bands refer to
    // still exist.
    return r.generate();
}

} // namespace rix::clients::layouts
