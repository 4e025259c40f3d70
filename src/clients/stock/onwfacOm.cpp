/*
 * Lays out collective invoices as a banded A4 report and returns the generated pages. The invoices
 * are first flattened into records of three indexes, Factuur, Order and Regel, and small lambdas
 * turn the current record back into the invoice, order and line it points to. Bands and elements
 * are only described at first; their texts, visibility and sums are worked out while generate()
 * runs. Article lines add to a running transport sum, which starts at zero for each invoice and is
 * printed in the footer when the invoice goes on. The invoice totals come ready from the input and
 * are not added up here.
 */
#include "clients/stock/onwfacOm.h"

#include "platform/report/report.h"
#include "platform/sys/formats.h"

namespace rix::clients::stock
{

using namespace rix::report;
using rix::clients::layouts::KlantOrder;
using rix::clients::layouts::KlantRegel;
using rix::sys::Money;

namespace
{

// Line amounts, footer totals and the carried sum each have their own mask. The totals mask also
// formats the VAT percentages, so a rate of 9 reads as 9,00 where the decimal sign is a comma.
const QString regelMasker = QStringLiteral("#,###,##0.00");
const QString totaalMasker = QStringLiteral("##,###,##0.00");
const QString transportMasker = QStringLiteral("###,###,##0.00");

} // namespace

PageDocument TQuickReportFactuurOrmvale(const OrmvaleLayoutInvoer& in)
{
    // The caller has to set this pointer, which is null by default. An invoice holds positions in
    // this list and no orders of its own, so the list must be the one those positions were made
    // for.
    const QList<KlantOrder>& orders = *in.orders;
    const QList<OrmvaleFactuur>& facturen = in.facturen;
    MemoryDataSource bron(
        {QStringLiteral("Factuur"), QStringLiteral("Order"), QStringLiteral("Regel")});
    for (qsizetype i = 0; i < facturen.size(); ++i)
        for (qsizetype oi = 0; oi < facturen[i].orders.size(); ++oi) {
            const KlantOrder& o = orders[facturen[i].orders[oi]];
            // An order without lines still gets one record, with line index -1, so that its group
            // heading can print. With two lines in order 0 and none in order 1, invoice 0 gives
            // (0,0,0), (0,0,1) and (0,1,-1).
            if (o.regels.isEmpty())
                bron.append({int(i), int(oi), -1});
            for (qsizetype ri = 0; ri < o.regels.size(); ++ri)
                bron.append({int(i), int(oi), int(ri)});
        }

    Report r(QStringLiteral("TQuickReportFactuurOrmvale"));
    r.page = PageSetup::a4();
    r.page.setMargins(10);
    r.data = &bron;
    r.font.family = QStringLiteral("Arial");

    // The clamp keeps an index outside the list on the first or last invoice; it presumes at least
    // one invoice.
    auto factuur = [&]() -> const OrmvaleFactuur& {
        return facturen[qBound(0, r.value(QStringLiteral("Factuur")).toInt(),
                               int(facturen.size()) - 1)];
    };
    // This is the position within the invoice's own order list. It also selects the row of
    // amounts, while order() translates it once more into the shared list.
    auto orderIndex = [&] {
        const OrmvaleFactuur& f = factuur();
        return qBound(0, r.value(QStringLiteral("Order")).toInt(), int(f.orders.size()) - 1);
    };
    auto order = [&]() -> const KlantOrder& { return orders[factuur().orders[orderIndex()]]; };
    // Null stands for the -1 record of an order without lines, and is the sign for other lambdas
    // to return an empty text.
    auto regel = [&]() -> const KlantRegel* {
        const int ri = r.value(QStringLiteral("Regel")).toInt();
        const KlantOrder& o = order();
        return ri >= 0 && ri < o.regels.size() ? &o.regels[ri] : nullptr;
    };
    // The amounts run parallel to the invoice's orders and their lines, so the same two indexes
    // find them. A missing row comes back empty from value(), and a line without an amount stays
    // nullopt, which the callers turn into zero.
    auto bedrag = [&]() -> std::optional<Money> {
        const int ri = r.value(QStringLiteral("Regel")).toInt();
        const auto& b = factuur().bedragen.value(orderIndex());
        return ri >= 0 && ri < b.size() ? b[ri] : std::nullopt;
    };
    // An empty code marks an article line. The "-" for a record without a line keeps it apart from
    // that, as an empty text would make it pass for an article.
    auto soort = [&] {
        const KlantRegel* l = regel();
        return l ? l->rij.tekst(QStringLiteral("IsTekst")).toUpper() : QStringLiteral("-");
    };
    // Header fields are read from the current order, not from the invoice, so debtor details in
    // the page header follow the record being printed.
    auto kop = [&](const char* veld) { return order().kop.tekst(QString::fromLatin1(veld)); };
    auto datum = [](const QDate& d) { return d.isValid() ? rix::sys::dateToStr(d) : QString(); };

    // ---- page header: title, address, invoice data, column headings
    auto& hoofd = r.addPageHeader(QStringLiteral("PageHeaderBand1"), 62);
    hoofd.addExpression(QStringLiteral("TitelLabel"), 0, 0, 80, [&] { return in.titel; })
        .setBold()
        .setFontSize(12);
    hoofd.addExpression(QStringLiteral("DebiteurNaamDBText"), 0, 14, 90,
                        [&] { return kop("DebiteurNaam"); });
    hoofd.addExpression(QStringLiteral("AdresDebDBText"), 0, 19, 90,
                        [&] { return OrmvaleFactuurBerekening::adresDeb(order()); });
    hoofd.addExpression(QStringLiteral("PcPlaatsDebDBText"), 0, 24, 90,
                        [&] { return OrmvaleFactuurBerekening::pcPlaatsDeb(order()); });
    hoofd.addLabel(QStringLiteral("DebnrLabel"), 110, 14, QStringLiteral("Debnr. :"));
    hoofd.addExpression(QStringLiteral("DebiteurNummerDBText"), 135, 14, 40,
                        [&] { return kop("DebiteurNummer"); });
    hoofd.addLabel(QStringLiteral("FaktnrLabel"), 110, 19, QStringLiteral("Faktnr. :"));
    // Number 0 means that no number was given, and leaves the place blank.
    hoofd.addExpression(QStringLiteral("FactuurNummerLabel"), 135, 19, 40, [&] {
        return factuur().nummer ? QString::number(factuur().nummer) : QString();
    });
    hoofd.addLabel(QStringLiteral("BladnrLabel"), 110, 24, QStringLiteral("Bladnr. :"));
    hoofd.addExpression(QStringLiteral("BladnrDBText"), 135, 24, 40,
                        [&] { return QString::number(r.groupPageNumber()); });
    hoofd.addExpression(QStringLiteral("FactuurDatumDBText"), 135, 29, 40, [&] {
        return in.factuurDatum ? datum(*in.factuurDatum)
                               : datum(order().kop.datum(QStringLiteral("FactuurDatum")));
    });
    hoofd.addExpression(QStringLiteral("FaktuurTekst1Label"), 0, 36, 190,
                        [&] { return in.bedrijf.faktuurTekst1; });
    hoofd.addExpression(QStringLiteral("BtwNummerLabel"), 0, 42, 100, [&] {
        const QString n = order().debiteur.tekst(QStringLiteral("BTW-nummer"));
        return n.isEmpty() ? QString() : QStringLiteral("Btwnr. ") + n;
    });
    auto kolomKop = [&](const char* naam, double links, const char* tekst, bool rechts = false) {
        Element& e = hoofd.addLabel(QString::fromLatin1(naam), links, 54, QString::fromUtf8(tekst));
        e.setBold();
        if (rechts)
            e.setAlignment(Qt::AlignRight);
    };
    kolomKop("ArtnrLabel", 0, "Artnr.");
    kolomKop("AantalLabel", 18, "Aantal");
    kolomKop("EenhLabel", 36, "Eenh.");
    kolomKop("OmschrijvingLabel", 50, "Omschrijving");
    kolomKop("PrijsLabel", 125, "Prijs");
    kolomKop("KortingLabel", 148, "%");
    kolomKop("BedragLabel", 170, "Bedrag");
    hoofd.addLine(QStringLiteral("KopLijn"), 0, 60, 190);

    // ---- one invoice per debtor, a heading per packing slip
    auto& debiteurGroep =
        r.addGroupHeader(QStringLiteral("DebiteurGroep"), 0, QStringLiteral("Factuur"));
    debiteurGroep.forceNewPage = true;
    Money transport;
    // The carried sum belongs to one invoice; without this reset the next invoice would start with
    // the amounts of the one before.
    debiteurGroep.beforePrint = [&](Band&, bool&) { transport = Money(); };
    // The key joins both indexes, so invoice 2, order 3 gives 200003. The order index alone would
    // not do: it is 0 for the first order of every invoice, and two invoices of one order each
    // would show no change between them. Keys stay distinct while an invoice has fewer than 100000
    // orders.
    auto& orderGroep = r.addGroupHeader(QStringLiteral("OrderGroep"), 6, [](const FieldReader& f) {
        return f(QStringLiteral("Factuur")).toInt() * 100000 + f(QStringLiteral("Order")).toInt();
    });
    orderGroep.addLabel(QStringLiteral("PakbonLabel"), 0, 1,
                        QStringLiteral("Geleverd volgens pakbonnummer:"));
    orderGroep.addExpression(QStringLiteral("PakbonNummerDBText"), 55, 1, 25,
                             [&] { return kop("PakbonNummer"); });
    orderGroep.addLabel(QStringLiteral("DatumLabel"), 85, 1, QStringLiteral("Datum :"));
    orderGroep.addExpression(QStringLiteral("AfleverdatumDBText"), 100, 1, 25, [&] {
        return datum(order().kop.datum(QStringLiteral("Afleverdatum")));
    });
    // An order without a packing-slip number gets no heading; its lines then follow directly.
    orderGroep.beforePrint = [&](Band&, bool& print) {
        print = !order().kop.leeg(QStringLiteral("PakbonNummer"));
    };

    // ---- article lines and "T" text lines; "P" lines do not print
    auto& detail = r.addDetail(QStringLiteral("DetailBand1"), 4.5);
    auto veld = [&](const char* naam) {
        const KlantRegel* l = regel();
        return l ? l->rij.tekst(QString::fromLatin1(naam)) : QString();
    };
    detail.addExpression(QStringLiteral("ArtikelNummerDBText"), 0, 0, 16,
                         [&] { return veld("ArtikelNummer"); });
    detail
        .addExpression(QStringLiteral("AantalDBText"), 16, 0, 16,
                       [&] {
                           return rix::sys::formatFloat(
                               QStringLiteral("0.##"),
                               regel()->rij.getal(QStringLiteral("Aantal")));
                       })
        .setAlignment(Qt::AlignRight);
    detail.addExpression(QStringLiteral("EenheidDBText"), 36, 0, 13,
                         [&] { return regel()->aanvArt.tekst(QStringLiteral("Eenheid")); });
    detail.addExpression(QStringLiteral("ArtikelOmschrijvingDBText"), 50, 0, 72,
                         [&] { return veld("ArtikelOmschrijving"); });
    detail
        .addExpression(QStringLiteral("ValutaPrijsDBText"), 122, 0, 22,
                       [&] {
                           return rix::sys::formatMoney(
                               regelMasker, regel()->rij.bedrag(QStringLiteral("ValutaPrijs")));
                       })
        .setAlignment(Qt::AlignRight);
    detail
        .addExpression(QStringLiteral("KortingsPercentageDBText"), 144, 0, 12,
                       [&] {
                           // The test is on the formatted text, so a discount that rounds to 0,0
                           // is left blank too, not just an exact zero.
                           const QString t = rix::sys::formatFloat(
                               QStringLiteral("##0.0"),
                               regel()->rij.getal(QStringLiteral("KortingsPercentage")));
                           return t == QLatin1String("0,0") ? QString() : t;
                       })
        .setAlignment(Qt::AlignRight);
    detail
        .addExpression(
            QStringLiteral("BedragDBText"), 160, 0, 30,
            [&] { return rix::sys::formatMoney(regelMasker, bedrag().value_or(Money())); })
        .setAlignment(Qt::AlignRight);
    // A text line prints on the line band itself, its article fields hidden: a child band
    // would only follow a line band that printed.
    QList<Element*> artikelVelden;
    for (const auto& e : detail.elements())
        artikelVelden << e.get();
    Element& tekst = detail.addExpression(QStringLiteral("TekstDBText"), 0, 0, 190,
                                          [&] { return veld("Tekst"); });
    // Decides per record what the band shows: an empty code gives the article columns, "T" the
    // text across the full width, and other codes nothing. The "-" of an order without lines also
    // falls in the last group, which matters because several columns use regel() without testing
    // for null.
    detail.beforePrint = [&](Band&, bool& print) {
        const bool artikel = soort().isEmpty();
        const bool tekstRegel = soort() == QLatin1String("T");
        print = artikel || tekstRegel;
        for (Element* e : artikelVelden)
            e->visible = artikel;
        tekst.visible = tekstRegel;
        // Only article lines count towards the carried sum. It grows here, in the band's own hook,
        // so it holds the lines handled so far when the footer reads it.
        if (artikel)
            transport += bedrag().value_or(Money());
    };

    // The band has no elements; when the invoice's flag is set it only adds blank space after the
    // last line.
    auto& debiteurVoet = r.addGroupFooter(debiteurGroep, QStringLiteral("DebiteurVoet"), 4);
    debiteurVoet.beforePrint = [&](Band&, bool& print) { print = factuur().nziOpFactuur; };

    // ---- page footer: carried on, or the invoice's totals
    auto& voet = r.addPageFooter(QStringLiteral("PageFooterBand1"), 62);
    voet.addLine(QStringLiteral("VoetLijn"), 0, 0, 190);
    // Two sets share the same space in the footer: the first for a page that is followed by
    // another of the same invoice, the second for the invoice's last page. The hook at the end of
    // the footer switches between them.
    QList<Element*> verder, laatste;
    verder << &voet.addExpression(QStringLiteral("TransporterenLabel"), 50, 2, 80, [&] {
        return QStringLiteral("Transporteren naar blad %1").arg(r.groupPageNumber() + 1);
    });
    verder << &voet.addExpression(QStringLiteral("TransportBedrag"), 150, 2, 40,
                                  [&] { return rix::sys::formatMoney(transportMasker, transport); })
                   .setAlignment(Qt::AlignRight);
    // Registers the label in the last-page set as well, so a label made through this helper is
    // hidden on pages that carry on.
    auto label = [&](const char* naam, double links, double top, const char* t) -> Element& {
        Element& e = voet.addLabel(QString::fromLatin1(naam), links, top, QString::fromUtf8(t));
        laatste << &e;
        return e;
    };
    // Amounts are right-aligned and join the last-page set. The text function is taken by value,
    // because it is called long after this helper has returned.
    auto som = [&](const char* naam, double links, double top, double breedte,
                   std::function<QString()> t) -> Element& {
        Element& e = voet.addExpression(QString::fromLatin1(naam), links, top, breedte, t);
        e.setAlignment(Qt::AlignRight);
        laatste << &e;
        return e;
    };
    auto geld = [](Money m) { return rix::sys::formatMoney(totaalMasker, m); };
    // A debtor who is not liable for VAT sees a rate of 0, whatever the company's rate is.
    auto percentage = [&](double p) {
        return rix::sys::formatFloat(totaalMasker, factuur().btwPlichtig ? p : 0.0);
    };
    label("GoederenLabel", 25, 2, "Goederen").setBold();
    label("BtwPercLabel", 55, 2, "BTW %").setBold();
    label("BtwLabel", 85, 2, "BTW").setBold();
    label("TariefHoogLabel", 0, 7, "Tarief hoog");
    label("TariefHoogDubbelepunt", 20, 7, ":");
    som("BasisHoogDBText", 22, 7, 25, [&] { return geld(factuur().basisHoog); });
    som("BtwHoogPercDBText", 50, 7, 20, [&] { return percentage(in.bedrijf.tariefHoog); });
    som("BtwHoogDBText", 75, 7, 25, [&] { return geld(factuur().btwHoog); });
    // The low rate is in the total, so it is shown too.
    label("TariefLaagLabel", 0, 12, "Tarief laag");
    label("TariefLaagDubbelepunt", 20, 12, ":");
    som("BasisLaagDBText", 22, 12, 25, [&] { return geld(factuur().basisLaag); });
    som("BtwLaagPercDBText", 50, 12, 20, [&] { return percentage(in.bedrijf.tariefLaag); });
    som("BtwLaagDBText", 75, 12, 25, [&] { return geld(factuur().btwLaag); });
    // Builds a label, a colon and an amount under names derived from one base name. It returns the
    // amount, so setBold() on the result makes only the amount bold. The inner lambda copies geld
    // and m, since m is a parameter that no longer exists when the text is asked for.
    auto totaalRegel = [&](const char* naam, double top, const char* t,
                           std::function<Money()> m) -> Element& {
        label(naam, 115, top, t);
        label((QByteArray(naam) + "Dubbelepunt").constData(), 152, top, ":");
        return som((QByteArray(naam) + "Bedrag").constData(), 155, top, 35,
                   [geld, m] { return geld(m()); });
    };
    totaalRegel("TotaalGoederenLabel", 2, "Totaal Goederen", [&] { return factuur().goederen; });
    totaalRegel("KredietbeperkingLabel", 7, "Kredietbeperking 2%",
                [&] { return factuur().kredietbeperking; });
    totaalRegel("TotaalBtwLabel", 12, "Totaal BTW ", [&] { return factuur().btwTotaal(); });
    totaalRegel("TotaalLabel", 18, "Totaal", [&] { return factuur().totaal; }).setBold();
    label("BetalingLabel", 0, 24, "Betaling  :  Binnen 14 dagen netto").setBold();
    // Kept out of the last-page set because it depends on the invoice's own flag too.
    Element& incasso = voet.addLabel(
        QStringLiteral("IncassoLabel"), 0, 30,
        QStringLiteral("Het totaalbedrag zal automatisch van uw rekening worden afgeschreven."));
    // This text and the closing company text are in neither set, so they stand on each page of the
    // invoice.
    voet.addLabel(QStringLiteral("KredietbeperkingTekst"), 0, 40,
                  QStringLiteral("Bij betaling binnen de betalingstermijn mag de kredietbeperking "
                                 "in mindering worden gebracht"));
    voet.addExpression(QStringLiteral("FaktuurTekst2Label"), 0, 46, 190,
                       [&] { return in.bedrijf.faktuurTekst2; });
    // Runs per page, because the same elements are reused: what was hidden on a page that carried
    // on has to come back on the last one. An invoice of three pages shows the carry line on pages
    // 1 and 2 and the totals on page 3.
    voet.beforePrint = [&](Band&, bool&) {
        const bool verderOp = r.groupContinues();
        for (Element* e : verder)
            e->visible = verderOp;
        for (Element* e : laatste)
            e->visible = !verderOp;
        incasso.visible = !verderOp && factuur().incassoTekst;
    };
    // The lambdas refer to locals of this function and r.data points at the local record source,
    // so the pages must be generated before it returns.
    return r.generate();
}

} // namespace rix::clients::stock
