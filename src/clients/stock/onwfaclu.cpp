/*
 * Prints invoices with positions that partly come from ini files, apparently to suit a fixed page
 * layout, and returns the pages. LeesLurvaneLayout reads margins, window positions, font and
 * closing line; lurvaneFactuurDocument combines them with the planned invoices. Each invoice is
 * flattened into index records, and lambdas look up the invoice and line of the current one. A
 * transport sum runs through the lines of an invoice: the footer prints it when a page carries on,
 * and the column header repeats it on the next page. Totals are taken from the invoice's stored
 * fields.
 */
#include "clients/stock/onwfaclu.h"

#include "clients/stock/afdfaclu_regels.h"
#include "data/globals.h"
#include "platform/report/report.h"
#include "platform/sys/formats.h"
#include "platform/sys/ini.h"
#include "platform/sys/money.h"
#include "platform/sys/paths.h"

#include <cmath>

namespace rix::clients::stock
{

using namespace rix::report;
using rix::sys::Money;

namespace
{

const QString bedragMasker = QStringLiteral("##,###,##0.00");

Money geld(const QVariant& v)
{
    return rix::sys::moneyFromVariant(v);
}

// Blank where the amount reads 0,00.
QString bedrag(Money m)
{
    // The comparison is on the text, so an amount that rounds to zero is blank as well, with
    // either decimal sign.
    const QString t = rix::sys::formatMoney(bedragMasker, m);
    return t == QLatin1String("0,00") || t == QLatin1String("0.00") ? QString() : t;
}

} // namespace

// Turns a setting in centimetres into pixels, at 39 per centimetre after taking one off and adding
// extra. "4,5" gives 3.5 * 39 = 136.5, which rounds to 136; "5" with extra 3 gives 7 * 39 = 273.
// An empty setting takes the default text.
int LurvaneLayout::pixels(const QString& cm, const QString& standaard, int extra)
{
    QString t = cm.trimmed();
    if (t.isEmpty())
        t = standaard;
    // Text that is not a number falls back to the default. The default is parsed on each call,
    // even when the setting is good, so it always has to be a readable number.
    const double waarde = rix::sys::tryStrToFloat(t).value_or(rix::sys::strToFloat(standaard));
    return int(std::nearbyint((waarde - 1 + extra) * 39)); // the default mode: halves to even
}

double LurvaneLayout::mm(int pixels)
{
    // Counts 96 pixels to the inch of 25.4 mm, so 136 pixels come to about 36 mm. The
    // multiplication by 25.4 comes first and keeps the division out of whole numbers.
    return pixels * 25.4 / 96;
}

LurvaneLayout LeesLurvaneLayout()
{
    LurvaneLayout l;
    const rix::sys::IniFile ini(rix::sys::Paths::iniFile(QStringLiteral("Rix.ini")));
    const QString sectie = QStringLiteral("Layout");
    const QString letter = ini.readString(sectie, QStringLiteral("LetterType")).trimmed();
    // A missing or blank font name leaves the default of the structure in place.
    if (!letter.isEmpty())
        l.letterType = letter;
    l.bovenmarge = LurvaneLayout::pixels(ini.readString(sectie, QStringLiteral("Bovenmarge")),
                                         QStringLiteral("4,5"));
    // The only setting with an extra: three centimetres are added, so the default of 5 makes a
    // footer of 273 pixels, about 72 mm.
    l.ondermarge = LurvaneLayout::pixels(ini.readString(sectie, QStringLiteral("Ondermarge")),
                                         QStringLiteral("5"), 3);
    l.vensterLinks = LurvaneLayout::pixels(ini.readString(sectie, QStringLiteral("VensterLinks")),
                                           QStringLiteral("2"));
    l.faktuurhoofdLinks = LurvaneLayout::pixels(
        ini.readString(sectie, QStringLiteral("FaktuurhoofdLinks")), QStringLiteral("13"));
    // The closing line comes from a second ini file, in a section per company: number 3 reads from
    // "Bedr3". BedrijfsNummer is a global, so it has to be right before this function is called.
    const rix::sys::IniFile rix5(rix::sys::Paths::iniFile(QStringLiteral("Rix5.ini")));
    l.slotregel =
        rix5.readString(QStringLiteral("Bedr%1").arg(BedrijfsNummer), QStringLiteral("Slotregel"));
    return l;
}

PageDocument lurvaneFactuurDocument(const LurvanePlan& plan, const LurvaneLayout& layout)
{
    const QList<LurvaneFactuur>& facturen = plan.facturen;
    MemoryDataSource bron({QStringLiteral("Factuur"), QStringLiteral("Regel")});
    for (qsizetype i = 0; i < facturen.size(); ++i) {
        // An invoice without lines gets one record with line index -1, so its page with address
        // and totals still comes out.
        if (facturen[i].regels.isEmpty())
            bron.append({int(i), -1});
        for (qsizetype j = 0; j < facturen[i].regels.size(); ++j)
            bron.append({int(i), int(j)});
    }

    Report r(QStringLiteral("TLurvaneFaktuurQuickReport"));
    r.page = PageSetup::a4();
    r.page.setMargins(10);
    r.data = &bron;
    r.font.family = layout.letterType;

    auto factuur = [&]() -> const LurvaneFactuur& {
        return facturen[qBound(0, r.value(QStringLiteral("Factuur")).toInt(),
                               int(facturen.size()) - 1)];
    };
    auto kop = [&](const char* veld) { return factuur().kop.value(QString::fromLatin1(veld)); };
    // Null for the -1 record; veld() then gives an empty variant, which reads as an empty text or
    // zero.
    auto regel = [&]() -> const LurvaneRegel* {
        const int j = r.value(QStringLiteral("Regel")).toInt();
        const LurvaneFactuur& f = factuur();
        return j >= 0 && j < f.regels.size() ? &f.regels[j] : nullptr;
    };
    // Spaces and case do not matter, so "t " counts as a text line too. Any other code prints as
    // an article line.
    auto isTekst = [&] {
        const LurvaneRegel* l = regel();
        return l &&
               l->value(LurvaneRegel::IsTekst).toString().trimmed().toUpper() == QLatin1String("T");
    };
    auto veld = [&](const char* naam) {
        const LurvaneRegel* l = regel();
        return l ? l->value(QString::fromLatin1(naam)) : QVariant();
    };

    // An empty band that only pushes the rest down by the top margin from the settings.
    r.addPageHeader(QStringLiteral("PageHeaderBand1"), LurvaneLayout::mm(layout.bovenmarge));

    auto& groep = r.addGroupHeader(QStringLiteral("NummerGroep"), 0, QStringLiteral("Factuur"));
    groep.forceNewPage = true;
    Money transport;
    // Starts each invoice's carried sum at zero, so nothing of the previous invoice reaches its
    // carry lines.
    groep.beforePrint = [&](Band&, bool&) { transport = Money(); };

    // ---- the address window or "Vervolg - Faktuur", and the invoice's reference line
    const double venster = LurvaneLayout::mm(layout.vensterLinks);
    const double hoofd = LurvaneLayout::mm(layout.faktuurhoofdLinks);
    auto& kolom = r.addColumnHeader(QStringLiteral("ColumnHeaderBand1"), 22);
    // Tells an invoice's first page from its later ones by the page number within the group, not
    // within the whole run.
    auto eerste = [&] { return r.groupPageNumber(&groep) <= 1; };
    // Places an address line in the window on the first page and leaves it blank afterwards, where
    // the continuation title takes the top position. The copying capture is needed: tekst is a
    // parameter and is gone by the time the report asks for the text.
    auto adres = [&](const char* naam, double top, std::function<QString()> tekst) {
        kolom.addExpression(QString::fromLatin1(naam), venster, top, 90,
                            [=] { return eerste() ? tekst() : QString(); });
    };
    adres("DebiteurNaamDBText", 0.3, [&] { return kop("DebiteurNaam").toString(); });
    adres("DebiteurAdresDBText", 5.6, [&] { return kop("DebiteurAdres").toString(); });
    adres("PcWpDBText", 10.6, [&] {
        return (kop("DebiteurPostKode").toString() + u' ' + kop("DebiteurPlaats").toString())
            .trimmed();
    });
    adres("DebiteurLandOmschDBText", 16.1, [&] { return kop("DebiteurLandOmsch").toString(); });
    kolom.addExpression(QStringLiteral("VervolgLabel"), venster, 0.3, 60,
                        [&] { return eerste() ? QString() : QStringLiteral("Vervolg - Faktuur"); });
    kolom.addExpression(QStringLiteral("DebiteurNummerDBText"), hoofd, 16.1, 17,
                        [&] { return kop("DebiteurNummer").toString(); });
    // The box starts 15 mm further left and is 15 mm wider, so its right edge stays at hoofd +
    // mm(69) + 17 and a long number grows to the left.
    kolom
        .addExpression(QStringLiteral("FactuurNummerDBText"), hoofd + LurvaneLayout::mm(69) - 15,
                       16.1, 17 + 15,
                       [&] {
                           return factuur().factuurNummer ? QString::number(factuur().factuurNummer)
                                                          : QString();
                       })
        .setAlignment(Qt::AlignRight);
    kolom.addExpression(QStringLiteral("DatumDBText"), hoofd + LurvaneLayout::mm(176), 16.1, 25,
                        [&] { return rix::sys::dateToStr(factuur().datum); });

    // Carries the sum of the earlier pages to the top of a continuation page. It reads the same
    // variable as the footer, so if page 1 closes at 350,00, page 2 opens with 350,00 as long as
    // no line is added in between.
    auto& transportBand = kolom.addChild(QStringLiteral("TransportBand"), 5);
    transportBand.addLabel(QStringLiteral("TransportLabel"), 88.6, 0, QStringLiteral("Transport"))
        .setBold();
    transportBand
        .addExpression(QStringLiteral("TransportBedrag"), 122.5, 0, 64.6,
                       [&] { return rix::sys::formatMoney(bedragMasker, transport); })
        .setBold()
        .setAlignment(Qt::AlignRight);
    transportBand.beforePrint = [&](Band&, bool& print) { print = !eerste(); };

    // ---- lines
    auto& detail = r.addDetail(QStringLiteral("DetailBand1"), 4.5);
    detail.addExpression(QStringLiteral("BondatumDBText"), 7.1, 0, 14.8, [&] {
        const QDate d = veld("Bondatum").toDate();
        return d.isValid() ? rix::sys::dateToStr(d) : QString();
    });
    detail
        .addExpression(QStringLiteral("BonnrDBText"), 32.0, 0, 9.0,
                       [&] { return veld("Bonnr").toString(); })
        .setAlignment(Qt::AlignRight);
    detail
        .addExpression(QStringLiteral("ArtikelNummerDBText"), 44.2, 0, 13.2,
                       [&] { return veld("ArtikelNummer").toString(); })
        .setAlignment(Qt::AlignRight);
    detail
        .addExpression(QStringLiteral("AantalDBText"), 60.3, 0, 16.1,
                       [&] {
                           // A quantity that rounds to 0,00 is left blank.
                           const QString t = rix::sys::formatFloat(QStringLiteral("0.00"),
                                                                   veld("Aantal").toDouble());
                           return t == QLatin1String("0,00") ? QString() : t;
                       })
        .setAlignment(Qt::AlignRight);
    detail.addExpression(QStringLiteral("EenheidDBText"), 78.1, 0, 9.0,
                         [&] { return veld("Eenheid").toString(); });
    detail.addExpression(QStringLiteral("ArtikelOmschrijvingDBText"), 88.6, 0, 60,
                         [&] { return veld("ArtikelOmschrijving").toString(); });
    detail
        .addExpression(QStringLiteral("ValutaPrijsDBText"), 150.0, 0, 15.3,
                       [&] { return bedrag(geld(veld("ValutaPrijs"))); })
        .setAlignment(Qt::AlignRight);
    detail
        .addExpression(QStringLiteral("TotaalbedragregelDBText"), 168.8, 0, 18.3,
                       [&] { return bedrag(geld(veld("Totaalbedragregel"))); })
        .setAlignment(Qt::AlignRight);
    // A text line prints its text in the line's place: a child band would go with the
    // suppressed article line.
    QList<Element*> artikelVelden;
    for (const auto& e : detail.elements())
        artikelVelden << e.get();
    Element& tekst = detail.addExpression(QStringLiteral("TekstDBText"), 88.6, 0, 98,
                                          [&] { return veld("Tekst").toString(); });
    detail.beforePrint = [&](Band&, bool& print) {
        // The record of an invoice without lines prints no line and adds nothing to the sum.
        if (!regel()) {
            print = false;
            return;
        }
        const bool t = isTekst();
        for (Element* e : artikelVelden)
            e->visible = !t;
        tekst.visible = t;
        // Text lines stay out of the sum. It is the stored line total that is added, the same
        // field as in the last column, so the carried amount agrees with the lines above it.
        if (!t)
            transport += geld(veld("Totaalbedragregel"));
    };

    r.addGroupFooter(groep, QStringLiteral("GroupFooterBand1"), 0);

    // ---- page footer: carried on, or the totals and the closing line
    auto& voet =
        r.addPageFooter(QStringLiteral("PageFooterBand1"), LurvaneLayout::mm(layout.ondermarge));
    // Elements for a page that carries on, and those for the invoice's last page; the footer's
    // hook shows one set at a time.
    QList<Element*> verder, laatste;
    verder << &voet.addLabel(QStringLiteral("TransporterenLabel"), 88.6, 0,
                             QStringLiteral("Transporteren"))
                   .setBold();
    // Formatted directly and not through bedrag(), so a carried sum of zero prints as an amount
    // instead of a blank.
    verder << &voet.addExpression(QStringLiteral("TransporterenBedrag"), 122.5, 0, 64.6,
                                  [&] { return rix::sys::formatMoney(bedragMasker, transport); })
                   .setBold()
                   .setAlignment(Qt::AlignRight);
    // Adds a right-aligned total to the last-page set; an element added to the footer without it
    // would show on all pages.
    auto totaal = [&](const char* naam, double links, double top, double breedte,
                      std::function<QString()> tekst) {
        laatste << &voet.addExpression(QString::fromLatin1(naam), links, top, breedte, tekst)
                        .setAlignment(Qt::AlignRight);
    };
    // Lifts the low-rate figures from 16.4 to 11.9 mm, just above the high-rate ones in the same
    // columns.
    const double regelHoogte = 4.5;
    // low-rate goods and VAT, one line above the totals in the high-rate columns (our place)
    totaal("GoederenBtwLaagDBText", 31.2, 16.4 - regelHoogte, 33.1,
           [&] { return bedrag(geld(kop("GoederenBtwLaag"))); });
    totaal("BedragBtwLaagDBText", 82.8, 16.4 - regelHoogte, 27.5,
           [&] { return bedrag(geld(kop("BedragBtwLaag"))); });
    totaal("GoederenBtwNulDBText", 2.6, 16.4, 28.6,
           [&] { return bedrag(geld(kop("GoederenBtwNul"))); });
    totaal("GoederenBTWhoogDBText", 31.2, 16.4, 33.1,
           [&] { return bedrag(geld(kop("GoederenBTWhoog"))); });
    // Unlike the amounts around it, this percentage is not blanked: a rate of zero prints as a
    // figure.
    totaal("BTWHoogDBText", 64.0, 16.4, 18.3,
           [&] { return rix::sys::formatFloat(QStringLiteral("0.0"), kop("BTWHoog").toDouble()); });
    totaal("BedragBtwHoogDBText", 82.8, 16.4, 27.5,
           [&] { return bedrag(geld(kop("BedragBtwHoog"))); });
    // The left edge is written as the right edge minus the width: 153.2 - 30 with width 30 ends at
    // 153.2. Credit does the same from 183.9, so a wider box needs both numbers changed.
    totaal("DebetBedragDBText", 153.2 - 30, 16.4, 30,
           [&] { return bedrag(geld(kop("DebetBedrag"))); });
    totaal("CreditBedragDBText", 183.9 - 30, 16.4, 30,
           [&] { return bedrag(geld(kop("CreditBedrag"))); });
    Element& slot = voet.addExpression(QStringLiteral("SlotregelLabel"), 2.1, 25.4, 180,
                                       [&] { return layout.slotregel; });
    slot.setAlignment(Qt::AlignLeft);
    laatste << &slot;
    // Set anew for each page, since the same elements serve them all.
    voet.beforePrint = [&](Band&, bool&) {
        const bool verderOp = r.groupContinues(&groep);
        for (Element* e : verder)
            e->visible = verderOp;
        for (Element* e : laatste)
            e->visible = !verderOp;
        // Has to follow the loop above, which has just made the closing line visible with the
        // other totals; this narrows it to a line that holds more than spaces.
        slot.visible = !verderOp && !layout.slotregel.trimmed().isEmpty();
    };
    // Needs the local record source and the locals the lambdas refer to, so it runs before they go
    // out of scope.
    return r.generate();
}

} // namespace rix::clients::stock
