/*
 * Prints the savings points per debtor on A4, straight from the open table TmpSpaar. The index
 * chosen by volgorde fixes the row order before the table opens. The detail band has no plain
 * fields: its lambdas read the table's current record when a row is printed, so they depend on the
 * report moving that same table through its data source.
 */
#include "clients/layouts/onwsppt.h"

#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/report/dbsource.h"
#include "platform/report/report.h"
#include "platform/sys/formats.h"

using namespace rix::report;

PageDocument
TOverzichtSpaarpuntenQuickReport::maak(rix::clients::layouts::SpaarpuntenVolgorde volgorde,
                                       const QString& bedrijfsNaam, const QString& vanaf,
                                       const QString& totEnMet)
{
    rix::db::Table tmp(&db_, QStringLiteral("TmpSpaar"));
    tmp.SetRecordLocks(false);
    // The index is set before Open so that the rows come in the requested order from the first
    // record on.
    tmp.SetIndexName(rix::clients::layouts::SpaarpuntenIndex(volgorde));
    tmp.Open();
    DataSetSource bron(tmp);
    // Reads a field of the record the table stands on at the moment of the call, so the result
    // changes as the report advances.
    const auto tekst = [&tmp](const char* veld) {
        return tmp.FieldByName(QString::fromLatin1(veld))->AsString();
    };

    Report r(QStringLiteral("Overzicht spaarpunten"));
    r.page = PageSetup::a4();
    r.page.setMargins(10);
    r.data = &bron;
    r.printIfEmpty = true;
    const double breedte = r.page.printableWidth();

    auto& kop = r.addPageHeader(QStringLiteral("PageHeader"), 34);
    kop.addLabel(QStringLiteral("BedrijfsNaam"), 0, 0, bedrijfsNaam);
    kop.addLabel(QStringLiteral("Titel"), 0, 5, QStringLiteral("Overzicht spaarpunten"))
        .setBold()
        .setFontSize(14);
    kop.addSystemData(QStringLiteral("Tijd"), breedte - 25, 0, SystemData::Time)
        .resize(25, 0)
        .setAlignment(Qt::AlignRight);
    kop.addSystemData(QStringLiteral("Datum"), breedte - 25, 5, SystemData::Date)
        .resize(25, 0)
        .setAlignment(Qt::AlignRight);
    kop.addLine(QStringLiteral("Lijn"), 0, 13, breedte);
    kop.addLabel(QStringLiteral("Selectie"), 0, 16,
                 QStringLiteral("Periode vanaf  ") + vanaf + QStringLiteral("  tot en met  ") +
                     totEnMet);
    kop.addLabel(QStringLiteral("KopDebiteur"), 0, 26, QStringLiteral("Debiteur")).setBold();
    kop.addLabel(QStringLiteral("KopAdres"), 80, 26, QStringLiteral("Adresgegevens")).setBold();
    kop.addLabel(QStringLiteral("KopSpaarpunten"), breedte - 30, 26, QStringLiteral("Spaarpunten"))
        .resize(30, 0)
        .setBold()
        .setAlignment(Qt::AlignRight);

    auto& regel = r.addDetail(QStringLiteral("Detail"), 10);
    // The lambdas capture by reference; that holds because tmp and tekst live until generate() has
    // returned at the end of this method.
    regel.addExpression(QStringLiteral("QRDBText2"), 0, 0, 78, [&] {
        return QVariant(tekst("DebiteurNummer") + u' ' + tekst("DebiteurNaam"));
    });
    // The address is padded or cut to exactly 40 characters: one of 45 loses its last 5.
    regel.addExpression(QStringLiteral("QRDBText3"), 80, 0, 60, [&] {
        return QVariant(tekst("DebiteurAdres").leftJustified(40, u' ', true));
    });
    // Printed at height 5, under the address in the same band of 10, so a debtor takes two lines.
    regel.addExpression(QStringLiteral("QRDBText4"), 80, 5, 60, [&] {
        return QVariant(tekst("DebiteurPostKode") + u' ' + tekst("DebiteurPlaats"));
    });
    regel
        .addExpression(
            QStringLiteral("Spaartpunten"), breedte - 30, 0, 30,
            [&] {
                return QVariant(rix::sys::formatMoney(
                    QString(), tmp.FieldByName(QStringLiteral("Spaartpunten"))->AsCurrency()));
            })
        .setAlignment(Qt::AlignRight);

    auto& voet = r.addPageFooter(QStringLiteral("PageFooter"), 6);
    voet.addSystemData(QStringLiteral("Pagina"), 0, 1, SystemData::PageNumber,
                       QStringLiteral("Pagina "));
    return r.generate();
}
