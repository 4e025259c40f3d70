/*
 * Prints packing slips and then marks their orders as sent. Each pass selects order numbers, reads
 * their lines into a memory source, lays that source out as a report and hands the document to the
 * preview or the printer. Only after the output reports Printed, and not for a reprint, are
 * status, slip number and assortment dates written. The marking reads the same rows the layout
 * used, so the dates belong to the lines that were printed. A failed output ends the run, while a
 * pass completed before it stays marked.
 */
#include "invoicing/pakbonrun.h"

#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/report/datasource.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "platform/sys/formats.h"

namespace rix::invoicing
{

using rix::report::Band;
using rix::report::Element;
using rix::report::MemoryDataSource;
using rix::report::Report;

namespace
{

// leesRegels fills these fields by position, so the names must stay in the same sequence as the
// columns of RegelSql; a column added halfway in only one of the two shifts every value after it.
const QStringList Velden = {"Nummer",        "DebiteurNummer",   "PakbonNummer",
                            "Status",        "Afleverdatum",     "Aflevercondities",
                            "VerzendNaam",   "VerzendAdres",     "VerzendPostKode",
                            "VerzendPlaats", "BedragenOpPakbon", "VolgNummer",
                            "ArtikelNummer", "Aantal",           "ArtikelOmschrijving",
                            "Fabrikant",     "ValutaPrijs",      "KortingsPercentage",
                            "BTWKode",       "IsTekst",          "Tekst",
                            "IsEmballage",   "Eenheid"};

// The left joins keep an order in the result when it has no lines, when its debtor has no row in
// AanvDebp or when an article is missing from AanvArt; the fields concerned are then null.
const QString RegelSql = QStringLiteral(
    "SELECT h.Nummer AS Nummer, h.DebiteurNummer AS DebiteurNummer, "
    "h.PakbonNummer AS PakbonNummer, h.Status AS Status, h.Afleverdatum AS Afleverdatum, "
    "h.Aflevercondities AS Aflevercondities, h.VerzendNaam AS VerzendNaam, "
    "h.VerzendAdres AS VerzendAdres, h.VerzendPostKode AS VerzendPostKode, "
    "h.VerzendPlaats AS VerzendPlaats, d.BedragenOpPakbon AS BedragenOpPakbon, "
    "r.VolgNummer AS VolgNummer, r.ArtikelNummer AS ArtikelNummer, r.Aantal AS Aantal, "
    "r.ArtikelOmschrijving AS ArtikelOmschrijving, r.Fabrikant AS Fabrikant, "
    "r.ValutaPrijs AS ValutaPrijs, r.KortingsPercentage AS KortingsPercentage, "
    "r.BTWKode AS BTWKode, r.IsTekst AS IsTekst, r.Tekst AS Tekst, "
    "r.IsEmballage AS IsEmballage, a.Eenheid AS Eenheid "
    "FROM facthfd h LEFT JOIN factrgl r ON r.Nummer = h.Nummer "
    "LEFT JOIN AanvDebp d ON d.DebiteurNummer = h.DebiteurNummer "
    "LEFT JOIN AanvArt a ON a.Kode = r.ArtikelNummer "
    "WHERE h.Nummer = ? ORDER BY r.VolgNummer");

QString tekst(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// The rows of the slips: one per line, the header's fields on each; an order without lines
// gives one row without a line.
void leesRegels(rix::db::Database& db, const QList<qint64>& orders, MemoryDataSource& bron)
{
    bron.setFields(Velden);
    rix::db::Statement lees(db, RegelSql, QStringLiteral("factrgl"));
    // The statement runs once per order, so the slips follow the sequence of `orders` and the rows
    // of one order stay together. The report's grouping on Nummer needs that.
    for (qint64 nummer : orders)
        for (lees.exec({nummer}); lees.next();) {
            QVariantList rij;
            for (int i = 0; i < Velden.size(); ++i)
                rij << lees.value(i);
            bron.append(rij);
        }
}

QString plaatsRegel(const QString& postcode, const QString& plaats)
{
    return postcode.trimmed().isEmpty() ? plaats : postcode + QLatin1Char(' ') + plaats;
}

rix::report::PageDocument maakDocument(MemoryDataSource& bron, const PakbonRunParameters& p)
{
    // Variant "9" adds phone and fax, and leaves out the delivery method, the brand and the colli
    // total.
    const bool ormbon = p.variantKode.trimmed() == QLatin1String("9");
    Report r(QStringLiteral("Pakbon"));
    r.page = rix::report::PageSetup::a4();
    r.page.setMargins(10);
    r.data = &bron;
    // The lambdas below keep a pointer to this local report and read its current row through it,
    // so they may run only while generate() is at work, not after this function has returned.
    Report* rp = &r;
    auto waarde = [rp](const char* veld) { return rp->value(QLatin1String(veld)); };
    auto zonderBedragen = [waarde] {
        // Only an exact "N" hides the amounts. A debtor without a row gives an empty text here,
        // and the amounts are printed.
        return tekst(waarde("BedragenOpPakbon")) == QLatin1String("N");
    };
    auto verbergBedrag = [zonderBedragen](Element&, QString& t) {
        if (zonderBedragen())
            t.clear();
    };

    auto& kop = r.addPageHeader(QStringLiteral("PageHeader"), 70);
    const PakbonBedrijf& b = p.bedrijf;
    kop.addLabel(QStringLiteral("BedrijfNaam"), 0, 0, b.naam).setBold().setFontSize(12);
    kop.addLabel(QStringLiteral("BedrijfAdres"), 0, 6, b.adres);
    kop.addLabel(QStringLiteral("BedrijfPlaats"), 0, 10, plaatsRegel(b.postcode, b.woonplaats));
    if (ormbon) {
        kop.addLabel(QStringLiteral("BedrijfTelefoon"), 0, 14, b.telefoon);
        kop.addLabel(QStringLiteral("BedrijfFax"), 40, 14, b.fax);
    }
    kop.addLabel(QStringLiteral("ReklameTekst1"), 0, 18, b.reklameTekst1);
    kop.addLabel(QStringLiteral("Titel"), 150, 0, QStringLiteral("PAKBON"))
        .setBold()
        .setFontSize(14);
    kop.addLabel(QStringLiteral("AfleveradresKop"), 100, 18, QStringLiteral("Afleveradres:"));
    kop.addExpression(QStringLiteral("VerzendNaam"), 100, 22, 90,
                      [waarde] { return waarde("VerzendNaam"); });
    kop.addExpression(QStringLiteral("VerzendAdres"), 100, 26, 90,
                      [waarde] { return waarde("VerzendAdres"); });
    kop.addExpression(QStringLiteral("VerzendPlaats"), 100, 30, 90, [waarde] {
        return plaatsRegel(tekst(waarde("VerzendPostKode")), tekst(waarde("VerzendPlaats")));
    });
    kop.addLabel(QStringLiteral("DebiteurNummerKop"), 0, 36, QStringLiteral("Debiteur nummer"));
    kop.addExpression(QStringLiteral("DebiteurNummer"), 35, 36, 30,
                      [waarde] { return waarde("DebiteurNummer"); });
    kop.addLabel(QStringLiteral("PakbonNummerKop"), 0, 40, QStringLiteral("Pakbon nummer "));
    // a new slip takes its order's number as it goes out
    kop.addExpression(QStringLiteral("PakbonNummer"), 35, 40, 30, [waarde] {
        // The number is stored by markeer only after printing, so at status 1 PakbonNummer does
        // not hold it yet. Order 512 at status 1 prints 512, the same value markeer then stores; a
        // reprint shows the stored number.
        return waarde("Status").toInt() == 1 ? waarde("Nummer") : waarde("PakbonNummer");
    });
    kop.addLabel(QStringLiteral("DatumKop"), 0, 44, QStringLiteral("Datum"));
    kop.addExpression(QStringLiteral("Datum"), 35, 44, 30, [waarde] {
        // The first ten characters hold the ISO date, which cuts off a time of day; a text that
        // does not parse as a date prints as nothing.
        const QDate d = QDate::fromString(tekst(waarde("Afleverdatum")).left(10), Qt::ISODate);
        return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
    });
    kop.addSystemData(QStringLiteral("BladNummer"), 0, 48, rix::report::SystemData::GroupPageNumber,
                      QStringLiteral("Blad nummer "));
    if (!ormbon)
        kop.addExpression(QStringLiteral("Afleverwijze"), 100, 44, 40, [waarde] {
            switch (waarde("Aflevercondities").toInt()) {
            case 1:
                return QStringLiteral("Bezorgd");
            case 2:
                return QStringLiteral("Gehaald");
            default:
                return QString();
            }
        });
    struct Kolom {
        const char* naam;
        double links;
        const char* kop;
        bool bedrag;
    };
    const Kolom kolommen[] = {{"Artnr", 0, "Artnr.", false},
                              {"Aantal", 18, "Aantal", false},
                              {"Omschrijving", 36, "Omschrijving", false},
                              {"Merk", 100, "Merk", false},
                              {"Prijs", 128, "Prijs", true},
                              {"Korting", 148, "%", true},
                              {"Bedrag", 158, "Bedrag", true},
                              {"BTW", 178, "BTW", true},
                              {"Eenheid", 184, "Eenheid", false}};
    for (const Kolom& k : kolommen) {
        QString t = QString::fromLatin1(k.kop);
        if (ormbon && QLatin1String(k.naam) == QLatin1String("Merk"))
            t.clear();
        auto& e = kop.addLabel(QStringLiteral("Kop") + QLatin1String(k.naam), k.links, 56, t);
        if (k.bedrag)
            e.onPrintDo(verbergBedrag);
    }

    // Colli of the slip printed so far.
    auto colli = std::make_shared<double>(0);
    auto& order = r.addGroupHeader(QStringLiteral("Order"), 0, QStringLiteral("Nummer"));
    // The page header reads the current row, so two orders on one page would share the address and
    // slip number of one of them.
    order.forceNewPage = true;
    order.beforePrint = [colli](Band&, bool&) { *colli = 0; };

    auto& regel = r.addDetail(QStringLiteral("Regel"), 6.5);
    auto isTekst = [waarde] { return !tekst(waarde("IsTekst")).isEmpty(); };
    regel.beforePrint = [waarde, colli](Band&, bool& print) {
        // The left join gives an order without lines one row with a null VolgNummer. Suppressing
        // its detail band still leaves a slip with a header, and returning here keeps the row out
        // of the colli count.
        if (waarde("VolgNummer").isNull()) {
            print = false;
            return;
        }
        *colli += waarde("Aantal").toDouble();
    };
    auto artikelVeld = [&regel, isTekst](const char* naam, double links, double breedte,
                                         const char* veld, const QString& masker = {}) -> Element& {
        return regel.addField(QLatin1String(naam), links, 0, breedte, QLatin1String(veld), masker)
            .onPrintDo([isTekst](Element&, QString& t) {
                if (isTekst())
                    t.clear();
            });
    };
    artikelVeld("Artnr", 0, 16, "ArtikelNummer");
    artikelVeld("Aantal", 18, 16, "Aantal");
    artikelVeld("Omschrijving", 36, 62, "ArtikelOmschrijving");
    if (!ormbon)
        artikelVeld("Merk", 100, 26, "Fabrikant");
    const auto bedragVeld = [&](const char* naam, double links, double breedte, const char* veld,
                                const QString& masker) {
        // artikelVeld has already set a print handler that blanks text lines. This one repeats the
        // isTekst test, so the outcome is the same whether a second handler replaces the first or
        // is added to it.
        artikelVeld(naam, links, breedte, veld, masker)
            .setAlignment(Qt::AlignRight)
            .onPrintDo([isTekst, zonderBedragen](Element&, QString& t) {
                if (isTekst() || zonderBedragen())
                    t.clear();
            });
    };
    bedragVeld("Prijs", 126, 20, "ValutaPrijs", QStringLiteral("#,###,##0.00"));
    bedragVeld("Korting", 146, 10, "KortingsPercentage", QStringLiteral("##0.0"));
    if (!ormbon)
        regel
            .addExpression(
                QStringLiteral("Bedrag"), 156, 0, 20,
                [waarde] {
                    // A price of 12.50, a quantity of 4 and a discount of 10 give 12.50 * 4 * 0.90
                    // = 45.00. The product is not rounded here; the mask sets the decimals shown.
                    return waarde("ValutaPrijs").toDouble() * waarde("Aantal").toDouble() *
                           (1 - waarde("KortingsPercentage").toDouble() / 100);
                },
                QStringLiteral("#,###,##0.00"))
            .setAlignment(Qt::AlignRight)
            .onPrintDo([isTekst, zonderBedragen](Element&, QString& t) {
                if (isTekst() || zonderBedragen())
                    t.clear();
            });
    bedragVeld("BTW", 178, 5, "BTWKode", {});
    artikelVeld("Eenheid", 184, 16, "Eenheid");
    // The text starts at the same position as the article fields. The opposite isTekst tests make
    // sure that a line shows one or the other, not both on top of each other.
    regel.addField(QStringLiteral("Tekst"), 0, 0, 180, QStringLiteral("Tekst"))
        .onPrintDo([isTekst](Element&, QString& t) {
            if (!isTekst())
                t.clear();
        });

    auto& voet = r.addPageFooter(QStringLiteral("PageFooter"), 20);
    // The count runs on over the pages of one order. With quantities 3 and 4 on the first page and
    // 5 on the second, the first footer carries over 7 and the last one gives 12 as the total.
    if (!ormbon)
        voet.addExpression(QStringLiteral("Colli"), 0, 0, 120, [rp, colli, &order] {
            return (rp->groupContinues(&order) ? QStringLiteral("Transport colli: ")
                                               : QStringLiteral("Totaal colli: ")) +
                   rix::sys::formatPrintf(QStringLiteral("%12.2f"), *colli).trimmed();
        });
    voet.addLabel(QStringLiteral("ReklameTekst2"), 0, 6, b.reklameTekst2);
    return r.generate();
}

QList<qint64> selectie(rix::db::Database& db, const PakbonRunParameters& p, int condities)
{
    QString sql = QStringLiteral("SELECT Nummer FROM facthfd WHERE ");
    QVariantList waarden;
    // Placeholders and values are added in step, because they are bound by position; a new
    // condition must append its value at the same point. A reprint also takes orders past status
    // 2, so an invoiced order can have its slip printed again.
    if (p.herdruk) {
        sql += QStringLiteral("Status >= 2 AND PakbonNummer >= ? AND PakbonNummer <= ?");
        waarden << p.van << p.tot;
    } else {
        sql += QStringLiteral("Status = 1 AND Afleverdatum = ?");
        waarden << p.datum;
    }
    // The order number comes on top of the date or the slip range, not in place of them: an order
    // with another delivery date than p.datum gives an empty list. The delivery condition is not
    // tested in this case.
    if (p.order) {
        sql += QStringLiteral(" AND Nummer = ?");
        waarden << *p.order;
    } else {
        sql += QStringLiteral(" AND Aflevercondities = ?");
        waarden << condities;
    }
    sql += QStringLiteral(" ORDER BY DebiteurNummer, Nummer");
    QList<qint64> l;
    rix::db::Statement s(db, sql, QStringLiteral("facthfd"));
    for (s.exec(waarden); s.next();)
        l << s.value(0).toLongLong();
    return l;
}

// The orders went out: their slip number and Status 2, and on paper the assortment's date of
// every article line that is not a deposit, in one transaction.
int markeer(rix::db::Database& db, const QList<qint64>& orders, const MemoryDataSource& bron,
            bool papier)
{
    rix::db::Transaction t(db);
    int gemarkeerd = 0;
    // The status test also keeps an order that has meanwhile reached 3 from being set back to 2.
    // Of three orders printed with one already marked elsewhere, two rows change and the result is
    // 2. The assortment dates below still cover the lines of all three.
    rix::db::Statement zet(db,
                           QStringLiteral("UPDATE facthfd SET PakbonNummer = Nummer, Status = 2 "
                                          "WHERE Nummer = ? AND Status = 1"),
                           QStringLiteral("facthfd"));
    // an order another workstation's run marked meanwhile is not counted twice
    for (qint64 n : orders)
        gemarkeerd += zet.exec({n}).numRowsAffected();
    if (papier) {
        rix::db::Statement bij(db,
                               QStringLiteral("UPDATE assld SET LaatsteVerkoopDatum = ? "
                                              "WHERE DebiteurNummer = ? AND ArtikelKode = ?"),
                               QStringLiteral("assld"));
        // When a new article stands on two lines of the slip, the first line inserts the pair and
        // the second finds it through the update, since both run in the same transaction.
        rix::db::Statement nieuw(db,
                                 QStringLiteral("INSERT INTO assld (DebiteurNummer, ArtikelKode, "
                                                "LaatsteVerkoopDatum) VALUES (?, ?, ?)"),
                                 QStringLiteral("assld"));
        // Building the report has already walked this source, so the loop has to start again from
        // the first row. It moves the cursor and only reads the rows.
        auto& b = const_cast<MemoryDataSource&>(bron);
        for (b.first(); !b.eof(); b.next()) {
            if (b.value(QStringLiteral("ArtikelNummer")).isNull() ||
                !tekst(b.value(QStringLiteral("IsTekst"))).isEmpty() ||
                tekst(b.value(QStringLiteral("IsEmballage"))) == QLatin1String("J"))
                continue;
            const QVariant deb = b.value(QStringLiteral("DebiteurNummer"));
            const QVariant art = b.value(QStringLiteral("ArtikelNummer"));
            const QDate datum = QDate::fromString(
                tekst(b.value(QStringLiteral("Afleverdatum"))).left(10), Qt::ISODate);
            // the date of a pair the assortment holds; a new pair is added (one statement for a
            // known pair instead of a look-up and a write)
            if (bij.exec({datum, deb, art}).numRowsAffected() == 0)
                nieuw.exec({deb, art, datum});
        }
    }
    t.Commit();
    return gemarkeerd;
}

} // namespace

PakbonBedrijf PakbonBedrijfVanRegister(rix::db::Database& bedrijfsregister, int bedrijfsNummer)
{
    PakbonBedrijf b;
    rix::db::Statement s(bedrijfsregister,
                         QStringLiteral("SELECT Naam, Adres, Postcode, Woonplaats, TelefoonNummer, "
                                        "FaxNummer, ReklameTekst1, ReklameTekst2 FROM bdrksn "
                                        "WHERE Nummer = ?"),
                         QStringLiteral("bdrksn"));
    if (s.exec({bedrijfsNummer}).next()) {
        b.naam = tekst(s.value(0));
        b.adres = tekst(s.value(1));
        b.postcode = tekst(s.value(2));
        b.woonplaats = tekst(s.value(3));
        b.telefoon = tekst(s.value(4));
        b.fax = tekst(s.value(5));
        b.reklameTekst1 = tekst(s.value(6));
        b.reklameTekst2 = tekst(s.value(7));
    }
    return b;
}

// Uses the same reader and layout as the run, but selects, prints and marks nothing. Of the
// parameters only the variant code and the company lines have effect here.
rix::report::PageDocument PakbonDocument(rix::db::Database& db, const QList<qint64>& orders,
                                         const PakbonRunParameters& p)
{
    MemoryDataSource bron;
    leesRegels(db, orders, bron);
    return maakDocument(bron, p);
}

PakbonRunUitslag PakbonRun(rix::db::Database& db, const PakbonRunParameters& p, QWidget* parent)
{
    struct Gang {
        int condities;
        QString groep;
    };
    QList<Gang> gangen;
    // For a single order the 0 is a mere filler, as selectie ignores the condition then. In the
    // menu run an order whose condition is neither 1 nor 2 falls in neither pass.
    if (p.order)
        gangen << Gang{0, p.rapportGroep};
    else
        gangen << Gang{1, QStringLiteral("PakbonnenBezorgen")}
               << Gang{2, QStringLiteral("PakbonnenAfhalen")};
    PakbonRunUitslag uit;
    for (const Gang& g : gangen) {
        const QList<qint64> orders = selectie(db, p, g.condities);
        if (orders.isEmpty())
            continue;
        uit.geselecteerd += int(orders.size());
        MemoryDataSource bron;
        leesRegels(db, orders, bron);
        const rix::report::PageDocument doc = maakDocument(bron, p);
        const rix::report::PrintResult res =
            rix::report::output(doc, g.groep, QStringLiteral("Pakbon"), p.naarScherm, parent);
        // Stopping here leaves this pass unmarked, so its orders can be selected again. If 5
        // delivery slips were printed and marked and the 3 collection slips then fail, the result
        // holds 8 selected, 5 marked and mislukt set.
        if (res != rix::report::PrintResult::Printed) {
            uit.mislukt = true;
            break;
        }
        // A preview sets status and slip number just as paper does; only the assortment dates
        // depend on the printer being used.
        if (!p.herdruk)
            uit.gemarkeerd += markeer(db, orders, bron, !p.naarScherm);
    }
    return uit;
}

} // namespace rix::invoicing
