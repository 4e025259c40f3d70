/*
 * Builds the packing slips for a list of orders as one page document. The order rows are first
 * loaded into memory, then the bands are set up with callbacks that read the current row while
 * generate prints. The group on Nummer clears a running piece count, the detail band adds to it
 * and the page footer shows it. That count is the state these callbacks share, so its value
 * depends on the order in which the report runs its bands.
 */
#include "clients/offers/onwpbhos.h"

#include "clients/offers/hostredm_regels.h"
#include "platform/report/report.h"
#include "platform/sys/formats.h"

#include <memory>

using rix::clients::offers::HostrelOrderBron;
using rix::report::Band;
using rix::report::Element;

namespace
{
// A missing measure stays blank, so that it cannot be taken for a real zero, which does print.
QString maat(const QVariant& v)
{
    return v.isNull() ? QString() : rix::sys::formatFloat(QStringLiteral("0.0"), v.toDouble());
}
} // namespace

rix::report::PageDocument
TQuickReportPakbonHostrel::Document(rix::db::Database& db, const QList<qint64>& orders,
                                    const rix::clients::offers::HostrelDrukKop& k,
                                    const QHash<qint64, qint64>& nieuweNummers)
{
    const rix::clients::offers::HostrelBriefhoofd& b = k.briefhoofd;
    rix::report::MemoryDataSource bron;
    HostrelOrderBron::Lees(db, orders, bron);
    rix::report::Report r(QStringLiteral("Pakbon"));
    r.page = rix::report::PageSetup::a4();
    r.page.setMargins(10);
    // Comes after setMargins, which sets the bottom margin too and would undo this value.
    r.page.bottomMargin = 25;
    r.data = &bron;
    rix::report::Report* rp = &r;
    // Reads from whichever row the report is at, so a callback built once serves the whole run. It
    // holds a pointer to r and may be called only while r exists; the callbacks below carry their
    // own copies of it.
    auto w = [rp](const char* veld) { return rp->value(QLatin1String(veld)); };
    auto t = [w](const char* veld) { return w(veld).isNull() ? QString() : w(veld).toString(); };

    auto& kop = r.addPageHeader(QStringLiteral("PageHeader"), 88);
    kop.addLabel(QStringLiteral("FirmaNaam"), 0, 0, b.naam).setBold().setFontSize(14);
    kop.addLabel(QStringLiteral("FirmaPlaats"), 0, 7, b.plaats);
    kop.addLabel(QStringLiteral("FirmaLand"), 0, 11, b.land);
    kop.addLabel(QStringLiteral("FirmaTelefoon"), 0, 15, QStringLiteral("Tel. ") + b.telefoon);
    kop.addLabel(QStringLiteral("FirmaFax"), 50, 15, QStringLiteral("Fax ") + b.telefax);
    kop.addLabel(QStringLiteral("PakbonKop"), 120, 0, QStringLiteral("Pakbon"))
        .setBold()
        .setFontSize(14);
    kop.addLabel(QStringLiteral("PakbonDubbelepunt"), 145, 1, QStringLiteral(":"));
    // The number passed in wins over the stored one: with 1200 mapped to 5001, order 1200 prints
    // 5001 whatever its PakbonNummer field holds. An order that is not in the map prints that
    // field. Nothing is written back here.
    kop.addExpression(QStringLiteral("PakbonNummer"), 150, 1, 40, [w, nieuweNummers] {
        const qint64 n = w("Nummer").toLongLong();
        return nieuweNummers.contains(n) ? QVariant(nieuweNummers.value(n)) : w("PakbonNummer");
    });
    kop.addLabel(QStringLiteral("BladKop"), 120, 8, QStringLiteral("Blad"));
    kop.addLabel(QStringLiteral("BladDubbelepunt"), 145, 8, QStringLiteral(":"));
    kop.addSystemData(QStringLiteral("Bladnummer"), 150, 8,
                      rix::report::SystemData::GroupPageNumber);
    kop.addExpression(QStringLiteral("DebiteurNaam"), 0, 26, 90, [t] { return t("DebiteurNaam"); });
    kop.addExpression(QStringLiteral("DebiteurAdres"), 0, 30, 90,
                      [t] { return t("DebiteurAdres"); });
    kop.addExpression(QStringLiteral("PcPlaatsDeb"), 0, 34, 90, [t] { return t("PcPlaatsDeb"); });
    kop.addLabel(QStringLiteral("AfleveradresKop"), 100, 22, QStringLiteral("Afleveradres:"));
    kop.addExpression(QStringLiteral("VerzendNaam"), 100, 26, 90, [t] { return t("VerzendNaam"); });
    kop.addExpression(QStringLiteral("VerzendAdres"), 100, 30, 90,
                      [t] { return t("VerzendAdres"); });
    kop.addExpression(QStringLiteral("PcPlaatsAfl"), 100, 34, 90, [t] { return t("PcPlaatsAfl"); });
    struct Regel {
        const char* naam;
        const char* kop;
        std::function<QVariant()> waarde;
    };
    const Regel regels[] = {
        {"Order", "Order", [t] { return t("Nummer"); }},
        {"Debiteur", "Debiteur", [t] { return t("DebiteurNummer"); }},
        {"Datum", "Datum", [w] { return HostrelOrderBron::Datum(w("Afleverdatum")); }},
        {"BestemdVoor", "Bestemd voor", [t] { return t("BestemdVoor"); }},
        {"WerkNr", "Werknr.", [t] { return t("WerkNr"); }},
        {"AlgOmschrijving", "Omschrijving", [t] { return t("AlgOmschrijving"); }}};
    // Six rows of 4.5 run from 44 to 71, just clear of the text at 73. A seventh row would overlap
    // it, so adding one means moving what follows and the band height.
    double y = 44;
    for (const Regel& g : regels) {
        kop.addLabel(QLatin1String(g.naam) + QStringLiteral("Kop"), 0, y, QLatin1String(g.kop));
        kop.addLabel(QLatin1String(g.naam) + QStringLiteral("Dubbelepunt"), 28, y,
                     QStringLiteral(":"));
        kop.addExpression(QLatin1String(g.naam), 31, y, 150, g.waarde);
        y += 4.5;
    }
    kop.addLabel(QStringLiteral("ReklameTekst1"), 0, 73, k.reklameTekst1);
    struct Kolom {
        const char* naam;
        double links;
        const char* kop;
    };
    const Kolom kolommen[] = {{"Kenmerk", 0, "Kenmerk"},
                              {"Aantal", 22, "Aantal"},
                              {"Omschrijving", 42, "Omschrijving"},
                              {"Lengte", 130, "Lengte"},
                              {"Breedte", 150, "Breedte"},
                              {"Dikte", 170, "Dikte"}};
    // Inside this loop k is the column and hides the parameter k; the reklameTekst2 further down
    // is read from the parameter again.
    for (const Kolom& k : kolommen)
        kop.addLabel(QStringLiteral("Kop") + QLatin1String(k.naam), k.links, 80,
                     QLatin1String(k.kop))
            .setBold();
    kop.addLine(QStringLiteral("KopLijn"), 0, 85, 190);

    // The callbacks are copied into the bands. Copies of a shared pointer all reach the same
    // number, where a double captured by value would give each callback its own.
    auto colli = std::make_shared<double>(0);
    // With height 0 the band takes no room on the page. It is there for the page break, for
    // clearing the count before an order's lines, and as the handle by which the footer asks
    // whether the order goes on.
    auto& order = r.addGroupHeader(QStringLiteral("Order"), 0, QStringLiteral("Nummer"));
    order.forceNewPage = true;
    order.beforePrint = [colli](Band&, bool&) { *colli = 0; };

    auto& regel = r.addDetail(QStringLiteral("Regel"), 5);
    // Trimmed and in capitals, so " p" counts as "P". A null or blank IsTekst gives an empty text,
    // which marks an article line.
    auto soort = [t] { return t("IsTekst").trimmed().toUpper(); };
    // Decides per row whether it prints, after adding its quantity. An article line of 2 and an
    // "L" line of 3 bring the count to 5, though only the first is printed. A row without
    // VolgNummer leaves before the addition, and a null Aantal adds 0.
    regel.beforePrint = [w, soort, colli](Band&, bool& print) {
        if (w("VolgNummer").isNull()) {
            print = false;
            return;
        }
        // every line counts, printed or not
        *colli += w("Aantal").isNull() ? 0 : w("Aantal").toDouble();
        print = soort().isEmpty() || soort() == QLatin1String("P");
    };
    // Article columns and the text field lie on the same strip of the band, so each has to empty
    // itself on the other's rows. This helper gives a column that rule: its text is cleared as
    // soon as the row has a line type.
    auto artikel = [&regel, soort](const char* naam, double links, double breedte,
                                   std::function<QVariant()> waarde) -> Element& {
        return regel.addExpression(QLatin1String(naam), links, 0, breedte, std::move(waarde))
            .onPrintDo([soort](Element&, QString& tekst) {
                if (!soort().isEmpty())
                    tekst.clear();
            });
    };
    artikel("Kenmerk", 0, 20, [t] { return t("Kenmerk"); });
    artikel("Aantal", 22, 18, [w] { return rix::clients::offers::AantalTekst(w("Aantal")); });
    artikel("Omschrijving", 42, 86, [t] { return t("ArtikelOmschrijving"); });
    artikel("Lengte", 130, 18, [w] { return maat(w("Lengte")); });
    artikel("Breedte", 150, 18, [w] { return maat(w("Breedte")); });
    artikel("Dikte", 170, 18, [w] { return maat(w("Dikte")); });
    // The counterpart of the article columns: it spans the full width and keeps its text on "P"
    // rows only.
    regel.addExpression(QStringLiteral("Tekst"), 0, 0, 190, [t] { return t("Tekst"); })
        .onPrintDo([soort](Element&, QString& tekst) {
            if (soort() != QLatin1String("P"))
                tekst.clear();
        });

    auto& voet = r.addPageFooter(QStringLiteral("PageFooter"), 30);
    // Shows the count as it stands when the page ends, without resetting it. An order with 15
    // pieces on its first page and 3 on its second prints 15 as transport and 18 as total. The
    // trim removes the padding of the 12-wide format.
    voet.addExpression(QStringLiteral("Colli"), 0, 2, 120, [rp, colli, &order] {
        return (rp->groupContinues(&order) ? QStringLiteral("Transport colli:")
                                           : QStringLiteral("Totaal colli:")) +
               QStringLiteral(" ") +
               rix::sys::formatPrintf(QStringLiteral("%12.2f"), *colli).trimmed();
    });
    auto& handtekening = voet.addLabel(QStringLiteral("HandtekeningKop"), 110, 2,
                                       QStringLiteral("Handtekening voor ontvangst:"));
    auto& kader = voet.addFrame(QStringLiteral("HandtekeningKader"), 108, 0, 82, 20);
    voet.addLabel(QStringLiteral("ReklameTekst2"), 0, 24, k.reklameTekst2);
    // Both elements are reused on later pages, so visibility is set either way each time. Only
    // switching it off would leave the box hidden on the last page of an order that runs over
    // several.
    voet.beforePrint = [rp, &order, &handtekening, &kader](Band&, bool&) {
        const bool laatste = !rp->groupContinues(&order);
        handtekening.visible = laatste;
        kader.visible = laatste;
    };
    return r.generate();
}
