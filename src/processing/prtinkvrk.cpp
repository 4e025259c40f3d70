/*
 * Prints the purchase or sales journal of one period as bookings with their lines beneath them.
 * maak runs two queries over the same journal, year and period, one for the bookings and one for
 * the lines, and links the two in-memory sources on Mutatienr so that the lines follow their
 * booking. Purchase and sales share the whole layout and differ in tables, relation, some headings
 * and masks. The total is added up while the lines are read, before any band exists.
 */
#include "processing/prtinkvrk.h"

#include "platform/report/report.h"
#include "platform/sys/formats.h"
#include "processing/afdbasis_regels.h"

#include <QDate>

using namespace rix::processing;
using rix::db::Database;
using rix::report::MemoryDataSource;
using rix::report::Report;

namespace
{

// Used for most amounts and the total; the purchase booking amount and some forms of Aantal have a
// mask of their own.
const QString Bedragmasker = QStringLiteral("##,###,##0.00");

} // namespace

// The database is held by reference and has to outlive this object; the variant code is taken over
// by value.
TInkoopVerkoopQuickReport::TInkoopVerkoopQuickReport(Database& db, Soort soort, QString variantKode)
    : db_(db), soort_(soort), variantKode_(std::move(variantKode))
{
}

rix::report::PageDocument TInkoopVerkoopQuickReport::maak(const Journaalperiode& p,
                                                          const QString& bedrijf)
{
    const bool inkoop = soort_ == Inkoop;
    // Only the purchase journal looks at the variant code. With code 1 its last line column is
    // headed as a shipment number and printed as a whole number.
    const bool zendingen = inkoop && variantKode_ == QLatin1String("1");
    const QString boekingTabel = inkoop ? QStringLiteral("inkpboek") : QStringLiteral("vrkpboek");
    const QString regelTabel = inkoop ? QStringLiteral("inkpbkrg") : QStringLiteral("vrkpbkrg");
    // The relation's number has the same column name in the booking table and in the relation
    // table, so this one name serves the select and both sides of the join.
    const QString relatieVeld =
        inkoop ? QStringLiteral("Crediteurnummer") : QStringLiteral("Debiteurnummer");
    // Both queries below take these values, so their question marks have to stay in the order
    // journal code, book year, period.
    const QVariantList periode{p.dagboekkode, p.boekjaar, p.periode};

    QString afkorting;
    {
        Opdracht q(db_, QStringLiteral("SELECT Afkorting FROM %1 WHERE Kode = ?")
                            .arg(tabel(QStringLiteral("dagbkn"))));
        rix::db::Statement& r = q.voerUit({p.dagboekkode});
        // An unknown journal code leaves the abbreviation empty and does not stop the report.
        if (r.next())
            afkorting = r.value(0).toString();
    }

    MemoryDataSource boekingen({"Mutatienr", "Relatie", "Naam1", "Faktuurnummer", "Faktuurdatum",
                                "Omschrijving", "BedragNL", "BedragV", "Valuta"});
    {
        // The left joins keep a booking whose relation or currency is not found; it then prints
        // without that name or currency. All four markers are filled in by a single arg call, and
        // %4 occurs three times.
        Opdracht q(db_,
                   QStringLiteral("SELECT b.Mutatienr, b.%4, r.Naam1, b.Faktuurnummer, "
                                  "b.Faktuurdatum, b.Omschrijving, b.BedragNL, b.BedragV, "
                                  "v.Afkorting FROM %1 b LEFT JOIN %2 r ON r.%4 = b.%4 LEFT JOIN "
                                  "%3 v ON v.Kode = b.ValutaKode WHERE b.Dagboekkode = ? AND "
                                  "b.Boekjaar = ? AND b.Periode = ? ORDER BY b.Mutatienr")
                       .arg(tabel(boekingTabel),
                            tabel(inkoop ? QStringLiteral("Credprs") : QStringLiteral("Debprs")),
                            tabel(QStringLiteral("valuta")), relatieVeld));
        rix::db::Statement& r = q.voerUit(periode);
        while (r.next()) {
            // A missing or unreadable invoice date becomes an empty text.
            const QDate datum = QDate::fromString(r.value(4).toString(), Qt::ISODate);
            boekingen.append({r.value(0), r.value(1), r.value(2), r.value(3),
                              datum.isValid() ? rix::sys::dateToStr(datum) : QString(), r.value(5),
                              r.value(6), r.value(7), r.value(8)});
        }
    }

    MemoryDataSource regels({"Mutatienr", "Mutatievolgnr", "RekeningNummer", "Rekoms",
                             "Omschrijving", "Kostenplaats", "BedragNL", "BedragV", "Aantal"});
    rix::sys::Money totaal;
    {
        // Sorted on the booking number first, like the bookings, and then on the line number
        // within the booking.
        Opdracht q(db_, QStringLiteral("SELECT Mutatienr, Mutatievolgnr, RekeningNummer, Rekoms, "
                                       "Omschrijving, KostenPlaats, BedragNL, BedragV, Aantal "
                                       "FROM %1 WHERE Dagboekkode = ? AND Boekjaar = ? AND "
                                       "Periode = ? ORDER BY Mutatienr, Mutatievolgnr")
                            .arg(tabel(regelTabel)));
        rix::db::Statement& r = q.voerUit(periode);
        // Turns the sign of a line amount for printing. A null stays empty, so it does not turn up
        // as a zero amount.
        const auto tegengesteld = [](const QVariant& v) {
            return v.isNull() ? QVariant() : QVariant(-v.toDouble());
        };
        while (r.next()) {
            // The total takes the amount as stored, before the sign is turned. Lines stored as
            // 60.00 and 40.00 print as -60.00 and -40.00 and add 100.00 to the total. Aantal keeps
            // its sign.
            totaal += r.money(6);
            regels.append({r.value(0), r.value(1), r.value(2), r.value(3), r.value(4), r.value(5),
                           tegengesteld(r.value(6)), tegengesteld(r.value(7)), r.value(8)});
        }
    }
    // Ties the lines to the current booking: for each booking only the lines with the same
    // Mutatienr are offered to the sub-detail.
    regels.setMaster(&boekingen, QStringLiteral("Mutatienr"), QStringLiteral("Mutatienr"));

    Report rapport(inkoop ? QStringLiteral("InkoopQuickReport")
                          : QStringLiteral("VerkoopQuickReport"));
    rapport.page = rix::report::PageSetup::a4();
    rapport.page.setMargins(10);
    // The bookings drive the report and the lines come in through the sub-detail. Both sources are
    // local variables passed by address or reference, so generate() has to run within this method.
    rapport.data = &boekingen;
    rapport.font.pointSize = 8;

    auto& kop = dagboekKop(rapport,
                           inkoop ? QStringLiteral("Overzicht inkoopboek")
                                  : QStringLiteral("Overzicht verkoopboek"),
                           bedrijf, p, afkorting, 150);

    // columns: number, relation / account, name / description, ...
    struct Kolom {
        const char* naam;
        double links;
        QString boven, onder;
    };
    // The upper heading belongs to the booking and the lower one to its lines, as both print in
    // the same columns. At 84, for instance, a booking shows its invoice date and a line its
    // description.
    const Kolom koppen[] = {
        {"Nr", 0, QStringLiteral("Mutnr."), QStringLiteral("Nr.")},
        {"Relatie", 12, inkoop ? QStringLiteral("Crediteur") : QStringLiteral("Debiteur"),
         QStringLiteral("Reknr.")},
        {"Naam", 28, {}, QStringLiteral("Rekening omschrijving")},
        {"Faktnr", 70, QStringLiteral("Faktnr."), {}},
        {"Omschr", 84, QStringLiteral("Faktdat."),
         inkoop ? QStringLiteral("Omschrijv. boeking") : QStringLiteral("Omschrijv.boeking")},
        {"Omschr2", 100, QStringLiteral("Omschrijving"), {}},
        {"Kpl", 130, QStringLiteral("Kosten-"), QStringLiteral("plaats")},
        {"NL", 143, QStringLiteral("Bedr. Euro"), QStringLiteral("Bedr. Euro")},
        {"V", 162, QStringLiteral("Bedr. vr. val."), QStringLiteral("Bedr. vr. val.")},
        {"Val", 181, QStringLiteral("Val."),
         zendingen ? QStringLiteral("Zend. Nr.") : QStringLiteral("Aantal")},
    };
    for (const Kolom& k : koppen) {
        if (!k.boven.isEmpty())
            kop.addLabel(QStringLiteral("Kop1") + QLatin1String(k.naam), k.links, 22, k.boven);
        if (!k.onder.isEmpty())
            kop.addLabel(QStringLiteral("Kop2") + QLatin1String(k.naam), k.links, 27, k.onder);
    }
    kop.addLine(QStringLiteral("Lijn"), 0, 32.5, rapport.page.printableWidth());

    // Amount fields are all 18 wide and right-aligned, so booking, line and total amounts end at
    // the same edge, for example 143 + 18 = 161.
    const auto bedragVeld = [](rix::report::Band& band, const QString& naam, double links,
                               const QString& veld, const QString& masker) {
        band.addField(naam, links, 0, 18, veld, masker)
            .setAlignment(Qt::AlignRight)
            .onPrintDo(nulLeeg);
    };

    auto& boeking = rapport.addDetail(QStringLiteral("Boeking"), 5);
    boeking.addField(QStringLiteral("Mutatienr"), 0, 0, 10, QStringLiteral("Mutatienr"));
    boeking.addField(QStringLiteral("Relatie"), 12, 0, 14, QStringLiteral("Relatie"));
    boeking.addField(QStringLiteral("Naam1"), 28, 0, 40, QStringLiteral("Naam1"));
    boeking.addField(QStringLiteral("Faktuurnummer"), 70, 0, 13, QStringLiteral("Faktuurnummer"));
    boeking.addField(QStringLiteral("Faktuurdatum"), 84, 0, 16, QStringLiteral("Faktuurdatum"));
    boeking.addField(QStringLiteral("BoekingOmschrijving"), 100, 0, 40,
                     QStringLiteral("Omschrijving"));
    // The purchase booking amount has a plain mask, unlike the sales booking and the lines.
    bedragVeld(boeking, QStringLiteral("BoekingBedragNL"), 143, QStringLiteral("BedragNL"),
               inkoop ? QStringLiteral("0.00") : Bedragmasker);
    bedragVeld(boeking, QStringLiteral("BoekingBedragV"), 162, QStringLiteral("BedragV"),
               Bedragmasker);
    boeking.addField(QStringLiteral("Valuta"), 181, 0, 10, QStringLiteral("Valuta"));

    // Hangs under the booking band and reads from regels, not from the report's main source.
    // Fields such as Omschrijving and BedragNL exist in both sources, so the band decides which
    // value is printed.
    auto& regel = rapport.addSubDetail(QStringLiteral("Regel"), 4.5, regels, &boeking);
    regel.addField(QStringLiteral("Mutatievolgnr"), 2, 0, 10, QStringLiteral("Mutatievolgnr"));
    regel.addField(QStringLiteral("RekeningNummer"), 12, 0, 14, QStringLiteral("RekeningNummer"));
    regel.addField(QStringLiteral("Rekoms"), 28, 0, 40, QStringLiteral("Rekoms"));
    // This field may be 45 wide, up to 129, because a line has no invoice data to print there; the
    // cost centre follows at 130.
    regel.addField(QStringLiteral("RegelOmschrijving"), 84, 0, 45, QStringLiteral("Omschrijving"));
    regel.addField(QStringLiteral("Kostenplaats"), 130, 0, 12, QStringLiteral("Kostenplaats"));
    bedragVeld(regel, QStringLiteral("RegelBedragNL"), 143, QStringLiteral("BedragNL"),
               Bedragmasker);
    bedragVeld(regel, QStringLiteral("RegelBedragV"), 162, QStringLiteral("BedragV"), Bedragmasker);
    // The mask depends on what the column holds: a whole number for shipments, an amount mask for
    // other purchases and two plain decimals for sales.
    regel
        .addField(QStringLiteral("Aantal"), 181, 0, 10, QStringLiteral("Aantal"),
                  inkoop ? (zendingen ? QStringLiteral("#0") : Bedragmasker)
                         : QStringLiteral("0.00"))
        .setAlignment(Qt::AlignRight)
        .onPrintDo([inkoop](rix::report::Element& e, QString& tekst) {
            // The shared handler runs first. After it, a text of just 0, which a mask for whole
            // numbers can give, is also cleared for purchases.
            nulLeeg(e, tekst);
            if (inkoop && tekst == QLatin1String("0"))
                tekst.clear();
        });

    auto& samenvatting = rapport.addSummary(QStringLiteral("Summary"), 8);
    samenvatting.addLine(QStringLiteral("TotaalLijn"), 143, 1, 18);
    samenvatting.addLabel(QStringLiteral("Totaal"), 100, 2, QStringLiteral("Totaal"));
    // The expression runs later, during generate(), and carries its own copy of this number. Only
    // the euro amounts are totalled; the column in foreign currency has no total.
    const double som = totaal.toDouble();
    samenvatting
        .addExpression(
            QStringLiteral("TotaalBedragNL"), 143, 2, 18, [som] { return QVariant(som); },
            Bedragmasker)
        .setAlignment(Qt::AlignRight)
        .onPrintDo(nulLeeg);

    return rapport.generate();
}
