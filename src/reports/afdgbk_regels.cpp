/*
 * Prints the ledger cards in one pass over the mutations. Each detail row is added to one shared
 * KaartTotalen just before it prints, and the page header and footer read that same object when
 * they are laid out, so the carried amounts and the final totals need no second query. The start
 * of a new account clears it. This depends on the order in which the bands run: moving the
 * counting or the reset changes the amounts on the pages.
 */
#include "reports/afdgbk_regels.h"

#include "dialogs/selectieframe_regels.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/report/dbsource.h"
#include "platform/report/report.h"
#include "platform/sys/formats.h"

#include <QHash>

using rix::report::Band;
using rix::report::Element;
using rix::report::Report;
using rix::sys::Money;

namespace rix::reports
{

using namespace rix::dialogs;

void KaartTotalen::tel(const QString& type, Money bedrag, const QVariant& hoeveel)
{
    if (type == QLatin1String("D"))
        debet += bedrag;
    else if (type == QLatin1String("C"))
        credit += bedrag;
    // An empty quantity is skipped; a filled one counts whatever the side of the mutation is.
    if (!hoeveel.isNull() && hoeveel.isValid())
        aantal += Money::fromDouble(hoeveel.toDouble());
}

QString KaartBedrag(Money bedrag)
{
    // Rounding is done in Money first, so the conversion to double only serves the formatting.
    return rix::sys::formatPrintf(QStringLiteral("%12.2f"), bedrag.rounded(2).toDouble());
}

QString KaartTotalen::saldo() const
{
    const Money s = debet - credit;
    // The amount is printed without a sign, the letter tells the side: debit 100 and credit 121
    // give 21,00C, and a zero balance gets "D".
    return s >= Money() ? KaartBedrag(s) + u'D' : KaartBedrag(-s) + u'C';
}

namespace
{

// Reads the descriptions once, so that the page headers need no query of their own while the
// cursor runs. An account that is not in the table gets an empty description.
QHash<QString, QString> rekeningOmschrijvingen(rix::db::Database& db)
{
    QHash<QString, QString> uit;
    rix::db::Query q(&db, QStringLiteral("SELECT \"RekeningNummer\" AS Nr, \"Omschrijving\" AS "
                                         "Oms FROM \"Grtbkrk\""));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        uit.insert(q.FieldByName(QStringLiteral("Nr"))->AsString(),
                   q.FieldByName(QStringLiteral("Oms"))->AsString());
    return uit;
}

} // namespace

rix::report::PageDocument GrootboekkaartenRapport(rix::db::Database& db, const BereikFilter& filter,
                                                  const KaartKop& kop)
{
    const QHash<QString, QString> omschrijving = rekeningOmschrijvingen(db);
    // The mutations are read as the pages are laid out: thousands of pages hold no rows.
    rix::report::TableCursorSource bron(db, QStringLiteral("gmmut"));
    bron.table().SetFilter(filter.filter());
    bron.table().SetFiltered(filter.filteren());

    Report r(QStringLiteral("GrootBoekkaartenQuickReport"));
    r.page = rix::report::PageSetup::a4();
    r.font.pointSize = 9;
    r.data = &bron;
    const double breedte = r.page.printableWidth();
    // Column places, mm: right edges of the amount columns.
    const double datum = 0, soort = 19, nummer = 31, oms = 47, btw = 108, aantal = 118, debet = 155,
                 credit = breedte;

    // Captured by reference in the bands below, as are the descriptions; both must live until
    // generate() returns.
    KaartTotalen totalen;
    auto rekening = [&r] { return r.value(QStringLiteral("Rekeningnummer")).toString(); };

    auto& kopBand = r.addPageHeader(QStringLiteral("PageHeader"), 27);
    kopBand.addLabel(QStringLiteral("BedrijfLabel"), 0, 0, kop.bedrijf);
    kopBand.addLabel(QStringLiteral("RekLabel"), 0, 7, QStringLiteral("Rek.")).setBold();
    kopBand
        .addExpression(QStringLiteral("RekNummer"), 10, 7, 20,
                       [rekening] { return QVariant(rekening()); })
        .setBold();
    kopBand
        .addExpression(
            QStringLiteral("RekOmschrijving"), 30, 7, 100,
            [rekening, &omschrijving] { return QVariant(omschrijving.value(rekening())); })
        .setBold();
    // The group header has no height and prints nothing itself. It marks the change of account,
    // starts the new page and carries the reset of the totals.
    auto& groep =
        r.addGroupHeader(QStringLiteral("RekeningGroep"), 0, QStringLiteral("Rekeningnummer"));
    groep.forceNewPage = true;
    // Tied to the group, so the page number counts per account; the group therefore has to be
    // created before this element.
    kopBand
        .addSystemData(QStringLiteral("Blad"), breedte - 20, 7,
                       rix::report::SystemData::GroupPageNumber, QStringLiteral("Blad "))
        .group = &groep;
    auto kopjes = [&](double top, std::initializer_list<std::pair<double, const char*>> l) {
        // The number of elements already in the band makes each name unique: five stand before the
        // first heading, which becomes "Kop5".
        for (const auto& [x, t] : l)
            kopBand.addLabel(QStringLiteral("Kop%1").arg(kopBand.elements().size()), x, top,
                             QString::fromUtf8(t));
    };
    kopjes(14, {{soort, "Boekstuk"}, {btw, "Btw"}});
    kopjes(
        19,
        {{datum, "Datum"}, {soort, "Srt."}, {nummer, "Nr."}, {oms, "Omschrijving"}, {btw, "kde"}});
    const QString aantalKop =
        kop.zendNummer ? QStringLiteral("Zend. Nr.") : QStringLiteral("Aantal");
    kopBand.addLabel(QStringLiteral("AantalKop"), aantal, 14, aantalKop);
    if (!kop.zendNummer)
        kopBand.addLabel(QStringLiteral("PlusMinKop"), aantal, 19, QStringLiteral("+/-"));
    RechtsLabel(kopBand, QStringLiteral("DebetKop"), debet, 19, QStringLiteral("Debet"));
    RechtsLabel(kopBand, QStringLiteral("CreditKop"), credit, 19, QStringLiteral("Credit"));
    kopBand.addLine(QStringLiteral("KopLijn"), 0, 25, breedte);

    auto bedrag = [](Band& band, const QString& naam, double rechts, double top,
                     std::function<QVariant()> waarde) -> Element& {
        // The box is 30 mm wide and ends at the given edge: 155 gives 125 to 155.
        auto& e = band.addExpression(naam, rechts - 30, top, 30, std::move(waarde));
        e.setAlignment(Qt::AlignRight);
        return e;
    };

    auto& transport = kopBand.addChild(QStringLiteral("TransportBand"), 5);
    // Only from an account's second page on is there something to carry over. The totals then hold
    // the rows of its earlier pages, as the rows of this page are not counted yet.
    transport.beforePrint = [&r, &groep](Band&, bool& print) {
        print = r.groupPageNumber(&groep) > 1;
    };
    transport.addLabel(QStringLiteral("TransportLabel"), oms, 0, QStringLiteral("Transport"));
    bedrag(transport, QStringLiteral("TransportDebet"), debet, 0,
           [&totalen] { return QVariant(KaartBedrag(totalen.debet)); });
    bedrag(transport, QStringLiteral("TransportCredit"), credit, 0,
           [&totalen] { return QVariant(KaartBedrag(totalen.credit)); });

    // Without this reset an account would start with the sums of the one before it.
    groep.beforePrint = [&totalen](Band&, bool&) { totalen = KaartTotalen(); };

    auto& regel = r.addDetail(QStringLiteral("Detail"), 4.5);
    // Counts the row before it prints, so the footer of the same page already includes it.
    regel.beforePrint = [&r, &totalen](Band&, bool&) {
        totalen.tel(r.value(QStringLiteral("Type")).toString(),
                    Money::fromDouble(r.value(QStringLiteral("BedragNL")).toDouble()),
                    r.value(QStringLiteral("Aantal")));
    };
    regel.addExpression(QStringLiteral("Boekstukdatum"), datum, 0, 19, [&r] {
        return QVariant(DatumTekst(r.value(QStringLiteral("Boekstukdatum"))));
    });
    regel.addField(QStringLiteral("Boeksoort"), soort, 0, 12, QStringLiteral("Boeksoort"));
    NulOnderdrukken(
        regel.addField(QStringLiteral("Boekstuknr"), nummer, 0, 16, QStringLiteral("Boekstuknr")));
    regel.addField(QStringLiteral("Omschrijving"), oms, 0, 60, QStringLiteral("Omschrijving"));
    NulOnderdrukken(
        regel.addField(QStringLiteral("BTWKode"), btw, 0, 9, QStringLiteral("BTWKode")));
    // Shipment numbers print without a number format; quantities get two decimals.
    auto& hoeveel =
        regel.addField(QStringLiteral("Aantal"), aantal, 0, 20, QStringLiteral("Aantal"),
                       kop.zendNummer ? QString() : QStringLiteral("0.00"));
    if (!kop.zendNummer)
        NulOnderdrukken(hoeveel);
    // Returns an empty value for the other side, so a mutation fills at most one of the two
    // columns. The lambda keeps only the pointer to the type, which must therefore be a literal or
    // live as long.
    auto kant = [&r](const char* type) {
        return [&r, type] {
            if (r.value(QStringLiteral("Type")).toString() != QLatin1String(type))
                return QVariant();
            return QVariant(rix::sys::formatFloat(QStringLiteral("0.00"),
                                                  r.value(QStringLiteral("BedragNL")).toDouble()));
        };
    };
    bedrag(regel, QStringLiteral("Debet"), debet, 0, kant("D"));
    bedrag(regel, QStringLiteral("Credit"), credit, 0, kant("C"));

    // The footer holds two sets of elements in the same place: the amounts carried forward and the
    // account's closing line. Its beforePrint shows one set and hides the other.
    auto& voet = r.addPageFooter(QStringLiteral("PageFooter"), 11);
    auto& transporteren = voet.addLabel(QStringLiteral("TransporterenLabel"), oms, 1,
                                        QStringLiteral("Transporteren"));
    auto& transDebet = bedrag(voet, QStringLiteral("TransporterenDebet"), debet, 1,
                              [&totalen] { return QVariant(KaartBedrag(totalen.debet)); });
    auto& transCredit = bedrag(voet, QStringLiteral("TransporterenCredit"), credit, 1,
                               [&totalen] { return QVariant(KaartBedrag(totalen.credit)); });
    QList<Element*> totaalRegel;
    totaalRegel << &voet.addLabel(QStringLiteral("PeriodeLabel"), 0, 1, QStringLiteral("Periode"));
    totaalRegel << &voet.addLabel(QStringLiteral("Periode"), 14, 1,
                                  kop.periode.trimmed().isEmpty() ? QStringLiteral("00")
                                                                  : kop.periode);
    totaalRegel << &voet.addLabel(QStringLiteral("SaldoLabel"), 24, 1, QStringLiteral("Saldo"));
    totaalRegel << &voet.addExpression(QStringLiteral("Saldo"), 35, 1, 30,
                                       [&totalen] { return QVariant(totalen.saldo()); });
    // Shipment numbers are not added up, so the closing line then has no quantity total.
    if (!kop.zendNummer)
        totaalRegel << &bedrag(voet, QStringLiteral("AantalTotaal"), aantal + 20, 1,
                               [&totalen] { return QVariant(KaartBedrag(totalen.aantal)); });
    totaalRegel << &bedrag(voet, QStringLiteral("DebetTotaal"), debet, 1,
                           [&totalen] { return QVariant(KaartBedrag(totalen.debet)); });
    totaalRegel << &bedrag(voet, QStringLiteral("CreditTotaal"), credit, 1,
                           [&totalen] { return QVariant(KaartBedrag(totalen.credit)); });
    // Relies on the order of the list: the first four entries are the period and balance texts,
    // the rest are the amounts, three with quantities and two with shipment numbers. An element
    // added to the front part means adjusting the 4.
    for (Element* e : totaalRegel.mid(4))
        NulOnderdrukken(*e);
    // For an account of three pages, pages 1 and 2 end with "Transporteren" and page 3 with the
    // totals. The list is captured by value, the elements themselves are shared.
    voet.beforePrint = [&, totaalRegel](Band&, bool&) {
        const bool verder = r.groupContinues(&groep);
        for (Element* e : {&transporteren, &transDebet, &transCredit})
            e->visible = verder;
        for (Element* e : totaalRegel)
            e->visible = !verder;
    };
    // The pages must be made here, while the source, totals and lambdas that the bands refer to
    // still exist.
    return r.generate();
}

} // namespace rix::reports
