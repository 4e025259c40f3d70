/*
 * Prints confirmations for a list of orders in one document, a new page per order. All orders are
 * loaded into one row source, and nearly everything on paper is an expression that reads the
 * current row while the report runs. The totals are built up during printing too: the group header
 * starts them afresh for an order, each article line adds its amount, and the footer shows them on
 * the order's last page. Changing which band does what, or when, therefore changes the amounts.
 */
#include "clients/offers/onworbho.h"

#include "clients/offers/hostredm_regels.h"
#include "clients/offers/hostreltotalen.h"
#include "platform/report/report.h"
#include "platform/sys/formats.h"

#include <memory>

using rix::clients::offers::HostrelOrderBron;
using rix::clients::offers::HostrelTarieven;
using rix::clients::offers::HostrelTotalen;
using rix::report::Band;
using rix::report::Element;

namespace
{
// Null prints blank, while a measure of 0 is formatted like any other.
QString maat(const QVariant& v)
{
    return v.isNull() ? QString() : rix::sys::formatFloat(QStringLiteral("0.0"), v.toDouble());
}
QString bedrag(const rix::sys::Money& m)
{
    return rix::sys::formatMoney(QStringLiteral("0.00"), m);
}
} // namespace

rix::report::PageDocument
TQuickReportOrderBevestigingHostrel::Document(rix::db::Database& db, const QList<qint64>& orders,
                                              const rix::clients::offers::HostrelDrukKop& k)
{
    const rix::clients::offers::HostrelBriefhoofd& b = k.briefhoofd;
    rix::report::MemoryDataSource bron;
    // Must fill the source before the report runs. The report holds a pointer to it, so it has to
    // live until generate() returns.
    HostrelOrderBron::Lees(db, orders, bron);
    rix::report::Report r(QStringLiteral("Orderbevestiging"));
    r.page = rix::report::PageSetup::a4();
    r.page.setMargins(10);
    r.page.bottomMargin = 25;
    r.data = &bron;
    // The closures below copy this pointer, not the report. They are valid as long as the local
    // report exists, which covers generate().
    rix::report::Report* rp = &r;
    // Reads the row that is current when the closure is called, so these must be used inside
    // expressions and callbacks and not during layout. t() and getal() turn null into an empty
    // string and 0; t() does not trim, so code comparisons below trim for themselves.
    auto w = [rp](const char* veld) { return rp->value(QLatin1String(veld)); };
    auto t = [w](const char* veld) { return w(veld).isNull() ? QString() : w(veld).toString(); };
    auto getal = [w](const char* veld) { return w(veld).isNull() ? 0.0 : w(veld).toDouble(); };

    auto& kop = r.addPageHeader(QStringLiteral("PageHeader"), 96);
    kop.addLabel(QStringLiteral("FirmaNaam"), 0, 0, b.naam).setBold().setFontSize(14);
    kop.addLabel(QStringLiteral("FirmaPlaats"), 0, 7, b.plaats);
    kop.addLabel(QStringLiteral("FirmaAdres"), 0, 12, b.adres + QStringLiteral("  ") + b.postadres);
    kop.addLabel(QStringLiteral("FirmaTelefoonFax"), 0, 16,
                 QStringLiteral("Fax ") + b.telefax + QStringLiteral("   Tel. ") + b.telefoon);
    kop.addLabel(QStringLiteral("Titel"), 110, 0, QStringLiteral("Orderbevestiging"))
        .setBold()
        .setFontSize(16);
    // the addressee: debtor 60000 by its delivery address, a post box when the debtor has one
    auto naam = [t] {
        return t("DebiteurNummer").toInt() == KassaDebiteur ? t("VerzendNaam") : t("DebiteurNaam");
    };
    auto adres = [t] {
        if (t("DebiteurNummer").toInt() == KassaDebiteur)
            return t("VerzendAdres");
        if (!t("Postbus").trimmed().isEmpty())
            return QStringLiteral("Postbus ") + t("Postbus");
        return t("DebiteurAdres");
    };
    auto plaats = [t] {
        if (t("DebiteurNummer").toInt() == KassaDebiteur)
            return t("VerzendPostKode") + QStringLiteral("  ") + t("VerzendPlaats");
        if (!t("Postbus").trimmed().isEmpty())
            return t("PostkodePostbus") + QStringLiteral("  ") + t("PlaatsPostbus");
        return t("PcPlaatsDeb");
    };
    kop.addExpression(QStringLiteral("AdresNaam"), 0, 30, 90, naam);
    kop.addExpression(QStringLiteral("AdresAdres"), 0, 34, 90, adres);
    kop.addExpression(QStringLiteral("AdresPlaats"), 0, 38, 90, plaats);
    // The value is a function because the page header is laid out once but printed for many
    // orders; a string taken here could not follow the current order.
    struct Regel {
        const char* naam;
        const char* kop;
        std::function<QVariant()> waarde;
    };
    const Regel regels[] = {
        {"Debiteur", "Debiteur", [t] { return t("DebiteurNummer"); }},
        {"Order", "Order", [t] { return t("Nummer"); }},
        {"OrderDatum", "Order datum", [w] { return HostrelOrderBron::Datum(w("OrderDatum")); }},
        {"Afleverdatum", "Aflever datum",
         [w] { return HostrelOrderBron::Datum(w("Afleverdatum")); }},
        {"AlgOmschrijving", "Omschrijving", [t] { return t("AlgOmschrijving"); }},
        {"BestemdVoor", "Bestemd voor", [t] { return t("BestemdVoor"); }},
        {"UwBonNr", "Uw bonnr.", [t] { return t("UwBonNr"); }},
        {"WerkNr", "Werknr.", [t] { return t("WerkNr"); }}};
    // Eight rows of 4.5 mm from 48 put the last at 48 + 7 * 4.5 = 79.5, above the column heads at
    // 88. A tenth row would land on 88.5, on top of them.
    double y = 48;
    for (const Regel& g : regels) {
        kop.addLabel(QLatin1String(g.naam) + QStringLiteral("Kop"), 0, y, QLatin1String(g.kop));
        kop.addLabel(QLatin1String(g.naam) + QStringLiteral("Dubbelepunt"), 28, y,
                     QStringLiteral(":"));
        kop.addExpression(QLatin1String(g.naam), 31, y, 150, g.waarde);
        y += 4.5;
    }
    // Describes the heads only. The detail fields are placed by the artikel calls further down, so
    // a column that moves has to be changed in both places.
    struct Kolom {
        const char* naam;
        double links;
        const char* kop;
        bool rechts;
    };
    const Kolom kolommen[] = {{"Kenmerk", 0, "Kenmerk", false},
                              {"Aantal", 16, "Aantal", false},
                              {"Omschrijving", 30, "Omschrijving", false},
                              {"Lengte", 90, "Lengte", false},
                              {"Breedte", 104, "Breedte", false},
                              {"Dikte", 118, "Dikte", false},
                              {"Opp", 130, "Opp.", false},
                              {"Prijs", 142, "Prijs", true},
                              {"Per", 162, "per", false},
                              {"Bedrag", 172, "Bedrag", true}};
    for (const Kolom& k : kolommen) {
        auto& e = kop.addLabel(QStringLiteral("Kop") + QLatin1String(k.naam), k.links, 88,
                               QLatin1String(k.kop));
        e.setBold();
        if (k.rechts) {
            e.autoSize = false;
            // The width of 18 equals that of the price and amount fields in the detail band, so
            // heads and figures share a right edge.
            e.resize(18, 4).setAlignment(Qt::AlignRight);
        }
    }
    kop.addLine(QStringLiteral("KopLijn"), 0, 93, 190);

    // Shared because the callbacks are copied into the report: the group header, the detail band
    // and the footer must all work on the same totals.
    auto totalen = std::make_shared<HostrelTotalen>();
    auto& order = r.addGroupHeader(QStringLiteral("Order"), 0, QStringLiteral("Nummer"));
    order.forceNewPage = true;
    // Assigns through the pointer and so replaces the contents, which the other callbacks then
    // see; a new pointer would leave them with the old totals. Without this reset a second order
    // of 50 after a first of 100 would show 150. The rates come from the row current at that
    // moment.
    order.beforePrint = [totalen, getal, t](Band&, bool&) {
        // a debtor not liable to VAT is charged none
        *totalen = HostrelTotalen(
            HostrelTarieven{getal("BTWHoog"), getal("BTWLaag"), getal("KredietBeperking"),
                            t("BTW-plichtig").trimmed().toUpper() == QLatin1String("J")});
    };

    auto& regel = r.addDetail(QStringLiteral("Regel"), 5);
    auto soort = [t] { return t("IsTekst").trimmed().toUpper(); };
    regel.beforePrint = [w, t, soort, totalen](Band&, bool& print) {
        // A row without a line number holds no order line. It has to be caught first: its IsTekst
        // can be empty as well, and it would then pass as an article.
        if (w("VolgNummer").isNull()) {
            print = false;
            return;
        }
        if (soort().isEmpty()) {
            // the amount as printed
            totalen->voegToe(HostrelTotalen::regelBedrag(w("Bedrag").toDouble()), t("BTWKode"));
            return;
        }
        // Kinds other than T and L are not printed, and having left the article branch they are
        // not counted either.
        print = soort() == QLatin1String("T") || soort() == QLatin1String("L");
    };
    // Adds one article column and blanks it on rows of a text kind. The text field further down
    // does the opposite over the same space, so each row shows one or the other.
    auto artikel = [&regel, soort](const char* naam, double links, double breedte,
                                   std::function<QVariant()> waarde,
                                   bool rechts = false) -> Element& {
        auto& e = regel.addExpression(QLatin1String(naam), links, 0, breedte, std::move(waarde))
                      .onPrintDo([soort](Element&, QString& tekst) {
                          if (!soort().isEmpty())
                              tekst.clear();
                      });
        if (rechts) {
            e.autoSize = false;
            e.setAlignment(Qt::AlignRight);
        }
        return e;
    };
    artikel("Kenmerk", 0, 15, [t] { return t("Kenmerk"); });
    artikel("Aantal", 16, 13, [w] { return rix::clients::offers::AantalTekst(w("Aantal")); });
    artikel("Omschrijving", 30, 58, [t] { return t("ArtikelOmschrijving"); });
    artikel("Lengte", 90, 13, [w] { return maat(w("Lengte")); });
    artikel("Breedte", 104, 13, [w] { return maat(w("Breedte")); });
    artikel("Dikte", 118, 11, [w] { return maat(w("Dikte")); });
    artikel("Oppervlak", 130, 11, [w] {
        return w("Oppervlak").isNull()
                   ? QString()
                   : rix::sys::formatFloat(QStringLiteral("0.00"), w("Oppervlak").toDouble());
    });
    // a price or amount of 0 prints nothing
    artikel(
        "ValutaPrijs", 142, 18,
        [w] {
            // Compares the formatted text, so a price that rounds to zero, such as 0.004, is blank
            // too. This depends on formatFloat writing a decimal comma.
            const QString p = rix::sys::formatFloat(QStringLiteral("###,###,##0.00"),
                                                    w("ValutaPrijs").toDouble());
            return p == QLatin1String("0,00") ? QString() : p;
        },
        true);
    artikel("PrijsEenheid", 162, 10, [t] { return t("PrijsEenheid"); });
    artikel(
        "Bedrag", 172, 18,
        [w] {
            const double v = w("Bedrag").toDouble();
            return v == 0 ? QString() : rix::sys::formatFloat(QStringLiteral("###,###,##0.00"), v);
        },
        true);
    // Spans the full width of 190 over the article columns, and is cleared on article rows for
    // that reason.
    regel.addExpression(QStringLiteral("Tekst"), 0, 0, 190, [t] { return t("Tekst"); })
        .onPrintDo([soort](Element&, QString& tekst) {
            if (soort().isEmpty())
                tekst.clear();
        });

    auto& voet = r.addPageFooter(QStringLiteral("PageFooter"), 30);
    // True on the page where the order ends. The footer band itself is not suppressed on earlier
    // pages; its expressions just return empty text there.
    auto laatste = [rp, &order] { return !rp->groupContinues(&order); };
    auto verlegd = [w] { return w("BTWVerlegd").toBool(); };
    // Label, value and condition are all functions because the rates differ per order and the
    // totals are not known until its lines have been printed.
    struct Totaal {
        const char* naam;
        double y;
        std::function<QString()> kop;
        std::function<QString()> waarde;
        std::function<bool()> toon;
    };
    // Each row keeps its fixed height position, so a hidden row leaves a gap: without credit
    // restriction and VAT the order shows a total at 0 and the amount to pay at 15. The
    // credit-restriction label follows the percentage, while its amount is also blank when it
    // comes to zero.
    const Totaal regelsTotaal[] = {
        {"TotaalBedrag", 0, [] { return QStringLiteral("Totaal bedrag "); },
         [totalen] { return bedrag(totalen->totaal()); }, [] { return true; }},
        {"KredietBeperking", 5,
         [getal] { return HostrelTotalen::kredietBeperkingLabel(getal("KredietBeperking")); },
         [totalen] {
             return totalen->kredietBeperking().isZero() ? QString()
                                                         : bedrag(totalen->kredietBeperking());
         },
         [getal] { return getal("KredietBeperking") != 0; }},
        {"BTW", 10, [] { return QStringLiteral("B.T.W."); },
         [totalen] { return bedrag(totalen->btw()); },
         [verlegd, t] {
             return !verlegd() && t("BTW-plichtig").trimmed().toUpper() == QLatin1String("J");
         }},
        {"TeBetalen", 15, [] { return QStringLiteral("Te betalen in Euro"); },
         [totalen] { return bedrag(totalen->teBetalen()); }, [] { return true; }}};
    for (const Totaal& g : regelsTotaal) {
        auto toon = g.toon;
        voet.addExpression(
            QLatin1String(g.naam) + QStringLiteral("Kop"), 120, g.y, 45,
            [laatste, toon, kop = g.kop] { return laatste() && toon() ? kop() : QString(); });
        auto& e = voet.addExpression(QLatin1String(g.naam), 165, g.y, 25,
                                     [laatste, toon, waarde = g.waarde] {
                                         return laatste() && toon() ? waarde() : QString();
                                     });
        e.autoSize = false;
        e.setAlignment(Qt::AlignRight);
    }
    voet.addExpression(QStringLiteral("BTWVerlegd"), 0, 15, 60, [laatste, verlegd] {
        return laatste() && verlegd() ? QStringLiteral("BTW Verlegd") : QString();
    });
    // The callbacks run in here, so all bands and elements must have been added by now.
    return r.generate();
}
