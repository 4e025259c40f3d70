/*
 * Builds the work orders as one page document, with the debtor and not the order as the group. The
 * rows are loaded into memory first; the bands then get callbacks that read the current row while
 * generate prints. Two running sums, pieces and area, are cleared by the group header, raised by
 * the detail band and shown by the page footer. Neighbouring orders of one debtor therefore share
 * a group, its page numbers and its sums.
 */
#include "clients/offers/onwwbhos.h"

#include "clients/offers/hostredm_regels.h"
#include "platform/report/report.h"
#include "platform/sys/formats.h"

#include <memory>

using rix::clients::offers::HostrelOrderBron;
using rix::report::Band;
using rix::report::Element;

namespace
{
// Blank for null, so a measure that was not filled in differs on paper from one of zero.
QString maat(const QVariant& v)
{
    return v.isNull() ? QString() : rix::sys::formatFloat(QStringLiteral("0.0"), v.toDouble());
}
// The format pads to 12 places; trimming lets the number follow directly after a footer label.
// Used for the area column as well, so lines and totals have the same two decimals.
QString som(double v)
{
    return rix::sys::formatPrintf(QStringLiteral("%12.2f"), v).trimmed();
}
} // namespace

rix::report::PageDocument
TQuickReportWerkbonHostrel::Document(rix::db::Database& db, const QList<qint64>& orders,
                                     const rix::clients::offers::HostrelDrukKop& k)
{
    const rix::clients::offers::HostrelBriefhoofd& b = k.briefhoofd;
    rix::report::MemoryDataSource bron;
    // Fills the source before the report is pointed at it. The report keeps only its address, so
    // bron has to outlive generate.
    HostrelOrderBron::Lees(db, orders, bron);
    rix::report::Report r(QStringLiteral("Werkbon"));
    r.page = rix::report::PageSetup::a4();
    r.page.setMargins(10);
    r.page.bottomMargin = 25;
    r.data = &bron;
    rix::report::Report* rp = &r;
    // Asks the report for a field of its current row, so the answer changes as printing moves on.
    // The pointer inside is valid only as long as r, which is enough because the callbacks run
    // within generate.
    auto w = [rp](const char* veld) { return rp->value(QLatin1String(veld)); };
    auto t = [w](const char* veld) { return w(veld).isNull() ? QString() : w(veld).toString(); };

    auto& kop = r.addPageHeader(QStringLiteral("PageHeader"), 84);
    kop.addLabel(QStringLiteral("FirmaNaam"), 0, 0, b.naam).setBold().setFontSize(14);
    kop.addLabel(QStringLiteral("FirmaPlaats"), 0, 7, b.plaats);
    kop.addLabel(QStringLiteral("Titel"), 80, 0, QStringLiteral("Werkbon"))
        .setBold()
        .setFontSize(16);
    kop.addLabel(QStringLiteral("BladKop"), 150, 0, QStringLiteral("Blad"));
    kop.addLabel(QStringLiteral("BladDubbelepunt"), 162, 0, QStringLiteral(":"));
    kop.addSystemData(QStringLiteral("Bladnummer"), 165, 0,
                      rix::report::SystemData::GroupPageNumber);
    struct Vak {
        const char* naam;
        const char* kop;
        double links;
        std::function<QVariant()> waarde;
    };
    // Three boxes of 60 with gaps of 4: left edges 0, 64 and 128, the last ending at 188 within
    // the 190 available. The text starts 2 inside the frame and is 56 wide, which leaves 2 free on
    // the right too.
    const Vak vakken[] = {{"GereedVoor", "Gereed voor:", 0,
                           [w] { return HostrelOrderBron::Datum(w("Afleverdatum")); }},
                          {"DatumOrder", "Datum order:", 64,
                           [w] { return HostrelOrderBron::Datum(w("OrderDatum")); }},
                          {"Order", "Order:", 128, [t] { return t("Nummer"); }}};
    for (const Vak& v : vakken) {
        kop.addFrame(QLatin1String(v.naam) + QStringLiteral("Kader"), v.links, 14, 60, 12);
        kop.addLabel(QLatin1String(v.naam) + QStringLiteral("Kop"), v.links + 2, 15,
                     QLatin1String(v.kop));
        kop.addExpression(QLatin1String(v.naam), v.links + 2, 20, 56, v.waarde).setBold();
    }
    kop.addLabel(QStringLiteral("DebiteurKop"), 0, 30, QStringLiteral("Debiteur"));
    kop.addLabel(QStringLiteral("DebiteurDubbelepunt"), 28, 30, QStringLiteral(":"));
    kop.addExpression(QStringLiteral("DebiteurNummer"), 31, 30, 40,
                      [t] { return t("DebiteurNummer"); });
    kop.addExpression(QStringLiteral("DebiteurNaam"), 0, 35, 90, [t] { return t("DebiteurNaam"); });
    kop.addExpression(QStringLiteral("DebiteurAdres"), 0, 39, 90,
                      [t] { return t("DebiteurAdres"); });
    kop.addExpression(QStringLiteral("PcPlaatsDeb"), 0, 43, 90, [t] { return t("PcPlaatsDeb"); });
    kop.addExpression(QStringLiteral("DebiteurTelefoon"), 0, 47, 90,
                      [t] { return t("DebiteurTelefoon"); });
    kop.addLabel(QStringLiteral("AfleveradresKop"), 100, 30, QStringLiteral("Afleveradres:"));
    kop.addExpression(QStringLiteral("VerzendNaam"), 100, 35, 90, [t] { return t("VerzendNaam"); });
    kop.addExpression(QStringLiteral("VerzendAdres"), 100, 39, 90,
                      [t] { return t("VerzendAdres"); });
    kop.addExpression(QStringLiteral("PcPlaatsAfl"), 100, 43, 90, [t] { return t("PcPlaatsAfl"); });
    struct Regel {
        const char* naam;
        const char* kop;
        const char* veld;
    };
    const Regel regels[] = {{"BestemdVoor", "Bestemd voor", "BestemdVoor"},
                            {"WerkNr", "Werknr.", "WerkNr"},
                            {"AlgOmschrijving", "Omschrijving", "AlgOmschrijving"}};
    // Rows at 54, 58.5 and 63 end at 67.5, which leaves room above the column headings at 76.
    double y = 54;
    for (const Regel& g : regels) {
        kop.addLabel(QLatin1String(g.naam) + QStringLiteral("Kop"), 0, y, QLatin1String(g.kop));
        kop.addLabel(QLatin1String(g.naam) + QStringLiteral("Dubbelepunt"), 28, y,
                     QStringLiteral(":"));
        // Copies the pointer so that the callback does not refer to the loop variable, which is
        // gone by the time the report prints. The literal it points to lives for the whole
        // program.
        const char* veld = g.veld;
        kop.addExpression(QLatin1String(g.naam), 31, y, 150, [t, veld] { return t(veld); });
        y += 4.5;
    }
    struct Kolom {
        const char* naam;
        double links;
        const char* kop;
    };
    // The left edges are repeated in the artikel calls below and must be changed there too.
    const Kolom kolommen[] = {{"Kenmerk", 0, "Kenmerk"},
                              {"Aantal", 20, "Aantal"},
                              {"Omschrijving", 38, "Omschrijving"},
                              {"Lengte", 110, "Lengte"},
                              {"Breedte", 128, "Breedte"},
                              {"Dikte", 146, "Dikte"},
                              {"Oppervlakte", 164, "Oppervlakte"}};
    for (const Kolom& k : kolommen)
        kop.addLabel(QStringLiteral("Kop") + QLatin1String(k.naam), k.links, 76,
                     QLatin1String(k.kop))
            .setBold();
    kop.addLine(QStringLiteral("KopLijn"), 0, 81, 190);

    // Both sums sit behind shared pointers because header, detail and footer callbacks each hold a
    // copy and must see the same values.
    auto colli = std::make_shared<double>(0);
    auto oppervlak = std::make_shared<double>(0);
    // A change of DebiteurNummer starts the new page, not a change of order. Two successive orders
    // of one debtor with 4 and 6 pieces end in a single total of 10. The band has no height and so
    // adds nothing visible.
    auto& groep = r.addGroupHeader(QStringLiteral("Debiteur"), 0, QStringLiteral("DebiteurNummer"));
    groep.forceNewPage = true;
    groep.beforePrint = [colli, oppervlak](Band&, bool&) { *colli = *oppervlak = 0; };

    auto& regel = r.addDetail(QStringLiteral("Regel"), 5);
    // Brings the line type to one form: null or spaces become empty, meaning an article line, and
    // "t" becomes "T".
    auto soort = [t] { return t("IsTekst").trimmed().toUpper(); };
    // Sums first and chooses afterwards, so a "P" line that stays off this paper still adds its
    // quantity and area. A row without VolgNummer is dropped before the sums. TotaalOpperVlak is
    // added as stored and not multiplied by Aantal: quantity 3 with area 4.5 raises the sums by 3
    // and 4.5.
    regel.beforePrint = [w, soort, colli, oppervlak](Band&, bool& print) {
        if (w("VolgNummer").isNull()) {
            print = false;
            return;
        }
        *colli += w("Aantal").isNull() ? 0 : w("Aantal").toDouble();
        *oppervlak += w("TotaalOpperVlak").isNull() ? 0 : w("TotaalOpperVlak").toDouble();
        print = soort().isEmpty() || soort() == QLatin1String("T");
    };
    // Wraps a column so that it prints on article lines only. Without the clearing, its value
    // would appear through the text field, which covers the same strip.
    auto artikel = [&regel, soort](const char* naam, double links, double breedte,
                                   std::function<QVariant()> waarde) -> Element& {
        return regel.addExpression(QLatin1String(naam), links, 0, breedte, std::move(waarde))
            .onPrintDo([soort](Element&, QString& tekst) {
                if (!soort().isEmpty())
                    tekst.clear();
            });
    };
    artikel("Kenmerk", 0, 18, [t] { return t("Kenmerk"); });
    artikel("Aantal", 20, 16, [w] { return rix::clients::offers::AantalTekst(w("Aantal")); });
    artikel("Omschrijving", 38, 70, [t] { return t("ArtikelOmschrijving"); });
    artikel("Lengte", 110, 16, [w] { return maat(w("Lengte")); });
    artikel("Breedte", 128, 16, [w] { return maat(w("Breedte")); });
    artikel("Dikte", 146, 16, [w] { return maat(w("Dikte")); });
    // A null area is left blank on the line, though the sum counts it as 0.
    artikel("TotaalOpperVlak", 164, 24, [w] {
        return w("TotaalOpperVlak").isNull() ? QString() : som(w("TotaalOpperVlak").toDouble());
    });
    // Takes the strip over on "T" rows; on article lines it empties itself so that the columns
    // stay readable.
    regel.addExpression(QStringLiteral("Tekst"), 0, 0, 190, [t] { return t("Tekst"); })
        .onPrintDo([soort](Element&, QString& tekst) {
            if (soort() != QLatin1String("T"))
                tekst.clear();
        });

    auto& voet = r.addPageFooter(QStringLiteral("PageFooter"), 14);
    // On a page where the group goes on this is the sum so far, carried over and not restarted: 12
    // pieces, then 5 more on the last page, give 12 as transport and 17 as total.
    voet.addExpression(QStringLiteral("Colli"), 0, 2, 100, [rp, colli, &groep] {
        return (rp->groupContinues(&groep) ? QStringLiteral("Transport colli:")
                                           : QStringLiteral("Totaal colli:")) +
               QStringLiteral(" ") + som(*colli);
    });
    // Unlike the pieces, the area has no transport figure: the field stays empty until the group's
    // last page, while the sum keeps growing underneath.
    voet.addExpression(QStringLiteral("Oppervlak"), 100, 2, 90, [rp, oppervlak, &groep] {
        return rp->groupContinues(&groep) ? QString()
                                          : QStringLiteral("Totaal oppervlak: ") + som(*oppervlak);
    });
    return r.generate();
}
