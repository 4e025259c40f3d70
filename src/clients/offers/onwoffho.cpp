/*
 * Prints one offer as a page document. Maak loads the offer's header, its debtor and its lines,
 * turns the lines into rows of an in-memory source and adds up their amounts in the same pass, so
 * the totals are final before the layout starts. It then builds a report over that source, with
 * the letterhead, addressee, references and totals as fixed labels and one band that is filled per
 * row. The report keeps pointers and references to locals of Maak, so generate() has to run before
 * Maak returns. The small helpers read fields from rows held as maps.
 */
#include "clients/offers/onwoffho.h"

#include "clients/offers/hostredm_regels.h"
#include "clients/offers/hostreltotalen.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/datasource.h"
#include "platform/report/report.h"
#include "platform/sys/formats.h"

#include <QDate>

using namespace rix::report;
using rix::sys::Money;

namespace
{

const QString Bedragformaat = QStringLiteral("###,###,##0.00");
constexpr int DebiteurVerzendadres = 60000;

// The current row's fields, names in lower case.
QVariantMap rijVan(const rix::db::DataSet& q)
{
    // Keys are lower case whatever the case of the column names, so a direct value() lookup must
    // spell its key in lower case; tekst() and getal() lower the name themselves. If a query gave
    // two columns of one name, the later would replace the earlier.
    QVariantMap r;
    for (int i = 0; i < q.FieldCount(); ++i)
        r.insert(q.FieldAt(i)->FieldName().toLower(), q.FieldAt(i)->Value());
    return r;
}

// The rows of a query on one bound number.
QList<QVariantMap> rijen(rix::db::Database& db, const QString& sql, const QVariant& nummer)
{
    // The statement must contain the parameter :Nummer. The rows are copied out in query order and
    // so outlive the query object; no match gives an empty list.
    rix::db::Query q(&db, sql);
    q.ParamByName(QStringLiteral("Nummer"))->SetValue(nummer);
    q.Open();
    QList<QVariantMap> l;
    for (q.First(); !q.Eof(); q.Next())
        l << rijVan(q);
    return l;
}

// A missing or null column gives an empty string, so a misspelt name shows as a blank on paper and
// not as an error. Trimming lets a code stored as "J " compare equal to "J".
QString tekst(const QVariantMap& r, const char* veld)
{
    return r.value(QString::fromLatin1(veld).toLower()).toString().trimmed();
}

// Missing, null or non-numeric values give 0, and callers treat that as a real 0: a null
// ValutaPrijs takes the same branch in regelBedrag as a price of 0.
double getal(const QVariantMap& r, const char* veld)
{
    return r.value(QString::fromLatin1(veld).toLower()).toDouble();
}

// Text of only spaces counts as empty, but the number 0 does not, which is why Adres tests the
// post-box number for 0 separately.
bool leeg(const QVariant& v)
{
    return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty();
}

// The amount of an article line as printed: to the cent.
Money regelBedrag(const QVariantMap& r)
{
    // Without a unit price the stored line price is the amount: ValutaPrijs 0 with RegelPrijs 45
    // gives 45, and measures, count and discount play no part. Any other price, however small,
    // goes through the calculation by price unit.
    const double prijs = getal(r, "ValutaPrijs");
    const double bedrag =
        prijs == 0
            ? getal(r, "RegelPrijs")
            : rix::clients::offers::BerekenRegelBedrag(
                  tekst(r, "PrijsEenheid"), getal(r, "Lengte"), getal(r, "Breedte"),
                  getal(r, "Dikte"), getal(r, "Aantal"), prijs, getal(r, "KortingsPercentage"));
    return rix::clients::offers::HostrelTotalen::regelBedrag(bedrag);
}

// An absent measure stays blank; a measure of 0 is still formatted and printed.
QString maat(const QVariant& v)
{
    return leeg(v) ? QString() : rix::sys::formatFloat(QStringLiteral("0.0"), v.toDouble());
}

} // namespace

TQuickReportOfferteHostrel::Geadresseerde
TQuickReportOfferteHostrel::Adres(const QVariantMap& kop, const QVariantMap& debiteur)
{
    // Both maps need the lower-case keys of rivan-style rows. The name comes from the offer's
    // header in each case; the debtor row supplies nothing but the post box, so an empty debtor
    // map simply falls through to the address on the offer.
    const auto k = [&kop](const char* veld) { return tekst(kop, veld); };
    const auto d = [&debiteur](const char* veld) { return tekst(debiteur, veld); };
    // Avoids leading spaces when there is no postcode: "1234 AB" and "Utrecht" give "1234 AB
    // Utrecht", an empty postcode gives "Utrecht".
    const auto pcPlaats = [](const QString& pc, const QString& plaats) {
        return pc.isEmpty() ? plaats : pc + QStringLiteral("  ") + plaats;
    };
    // Tested before the post box, so this debtor gets the delivery address even when its own
    // record has a box. The number is read from the offer, not from the debtor row.
    if (kop.value(QStringLiteral("debiteurnummer")).toInt() == DebiteurVerzendadres)
        return {k("VerzendNaam"), k("VerzendAdres"),
                k("VerzendPostKode") + QStringLiteral("  ") + k("VerzendPlaats")};
    const QVariant postbus = debiteur.value(QStringLiteral("postbus"));
    // A box that does not read as a number converts to 0 and is treated as no box.
    if (!leeg(postbus) && postbus.toLongLong() != 0)
        return {k("DebiteurNaam"), QStringLiteral("Postbus ") + d("Postbus"),
                d("PostkodePostbus") + QStringLiteral("  ") + d("PlaatsPostbus")};
    return {k("DebiteurNaam"), k("DebiteurAdres"),
            pcPlaats(k("DebiteurPostKode"), k("DebiteurPlaats"))};
}

rix::report::PageDocument TQuickReportOfferteHostrel::Maak(rix::db::Database& db,
                                                           qint64 offerte) const
{
    const QList<QVariantMap> koppen =
        rijen(db, QStringLiteral("SELECT * FROM offhfdHo WHERE Nummer = :Nummer"), offerte);
    // Leaves before the debtor and the lines are queried; the caller gets a default document.
    if (koppen.isEmpty())
        return {};
    const QVariantMap& kop = koppen.first();
    const QList<QVariantMap> debiteuren =
        rijen(db, QStringLiteral("SELECT * FROM Debprs WHERE DebiteurNummer = :Nummer"),
              kop.value(QStringLiteral("debiteurnummer")));
    // With no debtor record this is an empty map and printing goes on: telephone and fax stay
    // blank, the address comes from the offer, and the VAT test below fails, so no VAT is charged.
    const QVariantMap debiteur = debiteuren.value(0);

    // the lines as printed, with their amounts to the cent
    const QStringList velden{
        QStringLiteral("Nummer"),       QStringLiteral("Soort"),  QStringLiteral("Aantal"),
        QStringLiteral("Omschrijving"), QStringLiteral("Lengte"), QStringLiteral("Breedte"),
        QStringLiteral("Dikte"),        QStringLiteral("Prijs"),  QStringLiteral("PrijsEenheid"),
        QStringLiteral("Bedrag"),       QStringLiteral("Tekst")};
    // The appended rows below are positional: each must give its values in exactly this order.
    // Nummer is the group key, and Soort is empty for an article line.
    MemoryDataSource regels(velden);
    // VAT only where the debtor owes it: not reverse-charged (rates 0 then) and liable
    const bool verlegd = kop.value(QStringLiteral("btwverlegd")).toBool();
    const bool plichtig = tekst(debiteur, "BTW-plichtig").toUpper() == QLatin1String("J");
    // The rates are filled in either way; btwPlichtig decides whether the footer shows a VAT row.
    rix::clients::offers::HostrelTarieven tarieven;
    tarieven.btwHoog = getal(kop, "BTWHoog");
    tarieven.btwLaag = getal(kop, "BTWLaag");
    tarieven.btwPlichtig = !verlegd && plichtig;
    rix::clients::offers::HostrelTotalen totalen(tarieven);
    {
        for (const QVariantMap& r :
             rijen(db,
                   QStringLiteral("SELECT * FROM offrglHo WHERE Nummer = :Nummer ORDER BY "
                                  "VolgNummer"),
                   offerte)) {
            const QString soort = tekst(r, "IsTekst").toUpper();
            // "P" lines are neither printed nor counted in the totals.
            if (soort == QLatin1String("P"))
                continue;
            if (soort == QLatin1String("T") || soort == QLatin1String("L")) {
                // Text lines carry their kind and their text, and never reach the totals. Soort
                // must not be empty here, since the detail band tells text from article by it.
                regels.append({offerte, soort, {}, {}, {}, {}, {}, {}, {}, {}, tekst(r, "Tekst")});
                continue;
            }
            // One rounded amount serves both the total and the printed column, so the column adds
            // up to the total. Two lines of 1.004 print as 1.00 each and total 2.00, where adding
            // first and rounding later would give 2.01.
            const Money bedrag = regelBedrag(r);
            totalen.voegToe(bedrag, tekst(r, "BTWKode"));
            const QVariant aantal = r.value(QStringLiteral("aantal"));
            const double prijs = getal(r, "ValutaPrijs");
            // Soort is stored empty here even if IsTekst held some other code, so whatever is not
            // P, T or L prints as an article.
            regels.append(
                {offerte, QString(), rix::clients::offers::AantalTekst(aantal),
                 tekst(r, "ArtikelOmschrijving"), maat(r.value(QStringLiteral("lengte"))),
                 maat(r.value(QStringLiteral("breedte"))), maat(r.value(QStringLiteral("dikte"))),
                 Money::fromDouble(prijs).rounded(2).isZero()
                     ? QString()
                     : rix::sys::formatFloat(Bedragformaat, prijs),
                 tekst(r, "PrijsEenheid"),
                 bedrag.isZero() ? QString() : rix::sys::formatMoney(Bedragformaat, bedrag),
                 QString()});
        }
    }

    Report r(QStringLiteral("QuickReportOfferteHostrel"));
    r.page = PageSetup::a4();
    r.page.setMargins(10);
    // Must follow setMargins, which would otherwise put the bottom margin back to 10.
    r.page.bottomMargin = 25;
    // The report gets the address of the local source, which must stay alive and unchanged until
    // generate() is done.
    r.data = &regels;
    r.printIfEmpty = true; // an offer of text only still prints its header
    r.firstPageHeader = true;
    r.lastPageFooter = true;
    r.font.family = QStringLiteral("Arial");
    r.font.pointSize = 10;

    // The fax block pushes the rest of the header down by 26 mm. Each top below it starts from
    // this offset and the band grows by the same amount, from 104 to 130, so the spacing is equal
    // with and without the block.
    const double fax = MetFaxhoofd ? 26 : 0;
    auto& kopBand = r.addPageHeader(QStringLiteral("PageHeaderBand1"), 104 + fax);
    if (MetFaxhoofd) {
        kopBand.addLabel(QStringLiteral("QRLabelFaxNaam"), 0, 0, Briefhoofd.naam)
            .setFontSize(14)
            .setBold();
        kopBand.addLabel(QStringLiteral("QRLabelFaxPlaats"), 0, 7, Briefhoofd.plaats);
        kopBand.addLabel(QStringLiteral("QRLabelFaxLand"), 0, 12, Briefhoofd.land);
        kopBand.addLabel(QStringLiteral("QRLabelFaxTelefoon"), 95, 7,
                         QStringLiteral("Telefoon: ") + Briefhoofd.telefoon);
        kopBand.addLabel(QStringLiteral("QRLabelFaxFax"), 95, 12,
                         QStringLiteral("Fax: ") + Briefhoofd.telefax);
        kopBand.addLine(QStringLiteral("QRShapeFax"), 0, 20, 190, 0.5);
    }
    kopBand.addLabel(QStringLiteral("QRLabelFirma"), 0, fax, Briefhoofd.naam)
        .setFontSize(16)
        .setBold();
    // The two arrays are walked together by a loop of five rows; adding an entry means changing
    // both arrays and the loop bound.
    const std::pair<const char*, QString> links[] = {{"Adres", Briefhoofd.adres},
                                                     {"Postadres", Briefhoofd.postadres},
                                                     {"Telefoon", Briefhoofd.telefoon},
                                                     {"Telefax", Briefhoofd.telefax},
                                                     {"Hr. K. v. K.", Briefhoofd.kvk}};
    const std::pair<const char*, QString> rechts[] = {{"Website", Briefhoofd.website},
                                                      {"E-mail", Briefhoofd.email},
                                                      {"BTW Nummer", Briefhoofd.btwNummer},
                                                      {"Bankrelatie", Briefhoofd.bankrelatie},
                                                      {"Giro", Briefhoofd.giro}};
    for (int i = 0; i < 5; ++i) {
        const double top = fax + 9 + i * 4;
        for (const auto& [kolom, paar] : {std::pair{0.0, links[i]}, std::pair{100.0, rechts[i]}}) {
            // Makes an element name out of the caption by dropping spaces and dots: "Hr. K. v. K."
            // becomes "HrKvK". Captions must stay different after that.
            const QString naam = QString::fromLatin1(paar.first).remove(u' ').remove(u'.');
            kopBand
                .addLabel(QStringLiteral("QRLabelBh") + naam, kolom, top,
                          QString::fromLatin1(paar.first))
                .setFontSize(8);
            kopBand.addLabel(QStringLiteral("QRLabelBhWaarde") + naam, kolom + 24, top, paar.second)
                .setFontSize(8);
        }
    }
    kopBand.addLine(QStringLiteral("QRShapeBriefhoofd"), 0, fax + 30, 190);

    // Base line for the lower half of the header: 36 without the fax block, 62 with it.
    const double a = fax + 36;
    kopBand.addLabel(QStringLiteral("QRLabelTitel"), 0, a, QStringLiteral("OFFERTE"))
        .setFontSize(16)
        .setBold();
    kopBand.addLabel(QStringLiteral("QRLabelDebNr"), 0, a + 12, QStringLiteral("Debiteur nr."));
    kopBand.addLabel(QStringLiteral("QRDBTextDebNr"), 28, a + 12, tekst(kop, "DebiteurNummer"));
    kopBand.addLabel(QStringLiteral("QRLabelDatum"), 0, a + 17, QStringLiteral("Datum"));
    kopBand.addLabel(QStringLiteral("QRDBTextDatum"), 28, a + 17,
                     rix::sys::formatDateTime(QStringLiteral("dd-mm-yyyy"),
                                              kop.value(QStringLiteral("orderdatum")).toDate()));
    const Geadresseerde aan = Adres(kop, debiteur);
    kopBand.addLabel(QStringLiteral("QRLabelAdresNaam"), 105, a + 12, aan.naam);
    kopBand.addLabel(QStringLiteral("QRLabelAdresAdres"), 105, a + 17, aan.adres);
    kopBand.addLabel(QStringLiteral("QRLabelAdresPcPlaats"), 105, a + 22, aan.postkodePlaats);

    const std::tuple<const char*, const char*, QString> gegevens[] = {
        {"BestemdVoor", "Bestemd voor", tekst(kop, "BestemdVoor")},
        {"UwBonNr", "Uw bonnr.", tekst(kop, "UwBonNr")},
        {"WerkNr", "Werknr.", tekst(kop, "WerkNr")},
        {"Telefoon", "Telefoon", tekst(debiteur, "DebiteurTelefoonnummer")},
        {"Faxnr", "Faxnr.", tekst(debiteur, "DebiteurFaxnummer")},
        {"Omschrijving", "Omschrijving", tekst(kop, "AlgOmschrijving")}};
    int i = 0;
    for (const auto& [naam, label, waarde] : gegevens) {
        // Rows step by 5 mm. Without the fax block the first is at 36 + 34 = 70 and the sixth at
        // 95, which leaves room inside the band of 104; a further row would come at 100.
        const double top = a + 34 + 5 * i++;
        const QString n = QString::fromLatin1(naam);
        kopBand.addLabel(QStringLiteral("QRLabel") + n, 0, top, QString::fromLatin1(label));
        kopBand.addLabel(QStringLiteral("QRLabelDp") + n, 28, top, QStringLiteral(":"));
        kopBand.addLabel(QStringLiteral("QRDBTextKop") + n, 31, top, waarde);
    }

    // column heads under the page header
    auto& kolomKoppen = kopBand.addChild(QStringLiteral("ChildBandKoppen"), 8);
    // One table places both the heads and the detail fields, so a column moved here moves in both.
    // veld must be a field name of the in-memory source. The last column ends at 168 + 22 = 190,
    // the width of A4 between margins of 10.
    struct Kolom {
        const char* veld;
        const char* kop;
        double links, breedte;
        bool rechts;
    };
    const Kolom kolommen[] = {
        {"Aantal", "Aantal", 0, 14, true},       {"Omschrijving", "Omschrijving", 17, 68, false},
        {"Lengte", "Lengte", 86, 16, true},      {"Breedte", "Breedte", 103, 16, true},
        {"Dikte", "Dikte", 120, 12, true},       {"Prijs", "Prijs", 133, 20, true},
        {"PrijsEenheid", "per", 155, 14, false}, {"Bedrag", "Bedrag", 168, 22, true}};
    for (const Kolom& k : kolommen) {
        Element& e =
            kolomKoppen.addLabel(QStringLiteral("QRLabelKop") + QString::fromLatin1(k.veld),
                                 k.links, 1, QString::fromLatin1(k.kop));
        e.setBold();
        if (k.rechts) {
            // Right alignment needs a fixed width to align against; an auto-sized label would just
            // start at its left edge.
            e.autoSize = false;
            e.width = k.breedte;
            e.setAlignment(Qt::AlignRight);
        }
    }
    kolomKoppen.addLine(QStringLiteral("QRShapeKoppen"), 0, 6.5, 190);

    // A band of height 0 prints nothing itself. It gives the footer a group whose last page can be
    // asked for; all rows carry the same offer number, so there is one group.
    auto& groep = r.addGroupHeader(QStringLiteral("QRGroupOfferte"), 0, QStringLiteral("Nummer"));
    groep.forceNewPage = true;

    // one band for article and text lines: a text line shows its text in place of the columns
    auto& regel = r.addDetail(QStringLiteral("QRBandRegel"), 4.8);
    // Pointers to elements owned by the band; they are used by the callback during generate(),
    // while the report still exists.
    QList<Element*> artikelVelden;
    for (const Kolom& k : kolommen) {
        Element& e = regel.addField(QStringLiteral("QRDBText") + QString::fromLatin1(k.veld),
                                    k.links, 0, k.breedte, QString::fromLatin1(k.veld));
        e.autoSize = false;
        if (k.rechts)
            e.setAlignment(Qt::AlignRight);
        artikelVelden << &e;
    }
    // Lies over the article columns from 17 mm on, so the two must never be visible together.
    Element& regelTekst =
        regel.addField(QStringLiteral("QRDBTextTekst"), 17, 0, 173, QStringLiteral("Tekst"));
    // Runs per row on the same reused elements, so both sides are set each time; setting just one
    // would leave the state of the previous row behind.
    regel.beforePrint = [&r, artikelVelden, &regelTekst](Band&, bool&) {
        const bool tekstRegel = !r.value(QStringLiteral("Soort")).toString().isEmpty();
        for (Element* e : artikelVelden)
            e->visible = !tekstRegel;
        regelTekst.visible = tekstRegel;
    };

    auto& voet = r.addPageFooter(QStringLiteral("PageFooterBand1"), 22);
    // On earlier pages the whole footer band is suppressed, so totals appear once, at the end of
    // the offer.
    voet.beforePrint = [&r, &groep](Band&, bool& print) { print = r.isLastPageOfGroup(&groep); };
    voet.addLine(QStringLiteral("QRShapeTotaal"), 120, 0, 70);
    // The amount is turned into text at once, which works because the totals were completed before
    // the layout. The names built here are looked up again below to make the closing row bold.
    const auto bedragRegel = [&voet](const QString& naam, double top, const QString& label,
                                     Money bedrag) {
        voet.addLabel(QStringLiteral("QRLabel") + naam, 120, top, label);
        Element& e = voet.addLabel(QStringLiteral("QRExpr") + naam, 160, top,
                                   rix::sys::formatMoney(QStringLiteral("0.00"), bedrag));
        e.autoSize = false;
        e.width = 30;
        e.setAlignment(Qt::AlignRight);
    };
    bedragRegel(QStringLiteral("Totaal"), 2, QStringLiteral("Totaal bedrag"), totalen.totaal());
    // Leaving out the VAT row does not move the amount to pay, which stays at 12 mm.
    if (tarieven.btwPlichtig)
        bedragRegel(QStringLiteral("BTW"), 7, QStringLiteral("B.T.W."), totalen.btw());
    bedragRegel(QStringLiteral("TeBetalen"), 12, QStringLiteral("Te betalen in Euro"),
                totalen.teBetalen());
    voet.element(QStringLiteral("QRLabelTeBetalen"))->setBold();
    voet.element(QStringLiteral("QRExprTeBetalen"))->setBold();
    return r.generate();
}
