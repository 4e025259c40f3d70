/*
 * Prints the sales per article from Temptab on A4, without group breaks or subtotals. The rows are
 * copied into memory first and the report is laid out on that copy. The closing totals are not
 * added up here: they arrive in t, so the caller must have computed them over the same rows that
 * Temptab holds.
 */
#include "clients/layouts/onwomzart2.h"

#include "platform/db/statement.h"
#include "platform/report/datasource.h"
#include "platform/report/report.h"
#include "platform/sys/formats.h"

using namespace rix::report;

PageDocument TOmzetPerArtikelQuickReport2::maak(const rix::clients::layouts::OmzetArtikelTotaal& t,
                                                const QString& kopTekst, const QDate& datum,
                                                const rix::clients::layouts::Grenzen& periode,
                                                const rix::clients::layouts::Grenzen& boekjaar)
{
    // Temptab is a layout of this run only, not a catalogue table: read it by its index order
    MemoryDataSource bron({"ArtKode", "ArtOms", "Bedrag", "Aantal", "Fabrikant"});
    {
        // COALESCE makes a missing manufacturer or description sort as empty text, so NULL and
        // empty values stand together instead of forming two runs. ArtKode settles the order of
        // articles that share both.
        rix::db::Statement q(db_,
                             QStringLiteral("SELECT ArtKode, ArtOms, Bedrag, Aantal, Fabrikant "
                                            "FROM Temptab ORDER BY COALESCE(Fabrikant, ''), "
                                            "COALESCE(ArtOms, ''), ArtKode"));
        // The numbers are positions in the select list, which has the same order as the columns of
        // bron. The amount is read as Money, which lets its field take the mask 0.00.
        for (q.exec(); q.next();)
            bron.append(
                {q.value(0), q.value(1), QVariant::fromValue(q.money(2)), q.value(3), q.value(4)});
    }

    Report r(QStringLiteral("Omzetstatistiek per artikel "));
    r.page = PageSetup::a4();
    r.page.setMargins(10);
    r.data = &bron;
    r.printIfEmpty = false;
    const double breedte = r.page.printableWidth();

    auto& kop = r.addPageHeader(QStringLiteral("PageHeader"), 32);
    kop.addLabel(QStringLiteral("Bedrijf"), 0, 0, kopTekst);
    kop.addLabel(QStringLiteral("Titel"), 0, 6, QStringLiteral("Omzetstatistiek per artikel "))
        .setBold()
        .setFontSize(12);
    // The date is the one handed in by the caller, not the system date, and is therefore a plain
    // label.
    kop.addLabel(QStringLiteral("Datum"), breedte - 40, 0,
                 QStringLiteral("Datum :") + rix::sys::dateToStr(datum));
    kop.addSystemData(QStringLiteral("Blad"), breedte - 40, 6, SystemData::PageNumber,
                      QStringLiteral("Blad: "));
    kop.addLabel(QStringLiteral("Periode"), 0, 13,
                 QStringLiteral("Periode ") + periode.vanaf + QStringLiteral(" t/m ") +
                     periode.totEnMet);
    kop.addLabel(QStringLiteral("Boekjaar"), 60, 13,
                 QStringLiteral("Boekjaar ") + boekjaar.vanaf + QStringLiteral(" t/m ") +
                     boekjaar.totEnMet);
    kop.addLabel(QStringLiteral("KopArtikelnr"), 0, 24, QStringLiteral("Artikelnr.")).setBold();
    kop.addLabel(QStringLiteral("KopOmschrijving"), 22, 24, QStringLiteral("Omschrijving"))
        .setBold();
    // A right-aligned heading needs the width of its column: 88 with a width of 24 ends at 112,
    // the same edge as the Bedrag field and its total below.
    kop.addLabel(QStringLiteral("KopBedrag"), 88, 24, QStringLiteral("Bedrag"))
        .resize(24, 0)
        .setBold()
        .setAlignment(Qt::AlignRight);
    kop.addLabel(QStringLiteral("KopAantal"), 113, 24, QStringLiteral("Aantal"))
        .resize(22, 0)
        .setBold()
        .setAlignment(Qt::AlignRight);
    kop.addLabel(QStringLiteral("KopMerk"), 140, 24, QStringLiteral("Merk")).setBold();

    auto& regel = r.addDetail(QStringLiteral("Detail"), 4.5);
    regel.addField(QStringLiteral("ArtKode"), 0, 0, 20, QStringLiteral("ArtKode"));
    regel.addField(QStringLiteral("ArtOms"), 22, 0, 65, QStringLiteral("ArtOms"));
    regel
        .addField(QStringLiteral("Bedrag"), 88, 0, 24, QStringLiteral("Bedrag"),
                  QStringLiteral("0.00"))
        .setAlignment(Qt::AlignRight);
    regel.addField(QStringLiteral("Aantal"), 113, 0, 22, QStringLiteral("Aantal"))
        .setAlignment(Qt::AlignRight);
    regel.addField(QStringLiteral("Fabrikant"), 140, 0, 50, QStringLiteral("Fabrikant"));

    auto& samen = r.addSummary(QStringLiteral("Summary"), 8);
    samen.addLabel(QStringLiteral("TotaalLabel"), 22, 2, QStringLiteral("Totaal"));
    // Both totals are turned into text before the lambdas are made and are captured by value, so
    // printing them depends neither on t nor on the rows. The amount uses the same mask as the
    // detail.
    const QString bedrag = rix::sys::formatMoney(QStringLiteral("0.00"), t.bedrag);
    const QString aantal = rix::sys::formatFloat(QString(), t.aantal);
    samen
        .addExpression(QStringLiteral("TotaalBedrag"), 88, 2, 24,
                       [bedrag] { return QVariant(bedrag); })
        .setAlignment(Qt::AlignRight);
    samen
        .addExpression(QStringLiteral("TotaalAantal"), 113, 2, 22,
                       [aantal] { return QVariant(aantal); })
        .setAlignment(Qt::AlignRight);
    return r.generate();
}
