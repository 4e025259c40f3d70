/*
 * Lays out the invoices of a plan as one page document, each invoice starting on a new page. The
 * plan is first flattened into rows holding just two indexes, invoice and line; the bands then
 * look up what they print in the plan through small functions that read the current row. Header
 * and lines follow that row, while the page footer follows the invoice the page was started for.
 * Those functions refer to local variables, so the document is generated before
 * hostrelFactuurDocument returns. The closing line is read separately from the company's settings
 * and passed in.
 */
#include "clients/offers/onwfacHo.h"

#include "clients/offers/AfdFacHo_regels.h"
#include "clients/offers/hostredm_regels.h"
#include "clients/offers/hostrelbriefhoofd.h"
#include "data/globals.h"
#include "platform/report/datasource.h"
#include "platform/report/report.h"
#include "platform/sys/formats.h"
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"

#include <algorithm>
#include <functional>

namespace rix::clients::offers
{

using namespace rix::report;
using rix::sys::Money;

namespace
{

// Formatted with this mask a zero amount reads "0,00", the text the price column compares with.
const QString bedragMasker = QStringLiteral("###,###,##0.00");
constexpr double marge = 10; // mm, on every side

QString bedrag(Money m)
{
    return rix::sys::formatMoney(bedragMasker, m);
}

QString maat(double waarde)
{
    return rix::sys::formatFloat(QStringLiteral("0.0"), waarde);
}

// The addressee as on the offer: debtor 60000 takes the delivery name and address; a debtor
// with a PO box gets "Postbus " and its PO box place.
struct Geadresseerde {
    QString naam, adres, plaats;
};

// The first case that fits wins, so debtor 60000 gets the delivery address even when its record
// has a PO box. With a PO box the name still comes from the order header and only the box, its
// postcode and place from the debtor record.
Geadresseerde geadresseerde(const HostrelFactuur& f)
{
    const HostrelRij& k = f.kop;
    const HostrelRij& d = f.debiteur;
    // Two spaces between postcode and place, but the place alone when there is no postcode, so the
    // line does not start with blanks.
    auto pcPlaats = [](const QString& pc, const QString& plaats) {
        return pc.isEmpty() ? plaats : pc + QStringLiteral("  ") + plaats;
    };
    if (k.geheel(QStringLiteral("DebiteurNummer")) == 60000)
        return {k.tekst(QStringLiteral("VerzendNaam")), k.tekst(QStringLiteral("VerzendAdres")),
                k.tekst(QStringLiteral("VerzendPostKode")) + QStringLiteral("  ") +
                    k.tekst(QStringLiteral("VerzendPlaats"))};
    if (!d.leeg(QStringLiteral("Postbus")))
        return {k.tekst(QStringLiteral("DebiteurNaam")),
                QStringLiteral("Postbus ") + d.tekst(QStringLiteral("Postbus")),
                d.tekst(QStringLiteral("PostkodePostbus")) + QStringLiteral("  ") +
                    d.tekst(QStringLiteral("PlaatsPostbus"))};
    return {k.tekst(QStringLiteral("DebiteurNaam")), k.tekst(QStringLiteral("DebiteurAdres")),
            pcPlaats(k.tekst(QStringLiteral("DebiteurPostKode")),
                     k.tekst(QStringLiteral("DebiteurPlaats")))};
}

} // namespace

HostrelSlotregel LeesHostrelSlotregel()
{
    HostrelSlotregel s;
    const rix::sys::IniFile ini(rix::sys::Paths::iniFile(QStringLiteral("Rix5.ini")));
    // Each company has its own section: company 2 reads "Bedr2".
    const QString sectie = QStringLiteral("Bedr%1").arg(BedrijfsNummer);
    s.tekst = ini.readString(sectie, QStringLiteral("Slotregel"));
    // Two fallbacks: the text "3,60" when the setting is absent, and 3.6 when it is there but is
    // not a number.
    s.linkerkantCm =
        rix::sys::tryStrToFloat(
            ini.readString(sectie, QStringLiteral("Slotregel_Linkerkant"), QStringLiteral("3,60")))
            .value_or(3.6);
    return s;
}

// Defines the bands from top to bottom and then runs the report. Labels hold what is the same for
// the whole run, such as the title; expressions are evaluated during printing, so they can differ
// per invoice and line.
PageDocument hostrelFactuurDocument(const HostrelPlan& plan, const HostrelSlotregel& slotregel)
{
    const QList<HostrelFactuur>& facturen = plan.facturen;
    MemoryDataSource bron({QStringLiteral("Factuur"), QStringLiteral("Regel")});
    // One row per line. An invoice without lines gets a single row with line -1, so its header and
    // totals are still printed. Two lines on the first invoice and none on the second give (0,0),
    // (0,1), (1,-1).
    for (qsizetype i = 0; i < facturen.size(); ++i) {
        if (facturen[i].regels.isEmpty())
            bron.append({int(i), -1});
        for (qsizetype j = 0; j < facturen[i].regels.size(); ++j)
            bron.append({int(i), int(j)});
    }

    Report r(QStringLiteral("TQuickReportFactuurHostrel"));
    r.page = PageSetup::a4();
    r.page.setMargins(marge);
    r.data = &bron;
    // The addressee and the totals stand in the page bands, so these are needed on the first and
    // the last page as well; a single-page invoice is both.
    r.firstPageHeader = true;
    r.lastPageFooter = true;
    r.font.family = QStringLiteral("Arial");
    r.font.pointSize = 10;

    const bool kopie = plan.p.kopie;
    const bool isConcept = !plan.definitief();
    // The invoice of the row being printed. The index is clamped to the list, so a value beyond
    // the end gives the last invoice.
    auto factuur = [&]() -> const HostrelFactuur& {
        return facturen[qBound(0, r.value(QStringLiteral("Factuur")).toInt(),
                               int(facturen.size()) - 1)];
    };
    auto kop = [&](const char* veld) { return factuur().kop.tekst(QString::fromLatin1(veld)); };
    // The line of the row being printed, or null for the -1 row of an invoice without lines; each
    // field below tests for that.
    auto regel = [&]() -> const HostrelRegel* {
        const int j = r.value(QStringLiteral("Regel")).toInt();
        const HostrelFactuur& f = factuur();
        return j >= 0 && j < f.regels.size() ? &f.regels[j] : nullptr;
    };
    // ---- page header: letterhead (copies), title, references and addressee
    auto& kopBand = r.addPageHeader(QStringLiteral("PageHeaderBand1"), 112);
    // Only a copy carries the letterhead. The band keeps its height and everything below its fixed
    // place, so an original leaves this area empty.
    if (kopie) {
        // The firm's own texts: company settings, as on the offer.
        const HostrelBriefhoofd b =
            HostrelBriefhoofd::Lees(BedrijfsNummer, plan.bedrijf.naam, plan.bedrijf.woonplaats);
        kopBand.addFrame(QStringLiteral("BriefhoofdFrame"), 0, 0, 190, 20);
        kopBand.addLabel(QStringLiteral("BedrijfsNaamLabel"), 3, 2, b.naam).setBold();
        kopBand.addLabel(QStringLiteral("BedrijfsPlaatsLabel"), 3, 7,
                         (b.plaats + QStringLiteral("  ") + b.land).trimmed());
        kopBand.addLabel(QStringLiteral("BedrijfsTelefoonLabel"), 3, 12,
                         QStringLiteral("Telefoon ") + b.telefoon);
        kopBand.addLabel(QStringLiteral("BedrijfsFaxLabel"), 70, 12,
                         QStringLiteral("Telefax ") + b.telefax);
        const std::pair<const char*, QString> briefhoofd[] = {
            {"Adres", b.adres},     {"Postadres", b.postadres},  {"Telefoon", b.telefoon},
            {"Telefax", b.telefax}, {"Hr. K. v. K.", b.kvk},     {"Website", b.website},
            {"E-mail", b.email},    {"BTW Nummer", b.btwNummer}, {"Bankrelatie", b.bankrelatie},
            {"Giro", b.giro}};
        int i = 0;
        for (const auto& [label, waarde] : briefhoofd) {
            // Two columns of five, 3.6 mm apart. "E-mail" has i = 6: second column at 155, top 22
            // + 3.6 * 1 = 25.6, its value at 169. The place is worked out before ++i in the
            // label's name, which makes that name and the value's name both end in 7.
            const double top = 22 + 3.6 * (i % 5);
            const double links = i < 5 ? 120 : 155;
            kopBand
                .addLabel(QStringLiteral("BriefhoofdLabel%1").arg(++i), links, top,
                          QString::fromUtf8(label))
                .setFontSize(7);
            kopBand.addLabel(QStringLiteral("BriefhoofdWaarde%1").arg(i), links + 14, top, waarde)
                .setFontSize(7);
        }
    }
    kopBand
        .addLabel(QStringLiteral("ConceptLabel"), 0, 42,
                  isConcept ? QStringLiteral("CONCEPT") : QString())
        .setFontSize(14)
        .setBold();
    kopBand
        .addLabel(QStringLiteral("TitelLabel"), 0, 50,
                  kopie ? QStringLiteral("KOPIEFACTUUR") : QStringLiteral("FACTUUR"))
        .setFontSize(16)
        .setBold();
    // An expression, unlike the title, because reverse-charged and ordinary invoices can occur in
    // one run.
    kopBand.addExpression(QStringLiteral("BTWVerlegdLabel"), 60, 52, 40, [&] {
        return factuur().kop.waarde(QStringLiteral("BTWVerlegd")).toBool()
                   ? QStringLiteral("BTW Verlegd")
                   : QString();
    });
    const std::tuple<const char*, const char*, std::function<QString()>> verwijzingen[] = {
        {"DebiteurNrLabel", "Debiteur nr.", [&] { return kop("DebiteurNummer"); }},
        {"FaktuurNrLabel", "Faktuur Nr. ",
         [&] {
             // Number 0 means none was given; the field stays blank instead of showing a 0. An
             // invalid date is treated the same way below.
             return factuur().factuurNummer ? QString::number(factuur().factuurNummer) : QString();
         }},
        {"FaktuurDatumLabel", "Faktuur datum",
         [&] {
             return factuur().datum.isValid() ? rix::sys::dateToStr(factuur().datum) : QString();
         }},
        {"OrderNummerLabel", "Order nummer", [&] { return kop("Nummer"); }}};
    int v = 0;
    for (const auto& [naam, label, waarde] : verwijzingen) {
        // Tops of 62, 67, 72 and 77. The address lines at the right use the same start and step,
        // so the two blocks stay level if both are changed together.
        const double top = 62 + 5 * v++;
        kopBand.addLabel(QString::fromLatin1(naam), 0, top, QString::fromUtf8(label));
        // The value's name follows from the label's: "FaktuurNrLabel" gives "FaktuurNrDBText".
        kopBand.addExpression(
            QString::fromLatin1(naam).replace(QStringLiteral("Label"), QStringLiteral("DBText")),
            32, top, 40, waarde);
    }
    const std::pair<const char*, std::function<QString()>> adres[] = {
        {"NaamDBText", [&] { return geadresseerde(factuur()).naam; }},
        {"AdresDBText", [&] { return geadresseerde(factuur()).adres; }},
        {"PcPlaatsDBText", [&] { return geadresseerde(factuur()).plaats; }}};
    int a = 0;
    for (const auto& [naam, waarde] : adres)
        kopBand.addExpression(QString::fromLatin1(naam), 100, 62 + 5 * a++, 90, waarde);
    const std::tuple<const char*, const char*, const char*> omschrijvingen[] = {
        {"BestemdVoorLabel", "Bestemd voor", "BestemdVoor"},
        {"UwBonNrLabel", "Uw bonnr.", "UwBonNr"},
        {"WerkNrLabel", "Werknr.", "WerkNr"},
        {"OmschrijvingLabel", "Omschrijving", "AlgOmschrijving"}};
    int o = 0;
    for (const auto& [naam, label, bron] : omschrijvingen) {
        const double top = 84 + 4.5 * o++;
        kopBand.addLabel(QString::fromLatin1(naam), 0, top, QString::fromUtf8(label));
        kopBand.addLabel(QString::fromLatin1(naam) + QStringLiteral("Dubbelepunt"), 26, top,
                         QStringLiteral(":"));
        // The field name is copied into the function, because it is called in generate, long after
        // this loop variable is gone. Here bron is that field name and hides the data source of
        // the same name.
        kopBand.addExpression(QString::fromLatin1(bron) + QStringLiteral("DBText"), 29, top, 160,
                              [&kop, veldNaam = bron] { return kop(veldNaam); });
    }
    kopBand.addLabel(QStringLiteral("UwBtwNrLabel"), 100, 79, QStringLiteral("Uw Btw-nr."));
    kopBand.addLabel(QStringLiteral("UwBtwNrDubbelepunt"), 126, 79, QStringLiteral(":"));
    kopBand.addExpression(QStringLiteral("BtwNummerDBText"), 129, 79, 60, [&] {
        return QStringLiteral("Btwnr. ") + factuur().debiteur.tekst(QStringLiteral("BTW-nummer"));
    });

    auto& groep = r.addGroupHeader(QStringLiteral("NummerGroep"), 0, QStringLiteral("Factuur"));
    groep.forceNewPage = true;
    // The invoice whose lines the page carries: the page footer may come after the next
    // invoice's first row was read.
    int paginaFactuur = 0;
    // Runs when the header of a new invoice is printed, not when its first row is read; the footer
    // depends on that difference.
    groep.beforePrint = [&](Band&, bool&) {
        paginaFactuur = r.value(QStringLiteral("Factuur")).toInt();
    };
    // For the page footer in place of factuur(). When the last page of invoice 0 closes with row
    // (1,0) already read, factuur() gives invoice 1 and this still gives invoice 0.
    auto voetFactuur = [&]() -> const HostrelFactuur& {
        return facturen[qBound(0, paginaFactuur, int(facturen.size()) - 1)];
    };

    // ---- column heads
    auto& kolom = r.addColumnHeader(QStringLiteral("ColumnHeaderBand1"), 7);
    // Name, text, left, width and whether it aligns right. Left and width match those of the
    // fields in the detail band, so change both. The last column ends at 171 + 19 = 190, the A4
    // width less two margins of 10.
    const std::tuple<const char*, const char*, double, double, bool> koppen[] = {
        {"AantalKop", "Aantal", 0, 15, true},  {"OmschrijvingKop", "Omschrijving", 18, 68, false},
        {"LengteKop", "Lengte", 88, 15, true}, {"BreedteKop", "Breedte", 105, 15, true},
        {"DikteKop", "Dikte", 122, 12, true},  {"PrijsKop", "Prijs", 136, 19, true},
        {"PerKop", "per", 157, 14, false},     {"BedragKop", "Bedrag", 171, 19, true}};
    for (const auto& [naam, tekst, links, breedte, rechts] : koppen) {
        Element& e = kolom.addLabel(QString::fromLatin1(naam), links, 1, QString::fromUtf8(tekst));
        e.setBold();
        if (rechts) {
            // Aligning right needs a box of fixed width; sized to its text, the head would start
            // at the left edge of its column.
            e.autoSize = false;
            e.width = breedte;
            e.setAlignment(Qt::AlignRight);
        }
    }
    kolom.addLine(QStringLiteral("KolomLijn"), 0, 6, 190);

    // ---- article lines and, each on a line of its own, the "T" text lines
    auto& detail = r.addDetail(QStringLiteral("DetailBand1"), 4.8);
    QList<Element*> artikelVelden;
    // Adds one field of an article line and keeps it in artikelVelden, so the band can show or
    // hide the whole set at once.
    auto kolomVeld = [&](const char* naam, double links, double breedte, bool rechts,
                         std::function<QString()> tekst) {
        Element& e = detail.addExpression(QString::fromLatin1(naam), links, 0, breedte, tekst);
        if (rechts)
            e.setAlignment(Qt::AlignRight);
        artikelVelden << &e;
    };
    kolomVeld("AantalDBText", 0, 15, true,
              [&] { return regel() ? AantalTekst(regel()->aantalWaarde) : QString(); });
    kolomVeld("ArtikelOmschrijvingDBText", 18, 68, false,
              [&] { return regel() ? regel()->omschrijving : QString(); });
    kolomVeld("LengteDBText", 88, 15, true,
              [&] { return regel() ? maat(regel()->lengte) : QString(); });
    kolomVeld("BreedteDBText", 105, 15, true,
              [&] { return regel() ? maat(regel()->breedte) : QString(); });
    kolomVeld("DikteDBText", 122, 12, true,
              [&] { return regel() ? maat(regel()->dikte) : QString(); });
    kolomVeld("ValutaPrijsDBText", 136, 19, true, [&] {
        // The test is on the formatted text, so whatever would read 0,00 is left blank, including
        // the empty price used when there is no line.
        const QString t = bedrag(regel() ? regel()->prijs : Money());
        return t == QLatin1String("0,00") ? QString() : t;
    });
    kolomVeld("PrijsEenheidDBText", 157, 14, false,
              [&] { return regel() ? regel()->prijsEenheid : QString(); });
    kolomVeld("BedragDBText", 171, 19, true, [&] {
        const HostrelRegel* l = regel();
        const Money m = l ? l->bedrag : Money();
        return m.isZero() ? QString() : bedrag(m);
    });
    // Starts at the description column and runs to the right edge, 18 + 172 = 190. It overlaps the
    // article fields, so only one of the two may be visible on a row.
    Element& tekst = detail.addExpression(QStringLiteral("TekstDBText"), 18, 0, 172,
                                          [&] { return regel() ? regel()->tekst : QString(); });
    // Decides per row what the band shows. A row that is neither an article line nor a "T" line,
    // such as the -1 row, prints nothing and takes no space. The elements are reused for the next
    // row, so both visibilities are set each time.
    detail.beforePrint = [&](Band&, bool& print) {
        const HostrelRegel* l = regel();
        const bool artikel = l && l->artikelRegel();
        const bool tekstRegel = l && l->soort() == QLatin1String("T");
        print = artikel || tekstRegel;
        for (Element* e : artikelVelden)
            e->visible = artikel;
        tekst.visible = tekstRegel;
    };

    r.addGroupFooter(groep, QStringLiteral("GroupFooterBand1"), 0);

    // ---- page footer: the totals and the closing line on the page that closes the invoice
    auto& voet = r.addPageFooter(QStringLiteral("PageFooterBand1"), 36);
    voet.addLine(QStringLiteral("VoetLijn"), 0, 0, 190);
    QList<Element*> totalen;
    // Adds a label and its amount at a fixed height. Two conditions apart govern them: zichtbaar
    // clears the text for an invoice the total does not apply to, and the band's beforePrint hides
    // them on pages that do not close the invoice. A cleared total leaves its place empty; the
    // others do not move up.
    auto totaalRegel = [&](const char* label, const char* bedragNaam, double top,
                           std::function<QString()> tekst, std::function<Money()> waarde,
                           std::function<bool()> zichtbaar) {
        Element& l = voet.addExpression(QString::fromLatin1(label), 100, top, 55, tekst);
        Element& b = voet.addExpression(QString::fromLatin1(bedragNaam), 160, top, 30,
                                        [waarde] { return bedrag(waarde()); });
        b.setAlignment(Qt::AlignRight);
        for (Element* e : {&l, &b}) {
            totalen << e;
            e->onPrint = [zichtbaar](Element&, QString& t) {
                if (!zichtbaar())
                    t.clear();
            };
        }
    };
    const auto altijd = [] { return true; };
    totaalRegel(
        "TotaalBedragLabel", "TotaalBedragDBText", 2,
        [] { return QStringLiteral("Totaal bedrag"); },
        [&] { return voetFactuur().totalen.totaal(); }, altijd);
    totaalRegel(
        "KredietBeperkingLabel", "KredietBeperkingDBText", 7,
        [&] {
            return HostrelTotalen::kredietBeperkingLabel(
                voetFactuur().kop.getal(QStringLiteral("KredietBeperking")));
        },
        [&] { return voetFactuur().totalen.kredietBeperking(); },
        [&] { return voetFactuur().kop.getal(QStringLiteral("KredietBeperking")) != 0; });
    // No VAT line when the VAT is reverse-charged or the debtor is not liable for it.
    totaalRegel(
        "BTWLabel", "BTWDBText", 12, [] { return QStringLiteral("B.T.W."); },
        [&] { return voetFactuur().totalen.btw(); },
        [&] { return !voetFactuur().btwVerlegd() && voetFactuur().btwPlichtig(); });
    totaalRegel(
        "TeBetalenLabel", "TeBetalenDBText", 18,
        [] { return QStringLiteral("Te betalen in Euro"); },
        [&] { return voetFactuur().totalen.teBetalen(); }, altijd);
    // The label's left edge stands that many centimetres from the paper's edge.
    const double slotLinks =
        slotregel.linkerkantCm > 0 ? std::max(0.0, slotregel.linkerkantCm * 10 - marge) : 0;
    Element& slot = voet.addLabel(QStringLiteral("SlotregelLabel"), slotLinks, 30, slotregel.tekst);
    voet.beforePrint = [&](Band&, bool&) {
        // The group still continues when the invoice runs on to another page. On an invoice of two
        // pages the first footer then shows just its line, the second the totals and the closing
        // line, if that has any text.
        const bool klaar = !r.groupContinues(&groep);
        for (Element* e : totalen)
            e->visible = klaar;
        slot.visible = klaar && !slotregel.tekst.trimmed().isEmpty();
    };
    // All functions above are called in here, while the data source, the plan indexes and the
    // other locals they refer to still exist.
    return r.generate();
}

} // namespace rix::clients::offers
