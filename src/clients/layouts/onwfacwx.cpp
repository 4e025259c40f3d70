/*
 * Lays out invoices with a transfer form at the foot of the last page. Each line's amount and
 * texts are first worked out into regels, while bron gets rows that point to an invoice and to an
 * entry in that list. The bands then read the current row through afdruk() and regel() when
 * generate() runs. The carried amount is built up from the lines in transport, whereas the totals
 * and the form take their figures from the computed WexholtFactuur.
 */
#include "clients/layouts/onwfacwx.h"

#include "platform/report/report.h"
#include "platform/sys/formats.h"

#include <QHash>
#include <bit>

namespace rix::clients::layouts
{

using namespace rix::report;
using rix::sys::Money;

namespace
{

// Right edge of the amount column.
constexpr double rechts = 148.7;
constexpr double bedragBreedte = 40;
// 148.7 - 40 = 108.7. Used with bedragBreedte and right alignment, it makes the carried amounts,
// line amounts and totals end at the same edge.
constexpr double bedragLinks = rechts - bedragBreedte;

QString geld(Money m)
{
    return m.toString(2);
}

// Spaces and case do not matter: " t" is a text line. Any other value, also an empty one, is an
// article line.
bool isTekstregel(const WexholtRegel& r)
{
    return r.isTekst.trimmed().toUpper() == QLatin1String("T");
}

// A line as it prints: an article line's amount and texts, or a text line ("T").
struct Regelafdruk {
    // Points into the caller's list and owns nothing; that list must stay unchanged until the
    // report has been generated.
    const WexholtRegel* regel = nullptr;
    bool tekst = false;
    Money bedrag;
    // Both stay empty for a text line, and bedrag keeps its default.
    QString aantal, bedragTekst;
};

} // namespace

// Relies on geld() writing a decimal comma. For "1234,56" the comma is at 4, so left(4) gives
// "1234" and mid(5, 2) gives "56". A minus sign stays with the whole units.
QPair<QString, QString> wexholtGiroBedrag(Money totaal)
{
    const QString t = geld(totaal);
    const qsizetype komma = t.indexOf(u',');
    return {t.left(komma), t.mid(komma + 1, 2)};
}

PageDocument TWexholtFaktuurQuickReport(const QList<WexholtAfdruk>& facturen)
{
    // One row per line; an invoice without lines still has its page (line -1). What a line
    // prints is worked out once here, not again by every field and band that shows it.
    MemoryDataSource bron({QStringLiteral("Factuur"), QStringLiteral("Regel")});
    // One list for all invoices together, so a line's index goes on counting from one invoice to
    // the next.
    QList<Regelafdruk> regels;
    QHash<quint64, QString> aantallen; // by the quantity's bits: -0 and 0 stay apart
    for (int i = 0; i < facturen.size(); ++i) {
        bron.append({i, -1});
        for (const WexholtRegel& l : facturen[i].order.regels) {
            // The size before the append below is the index this line will get, so the row has to
            // be added first. Invoices with two lines and one give (0,-1), (0,0), (0,1), (1,-1),
            // (1,2).
            bron.append({i, int(regels.size())});
            Regelafdruk a{&l, isTekstregel(l), {}, {}, {}};
            if (!a.tekst) {
                a.bedrag = VerwerkFacturen::regelBedrag(l);
                a.bedragTekst = geld(a.bedrag);
                const auto bits = std::bit_cast<quint64>(l.aantal);
                auto it = aantallen.constFind(bits);
                // Each distinct quantity is formatted once; later lines with the same quantity
                // reuse the text. insert() returns the new entry, so the iterator is usable in
                // both cases.
                if (it == aantallen.cend())
                    it = aantallen.insert(bits,
                                          rix::sys::formatFloat(QStringLiteral("0.##"), l.aantal));
                a.aantal = *it;
            }
            regels << std::move(a);
        }
    }

    Report r(QStringLiteral("Faktuur"));
    r.page = PageSetup::a4();
    r.page.setMargins(0);
    r.data = &bron;
    r.firstPageHeader = true;
    r.lastPageFooter = true;
    r.font.family = QStringLiteral("Courier New");
    r.font.pointSize = 11;

    // The clamp keeps the index inside the list, but needs at least one invoice; the test before
    // generate() sees to that.
    auto afdruk = [&]() -> const WexholtAfdruk& {
        return facturen[qBound(0, r.value(QStringLiteral("Factuur")).toInt(),
                               int(facturen.size()) - 1)];
    };
    // Null for the -1 row, which has no line; the detail band uses this to skip the row.
    auto regel = [&]() -> const Regelafdruk* {
        const int k = r.value(QStringLiteral("Regel")).toInt();
        return k >= 0 && k < regels.size() ? &regels[k] : nullptr;
    };
    // Used by the page header and the transfer form, so an invoice without a number is blank in
    // both places.
    auto nummer = [&] {
        const qint64 n = afdruk().factuur.factuurNummer;
        return n ? QString::number(n) : QString();
    };
    auto pcWp = [&] {
        const WexholtOrder& o = afdruk().order;
        // The trim removes the joining space when postcode or place is missing.
        return (o.postkode + u' ' + o.plaats).trimmed();
    };
    // Running sum of the current invoice's article lines: reset by the group header, raised by the
    // detail band, read at the head and foot of the pages.
    Money transport;

    // ---- page header
    auto& kop = r.addPageHeader(QStringLiteral("PageHeaderQRBand"), 116.4);
    kop.addExpression(QStringLiteral("DebiteurNaam"), 109.0, 55.3, 90,
                      [&] { return afdruk().order.naam; });
    kop.addExpression(QStringLiteral("DebiteurAdres"), 109.0, 60.9, 90,
                      [&] { return afdruk().order.adres; });
    kop.addExpression(QStringLiteral("PcWp"), 109.0, 66.4, 90, pcWp);
    kop.addExpression(QStringLiteral("QRDBText25"), 108.7, 71.7, 90,
                      [&] { return QStringLiteral("Btwnr. ") + afdruk().order.btwNummer; })
        .setFontSize(10);
    kop.addLabel(QStringLiteral("VermeldenLabel"), 31.8, 84.7,
                 QStringLiteral("Bij betaling s.v.p. vermelden"));
    kop.addLabel(QStringLiteral("DebiteurnrLabel"), 31.8, 91.0, QStringLiteral("Debiteurnr."));
    kop.addExpression(QStringLiteral("DebiteurNummer"), 31.8, 97.4, 30,
                      [&] { return QString::number(afdruk().order.debnr); });
    kop.addLabel(QStringLiteral("FaktuurnrLabel"), 67.7, 91.0, QStringLiteral("Faktuurnr."));
    kop.addExpression(QStringLiteral("FactuurNummer"), 67.7, 97.4, 30, nummer);
    kop.addLabel(QStringLiteral("FaktuurdatumLabel"), 104.2, 91.0, QStringLiteral("Faktuurdatum"));
    // A run prints one date on most of its pages.
    QDate vorigeDatum;
    QString datumTekst;
    kop.addExpression(QStringLiteral("FactuurDatum"), 104.2, 97.4, 30, [&] {
        const QDate datum = afdruk().datum;
        // The isNull() test covers a first date that is itself invalid: it equals the default
        // vorigeDatum, and without the test its text would not be formed.
        if (datum != vorigeDatum || datumTekst.isNull()) {
            vorigeDatum = datum;
            datumTekst = rix::sys::dateToStr(datum);
        }
        return datumTekst;
    });
    kop.addLabel(QStringLiteral("ArtnrLabel"), 16.1, 109.3, QStringLiteral("Art.nr."));
    kop.addLabel(QStringLiteral("AantalLabel"), 34.9, 109.3, QStringLiteral("Aantal"));
    kop.addLabel(QStringLiteral("OmschrijvingLabel"), 60.9, 109.3, QStringLiteral("Omschrijving"));
    kop.addLabel(QStringLiteral("BedragLabel"), 135.7, 109.3, QStringLiteral("Bedrag"));
    kop.addLine(QStringLiteral("KopLijn"), 10.6, 114.0, 159.5);

    // ---- one invoice from a new page
    auto& groep = r.addGroupHeader(QStringLiteral("QRGroupFak"), 0, QStringLiteral("Factuur"));
    // The group band has height 0 and is there for its effects: a new page for each invoice and a
    // transport that starts at zero.
    groep.forceNewPage = true;
    groep.beforePrint = [&](Band&, bool&) { transport = Money(); };

    // A child of the page header, declared after the group because its beforePrint asks for the
    // page number within groep. It prints from an invoice's second page on.
    auto& carry = kop.addChild(QStringLiteral("ChildBand1"), 5.3);
    carry.addLabel(QStringLiteral("TransportLabel"), 101.6, 0, QStringLiteral("Transport"));
    carry
        .addExpression(QStringLiteral("TransportBedrag"), bedragLinks, 0, bedragBreedte,
                       [&] { return geld(transport); })
        .setAlignment(Qt::AlignRight);
    carry.beforePrint = [&](Band&, bool& print) { print = r.groupPageNumber(&groep) > 1; };

    // ---- lines: an article line, or a line's text ("T")
    auto& detail = r.addDetail(QStringLiteral("QRSubDetail"), 4.8);
    // Gives a blank for a text line and for a row without a line, so the field functions passed in
    // can count on an article line. f is copied because it must outlast this call.
    auto artikel = [&](auto f) {
        return [&, f]() -> QVariant {
            const Regelafdruk* a = regel();
            return a && !a->tekst ? f(*a) : QVariant(QString());
        };
    };
    detail
        .addExpression(QStringLiteral("ArtikelNummer"), 13.0, 0, 18.5,
                       artikel([](const Regelafdruk& a) { return a.regel->artikelNummer; }))
        .setAlignment(Qt::AlignRight);
    detail.addExpression(QStringLiteral("Aantal"), 34.9, 0, 25,
                         artikel([](const Regelafdruk& a) { return a.aantal; }));
    detail.addExpression(QStringLiteral("ArtikelOmschrijving"), 60.9, 0, 45,
                         artikel([](const Regelafdruk& a) { return a.regel->omschrijving; }));
    detail
        .addExpression(QStringLiteral("QRDBText10"), bedragLinks, 0, bedragBreedte,
                       artikel([](const Regelafdruk& a) { return a.bedragTekst; }))
        .setAlignment(Qt::AlignRight);
    // Starts at the same left edge as the article description but is wider; the two share the
    // place, as one of them is blank on each line.
    detail.addExpression(QStringLiteral("Tekst"), 60.9, 0, 90, [&]() -> QVariant {
        const Regelafdruk* a = regel();
        return a && a->tekst ? a->regel->tekst : QString();
    });
    detail.beforePrint = [&](Band&, bool& print) {
        const Regelafdruk* a = regel();
        print = a != nullptr;
        // Text lines have no amount to carry. The -1 row ends up with print false and adds nothing
        // either.
        if (a && !a->tekst)
            transport += a->bedrag;
    };

    // ---- totals of the invoice, from the computed run
    auto& totaal = r.addGroupFooter(groep, QStringLiteral("GroupFooterQRBand"), 46.8);
    // Adds a label named naam + "Label" and an amount named naam; the bold settings further on
    // find them by those names. With blancoBijNul a zero amount is left blank while its label
    // still prints.
    auto bedragRegel = [&](const QString& naam, const QString& tekst, double top, auto bedrag,
                           bool blancoBijNul) {
        totaal.addLabel(naam + QStringLiteral("Label"), 60.9, top, tekst);
        totaal
            .addExpression(naam, bedragLinks, top, bedragBreedte,
                           [&, bedrag, blancoBijNul]() -> QVariant {
                               const Money m = bedrag(afdruk().factuur);
                               return blancoBijNul && m.isZero() ? QString() : geld(m);
                           })
            .setAlignment(Qt::AlignRight);
    };
    // The three bases together, for example 100.00 + 50.00 + 10.00 = 160.00. This row and the
    // grand total print a zero as an amount; the two VAT rows leave it blank.
    bedragRegel(
        QStringLiteral("ExclBtw"), QStringLiteral("Totaal exclusief BTW"), 4.5,
        [](const WexholtFactuur& f) { return f.basisH + f.basisL + f.basisN; }, false);
    bedragRegel(
        QStringLiteral("BtwHbedr"), QStringLiteral("BTW hoog"), 19.3,
        [](const WexholtFactuur& f) { return f.btwHoog; }, true);
    bedragRegel(
        QStringLiteral("BtwLbedr"), QStringLiteral("BTW laag"), 25.7,
        [](const WexholtFactuur& f) { return f.btwLaag; }, true);
    bedragRegel(
        QStringLiteral("Totaal"), QStringLiteral("TOTAAL"), 35.2,
        [](const WexholtFactuur& f) { return f.inclBtw; }, false);
    // Looks the elements up by name, so this must come after the bedragRegel calls that create
    // them.
    totaal.element(QStringLiteral("TotaalLabel"))->setBold().setFontSize(10);
    totaal.element(QStringLiteral("Totaal"))->setBold();
    totaal.addLine(QStringLiteral("Lijn1"), 127.0, 2.1, 25.1);
    totaal.addLine(QStringLiteral("Lijn2"), 127.0, 31.0, 25.1);
    totaal.addDoubleLine(QStringLiteral("Lijn3"), 127.0, 40.7, 25.1, 1.1);

    // ---- foot: "Transporteren" on every page but the invoice's last, there the transfer form
    auto& voet = r.addPageFooter(QStringLiteral("PagefooterQRBand"), 5.0);
    voet.addLabel(QStringLiteral("TransporterenLabel"), 101.6, 0, QStringLiteral("Transporteren"))
        .setFontSize(10);
    voet.addExpression(QStringLiteral("TransporterenBedrag"), bedragLinks, 0, bedragBreedte,
                       [&] { return geld(transport); })
        .setAlignment(Qt::AlignRight)
        .setFontSize(10);
    // Foot line and form have separate conditions: the carried amount appears while the invoice
    // goes on, the form on the last page of the group.
    voet.beforePrint = [&](Band&, bool& print) { print = r.groupContinues(&groep); };

    auto& giro = voet.addChild(QStringLiteral("ChildBand2"), 90.5);
    // Every text on the form gets the same width and bold type. f is copied into the expression,
    // since the parameter does not survive this call.
    auto tekst = [&](const QString& naam, double left, double top, std::function<QString()> f) {
        giro.addExpression(naam, left, top, 60, [f] { return f(); }).setBold();
    };
    auto deb = [&] { return QString::number(afdruk().order.debnr); };
    // Split once per form; the form shows each part twice.
    QPair<QString, QString> giroBedrag;
    auto eenheden = [&] { return giroBedrag.first; };
    auto centen = [&] { return giroBedrag.second; };
    tekst(QStringLiteral("GiroDebiteurLabel"), 120.9, 1.3,
          [&] { return QStringLiteral("Debiteurennr.: ") + deb(); });
    tekst(QStringLiteral("GiroFaktuurLabel"), 120.9, 6.1,
          [&] { return QStringLiteral("Faktuurnr.   : ") + nummer(); });
    tekst(QStringLiteral("GiroDebiteur"), 13.8, 6.6, deb);
    tekst(QStringLiteral("GiroFaktuur"), 13.8, 11.9, nummer);
    tekst(QStringLiteral("GiroEenheden1"), 60.3, 11.4, eenheden);
    tekst(QStringLiteral("GiroCenten1"), 86.0, 11.4, centen);
    tekst(QStringLiteral("GiroEenheden2"), 13.8, 24.9, eenheden);
    tekst(QStringLiteral("GiroCenten2"), 30.4, 24.9, centen);
    tekst(QStringLiteral("GiroNaam"), 66.7, 37.6, [&] { return afdruk().order.naam; });
    tekst(QStringLiteral("GiroAdres"), 66.7, 43.9, [&] { return afdruk().order.adres; });
    tekst(QStringLiteral("GiroPcWp"), 66.7, 50.3, pcWp);
    giro.beforePrint = [&](Band&, bool& print) {
        print = r.isLastPageOfGroup(&groep);
        // Set before the form's fields are read, and again for each form, so units and cents
        // belong to the invoice now printing. An amount of 1234.56 fills "1234" and "56" in two
        // places each.
        if (print)
            giroBedrag = wexholtGiroBedrag(afdruk().factuur.inclBtw);
    };

    // Must precede generate(): with no invoices the upper bound in afdruk() would be -1 and there
    // would be no element to return.
    if (facturen.isEmpty())
        return {};
    return r.generate();
}

} // namespace rix::clients::layouts
