/*
 * Builds the invoice document in two stages: first the totals per invoice and a table of row
 * numbers are worked out, then the bands are declared and generate() runs them over that table. A
 * row holds just an invoice index and a line index, which the lambdas kop(), b() and regel() turn
 * into the data to print. Line amounts come from totPrijs in the amount column, the carried amount
 * and the subtotal alike, so the three agree. The local transport is shared by the group header,
 * detail band, header child and page footer.
 */
#include "clients/layouts/onwfactv.h"

#include "clients/layouts/klantorder.h"
#include "platform/report/report.h"
#include "platform/sys/formats.h"

namespace rix::clients::layouts
{

using namespace rix::report;
using rix::sys::Money;

namespace
{

const QString totaalMasker = QStringLiteral("#,###,###,##0.00");

// Tests the formatted text and not the amount, so it also catches what the mask shows as zero.
// Both decimal signs are listed because the text follows the format settings in force.
bool isNul(const QString& tekst)
{
    return tekst.isEmpty() || tekst == QLatin1String("0,00") || tekst == QLatin1String("0.00");
}

// An element whose right edge stands at `rechts` (mm from the left margin).
Element& rechtsTot(Band& band, const QString& naam, double rechts, double top,
                   std::function<QVariant()> f)
{
    // Left edge plus width gives back the right edge: for rechts 182.8 the element starts at 142.8
    // and is 40 wide. Text that needs more than 40 mm does not fit this box.
    constexpr double breedte = 40;
    return band.addExpression(naam, rechts - breedte, top, breedte, std::move(f))
        .setAlignment(Qt::AlignRight);
}

} // namespace

Money TarvFactuurRegels::totPrijs(const TarvRegel& regel)
{
    return klantRegelBedrag(regel.valutaPrijs, regel.aantal, regel.kortingsPercentage);
}

bool TarvFactuurRegels::tekstregel(const TarvRegel& regel)
{
    // Spaces and case are ignored, so " t" is a text line too; any other value, also an empty one,
    // makes an article line.
    return regel.isTekst.trimmed().toUpper() == QLatin1String("T");
}

TarvBedragen TarvFactuurRegels::bedragen(const TarvKop& kop)
{
    // Lines are summed per class first and VAT is rounded once per class, not per line. With
    // 100.00 on "H" at 21, 50.00 on "L" at 9 and 10.00 on another code: goederen 160.00, btwHoog
    // 21.00, btwLaag 4.50, totaal 185.50.
    TarvBedragen b;
    for (const TarvRegel& r : kop.regels) {
        if (tekstregel(r))
            continue;
        const Money m = totPrijs(r);
        b.goederen += m;
        // The code is compared exactly: a line with "h", a blank or another code counts in
        // goederen but in neither VAT base.
        if (r.btwKode == QLatin1String("H"))
            b.basisH += m;
        else if (r.btwKode == QLatin1String("L"))
            b.basisL += m;
    }
    if (kop.btwPlichtig) {
        b.btwHoog = (b.basisH * (kop.btwHoog / 100.0)).rounded(2);
        b.btwLaag = (b.basisL * (kop.btwLaag / 100.0)).rounded(2);
    }
    b.totaal = b.goederen + b.btwLaag + b.btwHoog;
    return b;
}

QString TarvFactuurRegels::datumPlaats(const QString& woonplaats, const QDate& vandaag)
{
    return woonplaats + QStringLiteral(", ") +
           rix::sys::formatDateTime(QStringLiteral("dd  mmmm  yyyy"), vandaag);
}

PageDocument TQuickReportFactuurTarv(const TarvAfdruk& in)
{
    const QList<TarvKop>& facturen = in.facturen;
    MemoryDataSource bron({QStringLiteral("Factuur"), QStringLiteral("Regel")});
    // Runs parallel to facturen: entry i holds the totals of invoice i, so both can be read with
    // the same index().
    QList<TarvBedragen> bedragen;
    for (int i = 0; i < facturen.size(); ++i) {
        bedragen << TarvFactuurRegels::bedragen(facturen[i]);
        // The row with line -1 gives an invoice without lines a row of its own, and so a group
        // with header and totals. Invoices with two lines and none give (0,-1), (0,0), (0,1),
        // (1,-1).
        bron.append({i, -1});
        for (int j = 0; j < facturen[i].regels.size(); ++j)
            bron.append({i, j});
    }

    Report r(QStringLiteral("Factuur"));
    r.page = PageSetup::a4();
    r.page.setMargins(10);
    // The report keeps a pointer to the local bron, which therefore has to exist until generate()
    // has finished.
    r.data = &bron;
    r.firstPageHeader = true;
    r.lastPageFooter = true;
    r.font.family = QStringLiteral("Times New Roman");
    r.font.pointSize = 10;

    auto index = [&] {
        // The clamp keeps the index inside facturen and bedragen when the current value falls
        // outside them.
        return qBound(0, r.value(QStringLiteral("Factuur")).toInt(), int(facturen.size()) - 1);
    };
    auto kop = [&]() -> const TarvKop& { return facturen[index()]; };
    auto b = [&]() -> const TarvBedragen& { return bedragen[index()]; };
    // Returns null for the -1 row, which has no line behind it; callers that dereference the
    // result need a row with a line.
    auto regel = [&]() -> const TarvRegel* {
        const int j = r.value(QStringLiteral("Regel")).toInt();
        return j >= 0 && j < kop().regels.size() ? &kop().regels[j] : nullptr;
    };
    auto valuta = [&]() -> QVariant { return kop().valutaAfkorting; };
    // Sum of the article lines handled so far on the current invoice. The group header sets it to
    // zero, the detail band adds to it, and the carry line and page footer read it.
    Money transport;

    // ---- column header on every page
    auto& kb = r.addColumnHeader(QStringLiteral("QRBand1"), 104.5);
    kb.addLabel(QStringLiteral("ConceptLabel"), 98.4, 25.9, QStringLiteral("Concept"))
        .setBold()
        .setFontSize(14)
        .visible = !in.definitief;
    kb.addLabel(QStringLiteral("RekeningVoorLabel"), 55.0, 47.1, QStringLiteral("Rekening voor"))
        .setBold()
        .setFontSize(14);
    kb.addExpression(QStringLiteral("DebiteurNaam"), 98.4, 47.1, 85, [&] { return kop().naam; });
    kb.addExpression(QStringLiteral("Naam2"), 98.4, 52.1, 85, [&] { return kop().naam2; });
    Element& adres = kb.addExpression(QStringLiteral("DebiteurAdres"), 98.4, 57.7, 85,
                                      [&] { return kop().adres; });
    // Without a postcode the place stands alone; otherwise the joining space would push it to the
    // right.
    Element& pcPlaats = kb.addExpression(QStringLiteral("PcPlaats"), 98.4, 62.7, 85, [&] {
        return kop().postkode.trimmed().isEmpty() ? kop().plaats
                                                  : kop().postkode + u' ' + kop().plaats;
    });
    Element& land = kb.addExpression(QStringLiteral("DebiteurLandOmsch"), 98.4, 68.0, 85,
                                     [&] { return kop().landOmsch; });
    Element& btwnr = kb.addExpression(QStringLiteral("BtwnummerQRDBText"), 98.4, 73.0, 85,
                                      [&] { return QStringLiteral("Btwnr. ") + kop().btwNummer; });
    kb.beforePrint = [&](Band&, bool&) {
        // The address block moves up when there is no second name line.
        const bool metNaam2 = !kop().naam2.trimmed().isEmpty();
        // Both cases assign a position, because the elements are shared by all invoices: a block
        // moved up for one would otherwise stay up for the next that does have a second name.
        adres.top = metNaam2 ? 57.7 : 52.4;
        pcPlaats.top = metNaam2 ? 62.7 : 57.7;
        land.top = metNaam2 ? 68.0 : 62.7;
        // The VAT number follows the last address line in use. Without second name and country it
        // lands at 57.7 + 5.0 = 62.7; with both at 68.0 + 5.0 = 73.0.
        btwnr.top = (kop().landOmsch.trimmed().isEmpty() ? pcPlaats.top : land.top) + 5.0;
    };
    kb.addLabel(QStringLiteral("DatumPlaats"), 11.9, 62.7,
                TarvFactuurRegels::datumPlaats(in.woonplaats, in.vandaag));
    kb.addLine(QStringLiteral("Lijn1"), 11.9, 85.7, 170.9);
    kb.addLabel(QStringLiteral("DebnrLabel"), 12.2, 88.1, QStringLiteral("Debnr."));
    kb.addExpression(QStringLiteral("DebiteurNummer"), 41.3, 88.1, 30,
                     [&] { return QString::number(kop().debnr); });
    kb.addLabel(QStringLiteral("FactnrLabel"), 79.9, 88.1, QStringLiteral("Factnr."));
    kb.addExpression(QStringLiteral("FactuurNummer"), 92.1, 88.1, 30, [&] {
        // A number of 0 counts as not yet assigned and prints blank, as does any number in a run
        // that is not definitive.
        return in.definitief && kop().factuurNummer ? QString::number(kop().factuurNummer)
                                                    : QString();
    });
    kb.addLabel(QStringLiteral("OrdernrLabel"), 153.5, 88.1, QStringLiteral("Ordernr."));
    kb.addExpression(QStringLiteral("Nummer"), 167.7, 88.1, 20,
                     [&] { return QString::number(kop().nummer); });
    kb.addLine(QStringLiteral("Lijn2"), 11.9, 93.7, 170.9);
    kb.addLabel(QStringLiteral("OmschrijvingLabel"), 12.2, 96.0, QStringLiteral("Omschrijving"));
    // These headings go through rechtsTot as expressions, so that their right edges can be set
    // close to those of the figures in the detail band.
    rechtsTot(kb, QStringLiteral("AantalLabel"), 105.0, 96.0,
              [] { return QStringLiteral("Aantal"); });
    rechtsTot(kb, QStringLiteral("PrijsLabel"), 128.3, 96.0,
              [] { return QStringLiteral("Prijs"); });
    rechtsTot(kb, QStringLiteral("KortingLabel"), 143.4, 96.0,
              [] { return QStringLiteral("Korting"); });
    rechtsTot(kb, QStringLiteral("BedragLabel"), 182.9, 96.0,
              [] { return QStringLiteral("Bedrag"); });
    kb.addLine(QStringLiteral("Lijn3"), 11.9, 101.6, 170.9);

    // ---- one invoice per order, from a new page
    auto& groep = r.addGroupHeader(QStringLiteral("QRGroup1"), 0, QStringLiteral("Factuur"));
    // The band has height 0 and shows nothing itself; it serves to start the page and to reset
    // transport before the invoice's lines are added.
    groep.forceNewPage = true;
    groep.beforePrint = [&](Band&, bool&) { transport = Money(); };

    // Belongs to the column header but is declared here, since its beforePrint needs groep. It is
    // left out on an invoice's first page, where nothing has been carried yet.
    auto& carry = kb.addChild(QStringLiteral("HeaderChildBand"), 4.8);
    carry.addLabel(QStringLiteral("TransportLabel"), 45.0, 0, QStringLiteral("Transport"))
        .setBold();
    rechtsTot(carry, QStringLiteral("TransportBedrag"), 182.8, 0, [&] {
        return rix::sys::formatMoney(QStringLiteral("0.00"), transport);
    }).setBold();
    carry.beforePrint = [&](Band&, bool& print) { print = r.groupPageNumber(&groep) > 1; };

    // ---- order lines: an article line's fields or a "T" line's text
    auto& detail = r.addDetail(QStringLiteral("QRSubDetail1"), 5.0);
    // Wraps a field so that it is blank on a text line. f is copied into the inner lambda because
    // the parameter is gone by the time the report asks for the value.
    auto artikel = [&](std::function<QString(const TarvRegel&)> f) {
        return [&, f]() -> QVariant {
            return TarvFactuurRegels::tekstregel(*regel()) ? QString() : f(*regel());
        };
    };
    detail.addExpression(QStringLiteral("ArtikelOmschrijving"), 12.2, 0, 78.3,
                         artikel([](const TarvRegel& l) { return l.omschrijving; }));
    rechtsTot(detail, QStringLiteral("Aantal"), 105.0, 0, artikel([](const TarvRegel& l) {
                  return rix::sys::formatFloat(QStringLiteral("0.##"), l.aantal);
              }));
    rechtsTot(detail, QStringLiteral("ValutaPrijs"), 127.8, 0, artikel([](const TarvRegel& l) {
                  return rix::sys::formatMoney(QStringLiteral("0.00#"), l.valutaPrijs);
              }));
    rechtsTot(detail, QStringLiteral("QRDBText12"), 143.1, 0, artikel([](const TarvRegel& l) {
                  const QString t =
                      rix::sys::formatFloat(QStringLiteral("0.##%"), l.kortingsPercentage);
                  // The test is on the formatted percentage, so a discount that rounds to zero in
                  // the mask is left blank as well.
                  return t == QLatin1String("0,00%") || t == QLatin1String("0%") ? QString() : t;
              }));
    rechtsTot(detail, QStringLiteral("RegelValuta"), 153.2, 0,
              artikel([&](const TarvRegel&) { return kop().valutaAfkorting; }));
    rechtsTot(detail, QStringLiteral("QRDBText11"), 182.9, 0, artikel([](const TarvRegel& l) {
                  return rix::sys::formatMoney(QStringLiteral("0.00"),
                                               TarvFactuurRegels::totPrijs(l));
              }));
    // Lies across the article columns; there is no overprint because on each line either this
    // field or the article fields are blank.
    detail.addExpression(QStringLiteral("Tekst"), 26.5, 0, 148.4, [&]() -> QVariant {
        return TarvFactuurRegels::tekstregel(*regel()) ? regel()->tekst : QString();
    });
    detail.beforePrint = [&](Band&, bool& print) {
        // Drops the -1 row from the print. A text line is printed but leaves transport as it is,
        // in step with bedragen(), which skips it too.
        print = regel() != nullptr;
        if (print && !TarvFactuurRegels::tekstregel(*regel()))
            transport += TarvFactuurRegels::totPrijs(*regel());
    };

    // ---- totals
    auto& tot = r.addGroupFooter(groep, QStringLiteral("QRBand2"), 40.7);
    auto totaal = [](Money m) { return rix::sys::formatMoney(totaalMasker, m); };
    tot.addLine(QStringLiteral("TotaalLijn1"), 11.9, 1.1, 170.9);
    tot.addLabel(QStringLiteral("SubtotaalLabel"), 114.0, 3.7, QStringLiteral("Subtotaal"));
    rechtsTot(tot, QStringLiteral("SubtotaalValuta"), 151.1, 3.7, valuta);
    rechtsTot(tot, QStringLiteral("Subtotaal"), 182.8, 3.7, [&] { return totaal(b().goederen); });
    // A VAT row whose amount is blank or zero prints nothing; a debtor not liable has none.
    auto btwRij = [&](const QString& naam, double top, bool hoog) {
        // hoog is copied because it is a parameter of btwRij; kop, b and totaal are locals of the
        // whole function and can be captured by reference.
        auto bedrag = [&, hoog]() -> QString {
            if (!kop().btwPlichtig)
                return QString();
            const QString t = totaal(hoog ? b().btwHoog : b().btwLaag);
            return isNul(t) ? QString() : t;
        };
        // Ties rate, label and currency to the amount, so a row appears whole or not at all.
        // bedrag is copied along, as it ceases to exist when btwRij returns.
        auto alsBedrag = [bedrag](std::function<QString()> f) {
            return [bedrag, f]() -> QVariant { return bedrag().isEmpty() ? QString() : f(); };
        };
        tot.addExpression(naam + QStringLiteral("Tarief"), 114.0, top, 16, alsBedrag([&, hoog] {
                              return rix::sys::formatFloat(QStringLiteral("0.0 %"),
                                                           hoog ? kop().btwHoog : kop().btwLaag);
                          }));
        tot.addExpression(naam + QStringLiteral("Label"), 131.0, top, 10,
                          alsBedrag([] { return QStringLiteral("BTW"); }))
            .setFontSize(11);
        rechtsTot(tot, naam + QStringLiteral("Valuta"), 151.1, top,
                  alsBedrag([&] { return kop().valutaAfkorting; }));
        rechtsTot(tot, naam, 182.8, top, [bedrag] { return bedrag(); });
    };
    btwRij(QStringLiteral("BtwLaag"), 8.5, false);
    btwRij(QStringLiteral("BtwHoog"), 13.8, true);
    tot.addLine(QStringLiteral("TotaalLijn2"), 151.6, 19.3, 32.5);
    tot.addLabel(QStringLiteral("TotaalLabel"), 114.0, 21.7, QStringLiteral("Totaal"));
    rechtsTot(tot, QStringLiteral("TotaalValuta"), 151.1, 21.7, valuta);
    rechtsTot(tot, QStringLiteral("Totaal"), 182.8, 21.7, [&] { return totaal(b().totaal); });
    Font arial;
    arial.family = QStringLiteral("Arial");
    arial.pointSize = 9;
    tot.addLabel(QStringLiteral("Sterren"), 151.6, 35.2,
                 QStringLiteral("**************************"))
        .setFont(arial);

    // ---- foot: "Transporteren" on every page of an invoice but its last
    auto& voet = r.addPageFooter(QStringLiteral("QRBand4"), 25.7);
    voet.addLabel(QStringLiteral("TransporterenLabel"), 45.0, 0, QStringLiteral("Transporteren"))
        .setBold();
    // Reads the same transport as the carry line at the top of the next page, so the amount at the
    // foot and the one at the head match.
    rechtsTot(voet, QStringLiteral("TransporterenBedrag"), 182.8, 0, [&] {
        return rix::sys::formatMoney(QStringLiteral("0.00"), transport);
    }).setBold();
    voet.beforePrint = [&](Band&, bool& print) { print = r.groupContinues(&groep); };

    // Has to run before this function returns: the band callbacks hold references to the locals
    // above.
    return r.generate();
}

} // namespace rix::clients::layouts
