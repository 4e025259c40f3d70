/*
 * Turns turnover statistics rows into printable page documents. The three print functions share
 * one course: build the SQL with naam and, where bounds apply, voorwaarde, sum the rows as Money,
 * lay out bands on a Report and return generate(). The first two sum everything into a
 * MemoryDataSource before layout starts, so their totals are known when the bands are built. The
 * last streams its query through OverzichtBron, which holds one article at a time, so its totals
 * are read while the report runs. Bands and lambdas refer to local rows and sums, so generate()
 * has to run before the function returns.
 */
#include "invoicing/omzetstatistiek.h"

#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/report/report.h"
#include "platform/sys/formats.h"

#include <QHash>
#include <QStringList>
#include <array>

using rix::db::Database;
using rix::sys::Money;
using namespace rix::report;

namespace rix::invoicing
{

namespace
{

// A table name cannot be a bound value, so it is pasted into the SQL text; it is mapped to its SQL
// name first and quoted last.
QString naam(const QString& tabel)
{
    return Database::quoteName(Database::sqlTableName(tabel));
}

// The WHERE clause of the bounds given, over the statistics table aliased o.
QString voorwaarde(const OmzetSelectie& s, QVariantList& binds, bool debiteuren, bool artikelen)
{
    // Each bound that is set adds one placeholder and one value in the same step, which keeps
    // binds in the order of the question marks. With vanJaar 2020 and totPeriode 6 the result is "
    // WHERE o.BoekJaar >= ? AND o.Periode <= ?" with binds 2020, 6. Without bounds the result is
    // empty and the query runs over the whole table.
    QStringList waar;
    const auto grens = [&](const char* kolom, const char* op, const std::optional<int>& w) {
        if (!w)
            return;
        waar << QStringLiteral("o.%1 %2 ?").arg(QLatin1String(kolom), QLatin1String(op));
        binds << *w;
    };
    // Year and period are bounded separately: years 2020 to 2021 with periods 3 to 5 select
    // periods 3, 4 and 5 of both years, not one unbroken stretch of time.
    grens("BoekJaar", ">=", s.vanJaar);
    grens("BoekJaar", "<=", s.totJaar);
    grens("Periode", ">=", s.vanPeriode);
    grens("Periode", "<=", s.totPeriode);
    // The flags let a print ignore bounds it does not use, even when the selection has them filled
    // in.
    if (debiteuren) {
        grens("Debnr", ">=", s.vanDebiteur);
        grens("Debnr", "<=", s.totDebiteur);
    }
    if (artikelen) {
        grens("ArtKode", ">=", s.vanArtikel);
        grens("ArtKode", "<=", s.totArtikel);
    }
    return waar.isEmpty() ? QString()
                          : QStringLiteral(" WHERE ") + waar.join(QStringLiteral(" AND "));
}

// Keeps the value a Money inside the variant, so that a report expression can get it back with
// value<Money>().
QVariant geld(Money m)
{
    return QVariant::fromValue(m);
}

QString bedrag(Money m)
{
    return rix::sys::formatMoney(QStringLiteral("0.00"), m);
}

// Unlike bedrag this imposes no two-decimal pattern; it is meant for quantities.
QString getal(Money m)
{
    return rix::sys::floatToStr(m.toDouble());
}

// Both sums start from a default Money, and assigning a fresh Totaal is how a running sum is
// reset.
struct Totaal {
    Money bedrag, aantal;
};

// Page header of prints 1 to 5: company line, title, date and page.
Band& kopVan(Report& r, const OmzetKop& kop, const QString& titel, double hoogte)
{
    auto& k = r.addPageHeader(QStringLiteral("PageHeader"), hoogte);
    k.addLabel(QStringLiteral("Bedrijf"), 0, 0, kop.bedrijfsKop);
    k.addLabel(QStringLiteral("Titel"), 0, 6, titel).setBold().setFontSize(12);
    k.addLabel(QStringLiteral("Datum"), 150, 0,
               QStringLiteral("Datum :") + rix::sys::dateToStr(kop.datum));
    k.addSystemData(QStringLiteral("Blad"), 150, 5, SystemData::PageNumber,
                    QStringLiteral("Blad: "));
    // The line sits one unit above the bottom of the band, at 29 for a height of 30. The width is
    // read from the page here, so nieuw must have set paper and margins before kopVan is called.
    k.addLine(QStringLiteral("Lijn"), 0, hoogte - 1, r.page.printableWidth());
    return k;
}

// Right alignment needs a width to align within: an element at 130 with width 25 ends its text at
// 155, which keeps a heading flush with the figures below it.
void rechts(Element& e, double breedte)
{
    e.setAlignment(Qt::AlignRight);
    e.width = breedte;
}

// The report keeps the address of data, so the source has to stay alive until generate() is done.
Report& nieuw(Report& r, DataSource& data)
{
    r.page = PageSetup::a4();
    r.page.setMargins(10);
    r.data = &data;
    r.font.pointSize = 8;
    return r;
}

} // namespace

QString omzetTitel(OmzetPrint p, bool alleenTotaal)
{
    // alleenTotaal changes the title of DebiteurGroep and has no effect on the others. The
    // trailing space in the ArtikelDebiteur title is part of the text.
    switch (p) {
    case OmzetPrint::DebiteurArtikel:
        return QStringLiteral("Omzetstatistiek per debiteur per artikel");
    case OmzetPrint::DebiteurGroep:
        return alleenTotaal ? QStringLiteral("Omzetstatistiek per debiteur")
                            : QStringLiteral("Omzetstatistiek per debiteur per artikelgroep");
    case OmzetPrint::ArtikelDebiteur:
        return QStringLiteral("Omzetstatistiek per artikel per debiteur ");
    case OmzetPrint::Marge:
        return QStringLiteral("Marge overzicht per debiteur per artikel");
    }
    // Reached when p holds a value outside the enumerators; the title is then empty.
    return {};
}

PageDocument omzetStatistiek(Database& db, OmzetPrint p, const OmzetSelectie& s,
                             const OmzetKop& kop)
{
    const bool groep = p == OmzetPrint::DebiteurGroep;
    const bool perArtikel = p == OmzetPrint::ArtikelDebiteur;
    const bool marge = p == OmzetPrint::Marge;
    // The totals-only form exists for the article group print; for the other prints the flag in
    // the selection is ignored.
    const bool alleenTotaal = groep && s.alleenTotaal;

    // the rows in the print's order, each (outer, inner) pair summed as money
    QVariantList binds;
    QString sql;
    // Both queries deliver the same nine columns in the same positions, so one loop can read
    // either by index; the constant 0 fills the margin's place in the group query. The LEFT JOINs
    // keep statistics rows whose debtor, article or group is not found. The sort must bring equal
    // (outer, inner) pairs together, because the loop compares a row only with the one before it.
    if (groep)
        sql = QStringLiteral("SELECT o.Debnr, o.ArtGprKode, o.Bedrag, o.Aantal, 0 AS MargeBedrag, "
                             "d.Naam1, d.Adres1, d.Woonplaats, g.Omschrijving FROM %1 o LEFT JOIN "
                             "%2 d ON d.DebiteurNummer = o.Debnr LEFT JOIN %3 g ON g.Kode = "
                             "o.ArtGprKode")
                  .arg(naam(QStringLiteral("OSDEBAG")), naam(QStringLiteral("Debprs")),
                       naam(QStringLiteral("artgpn"))) +
              voorwaarde(s, binds, true, false) +
              QStringLiteral(" ORDER BY o.Debnr, o.ArtGprKode, o.BoekJaar, o.Periode");
    else
        sql = QStringLiteral("SELECT o.Debnr, o.ArtKode, o.Bedrag, o.Aantal, o.MargeBedrag, "
                             "d.Naam1, d.Adres1, d.Woonplaats, a.Omschrijving FROM %1 o LEFT JOIN "
                             "%2 d ON d.DebiteurNummer = o.Debnr LEFT JOIN %3 a ON a.Kode = "
                             "o.ArtKode")
                  .arg(naam(QStringLiteral("OSDEBAR")), naam(QStringLiteral("Debprs")),
                       naam(QStringLiteral("art"))) +
              voorwaarde(s, binds, !perArtikel, false) +
              (perArtikel ? QStringLiteral(" ORDER BY o.ArtKode, o.Debnr, o.BoekJaar, o.Periode")
                          : QStringLiteral(" ORDER BY o.Debnr, o.ArtKode, o.BoekJaar, o.Periode"));

    // The order of these names is the order in which huidig is filled below: seven descriptive
    // values, then the two sums. Buiten is the debtor, except in the print per article, where
    // debtor and article change places.
    MemoryDataSource rijen({"Buiten", "BuitenNaam", "BuitenAdres", "BuitenWoonplaats", "Binnen",
                            "BinnenNaam", "BinnenWoonplaats", "Bedrag", "Aantal"});
    // Sums per outer key, stored under the key's text; the group footer looks them up by that same
    // text.
    QHash<QString, Totaal> perBuiten;
    Totaal generaal;
    {
        // The inner block ends the statement before the layout begins; from there on the report
        // works from rijen alone.
        rix::db::Statement q(db, sql);
        q.exec(binds);
        QVariantList huidig;
        Money som, aantal;
        QString sleutel;
        // Finishes the pending pair: completes its row with the sums and adds them to the outer
        // and general totals. An empty huidig means no pair is pending, as on the first row or
        // after a query without rows. For debtor 7, amounts 10.00 and 5.00 on article 1 and 2.00
        // on article 2 give two rows, 15.00 and 2.00, and perBuiten["7"] becomes 17.00.
        const auto sluit = [&] {
            if (huidig.isEmpty())
                return;
            huidig << geld(som) << geld(aantal);
            rijen.append(huidig);
            Totaal& t = perBuiten[huidig[0].toString()];
            t.bedrag += som;
            t.aantal += aantal;
            generaal.bedrag += som;
            generaal.aantal += aantal;
            huidig.clear();
        };
        while (q.next()) {
            const QVariant debnr = q.value(0), binnen = q.value(1);
            // The newline keeps the parts apart: without it debtor 1 with article 23 and debtor 12
            // with article 3 would both read 123. It also makes the key of the first row differ
            // from the empty sleutel, so that row opens a pair.
            const QString nieuw = debnr.toString() + QLatin1Char('\n') + binnen.toString();
            if (nieuw != sleutel) {
                // The old pair must be closed before som and aantal are reset and huidig is
                // overwritten.
                sluit();
                sleutel = nieuw;
                som = aantal = Money();
                // The names come from the first row of the pair. Fields the chosen layout does not
                // use stay empty, so that both lists have seven values.
                if (perArtikel)
                    huidig = {binnen,
                              q.value(8).toString(),
                              QString(),
                              QString(),
                              debnr,
                              q.value(5).toString(),
                              q.value(7).toString()};
                else
                    huidig = {debnr,
                              q.value(5).toString(),
                              q.value(6).toString(),
                              q.value(7).toString(),
                              binnen,
                              q.value(8).toString(),
                              QString()};
            }
            // The margin print carries the margin in the Bedrag column, so everything after this
            // point, totals included, works unchanged.
            som += q.money(marge ? 4 : 2);
            aantal += Money::fromDouble(q.value(3).toDouble());
        }
        // The last pair has no following row to close it.
        sluit();
    }

    Report r(QStringLiteral("OmzetStatistiek"));
    nieuw(r, rijen);
    auto& kop1 = kopVan(r, kop, omzetTitel(p, alleenTotaal), 30);
    // Returns a pointer so that the caller can pass the new label on to rechts.
    const auto titel = [&kop1](const char* naam, double links, double top, const QString& tekst) {
        return &kop1.addLabel(QLatin1String(naam), links, top, tekst);
    };
    // The headings stand on two lines, the outer group's at 18 and the inner row's, indented, at
    // 23, matching the group header and detail bands below.
    if (perArtikel) {
        titel("KopArtikelnr", 0, 18, QStringLiteral("Artikelnr."));
        titel("KopOmschrijving", 20, 18, QStringLiteral("Omschrijving"));
        titel("KopDebnr", 14, 23, QStringLiteral("Debnr."));
        titel("KopNaam", 30, 23, QStringLiteral("Naam"));
        titel("KopWoonplaats", 90, 23, QStringLiteral("Woonplaats"));
    } else {
        // In the totals-only form the labels still exist but carry no text.
        const auto leeg = [alleenTotaal](const char* t) {
            return alleenTotaal ? QString() : QLatin1String(t);
        };
        titel("KopDebnr", 0, 18, QStringLiteral("Debnr."));
        titel("KopNaam", 14, 18, QStringLiteral("Naam"));
        titel("KopAdres", 64, 18, leeg("Adres"));
        titel("KopWoonplaats", 114, 18, leeg("Woonplaats"));
        titel("KopArtikelnr", 14, 23, leeg(groep ? "Artikelgroep" : "Artikelnr."));
        titel("KopOmschrijving", 34, 23, leeg("Omschrijving"));
    }
    rechts(*titel("KopBedrag", 130, 23, QStringLiteral("Bedrag")), 25);
    rechts(*titel("KopAantal", 160, 23, QStringLiteral("Aantal")), 25);

    // The group is needed even at height 0: the footer with the totals hangs on it, and it breaks
    // whenever Buiten changes.
    auto& buiten = r.addGroupHeader(QStringLiteral("GroepBuiten"), alleenTotaal ? 0 : 6,
                                    QStringLiteral("Buiten"));
    if (!alleenTotaal) {
        buiten.addField(QStringLiteral("Buiten"), 0, 1, 18, QStringLiteral("Buiten"));
        buiten.addField(QStringLiteral("BuitenNaam"), perArtikel ? 20 : 14, 1, 48,
                        QStringLiteral("BuitenNaam"));
        if (!perArtikel) {
            buiten.addField(QStringLiteral("BuitenAdres"), 64, 1, 48,
                            QStringLiteral("BuitenAdres"));
            buiten.addField(QStringLiteral("BuitenWoonplaats"), 114, 1, 40,
                            QStringLiteral("BuitenWoonplaats"));
        }
    }

    // At height 0 the rows are still run through, but they carry no fields and take no room.
    auto& regel = r.addDetail(QStringLiteral("Detail"), alleenTotaal ? 0 : 4.5);
    if (!alleenTotaal) {
        regel.addField(QStringLiteral("Binnen"), 14, 0, 16, QStringLiteral("Binnen"));
        regel.addField(QStringLiteral("BinnenNaam"), perArtikel ? 30 : 34, 0, 56,
                       QStringLiteral("BinnenNaam"));
        if (perArtikel)
            regel.addField(QStringLiteral("BinnenWoonplaats"), 90, 0, 38,
                           QStringLiteral("BinnenWoonplaats"));
        regel
            .addField(QStringLiteral("Bedrag"), 130, 0, 25, QStringLiteral("Bedrag"),
                      QStringLiteral("0.00"))
            .setAlignment(Qt::AlignRight);
        // An expression instead of a field, because the format depends on the print: plain for the
        // print per article, two decimals for the others. r is captured by reference and read for
        // the row being printed.
        auto& a = regel.addExpression(QStringLiteral("Aantal"), 160, 0, 25, [&r, perArtikel] {
            const Money m = r.value(QStringLiteral("Aantal")).value<Money>();
            return QVariant(perArtikel ? getal(m) : bedrag(m));
        });
        a.setAlignment(Qt::AlignRight);
    }

    // totals per debtor (prints 1, 2 and 4) and over the whole selection
    if (!perArtikel) {
        auto& voet = r.addGroupFooter(buiten, QStringLiteral("VoetBuiten"), alleenTotaal ? 4.5 : 7);
        // Fetches the finished sum instead of adding up during layout. It relies on r.value giving
        // the outer key of the group being closed; a key not in the hash yields empty sums.
        const auto totaal = [&r, &perBuiten] {
            return perBuiten.value(r.value(QStringLiteral("Buiten")).toString());
        };
        // In the totals-only form the footer is the debtor's single line, so it carries number and
        // name itself.
        if (alleenTotaal)
            voet.addExpression(QStringLiteral("TotaalTekst"), 0, 0, 120, [&r] {
                return QVariant(r.value(QStringLiteral("Buiten")).toString() +
                                QStringLiteral("  ") +
                                r.value(QStringLiteral("BuitenNaam")).toString());
            });
        else {
            voet.addLabel(QStringLiteral("TotaalTekst"), 34, 2,
                          groep ? QStringLiteral("Totaal per debiteur")
                                : QStringLiteral("Totaalbedrag per debiteur"));
            voet.addLine(QStringLiteral("TotaalLijn"), 130, 1, 55);
        }
        const double top = alleenTotaal ? 0 : 2;
        voet.addExpression(QStringLiteral("TotaalBedrag"), 130, top, 25,
                           [totaal] { return QVariant(bedrag(totaal().bedrag)); })
            .setAlignment(Qt::AlignRight);
        // The margin print shows quantities per row but no quantity totals, neither here nor in
        // the summary.
        if (!marge)
            voet.addExpression(QStringLiteral("TotaalAantal"), 160, top, 25,
                               [totaal] { return QVariant(bedrag(totaal().aantal)); })
                .setAlignment(Qt::AlignRight);
    }
    auto& eind = r.addSummary(QStringLiteral("Summary"), 8);
    eind.addLabel(QStringLiteral("GeneraalTekst"), 34, 2,
                  groep ? QStringLiteral("Totaal generaal") : QStringLiteral("Totaalbedrag "));
    // A fixed label will do, since generaal was complete before the layout began.
    eind.addLabel(QStringLiteral("GeneraalBedrag"), 130, 2, bedrag(generaal.bedrag))
        .setAlignment(Qt::AlignRight)
        .width = 25;
    if (!marge)
        eind.addLabel(QStringLiteral("GeneraalAantal"), 160, 2, bedrag(generaal.aantal))
            .setAlignment(Qt::AlignRight)
            .width = 25;
    return r.generate();
}

PageDocument omzetPerArtikel(Database& db, const OmzetSelectie& s, const OmzetKop& kop,
                             const QString& periodeTekst, const QString& jaarTekst)
{
    QVariantList binds;
    // Debtor bounds are ignored here and article bounds apply. Sorting on the article alone is
    // enough, because everything within an article goes into one sum.
    const QString sql =
        QStringLiteral(
            "SELECT o.ArtKode, o.Bedrag, o.Aantal, a.Omschrijving FROM %1 o LEFT JOIN %2 "
            "a ON a.Kode = o.ArtKode")
            .arg(naam(QStringLiteral("OSDEBAR")), naam(QStringLiteral("art"))) +
        voorwaarde(s, binds, false, true) + QStringLiteral(" ORDER BY o.ArtKode");
    MemoryDataSource rijen({"ArtKode", "ArtOms", "Bedrag", "Aantal"});
    Totaal totaal;
    {
        rix::db::Statement q(db, sql);
        q.exec(binds);
        // An invalid variant means no article has been read yet, so the first call of sluit adds
        // nothing.
        QVariant artikel;
        QString oms;
        Totaal t;
        // Does not reset anything itself; the loop overwrites artikel, oms and t directly after
        // the call. The quantity is stored as finished text, while the amount stays Money and is
        // formatted by its field.
        const auto sluit = [&] {
            if (artikel.isValid())
                rijen.append({artikel, oms, geld(t.bedrag), getal(t.aantal)});
        };
        while (q.next()) {
            if (!artikel.isValid() || q.value(0) != artikel) {
                sluit();
                artikel = q.value(0);
                oms = q.value(3).toString();
                t = Totaal();
            }
            const Money b = q.money(1), a = Money::fromDouble(q.value(2).toDouble());
            t.bedrag += b;
            t.aantal += a;
            totaal.bedrag += b;
            totaal.aantal += a;
        }
        // Adds the last article; after an empty result artikel is still invalid and no row is
        // made.
        sluit();
    }

    Report r(QStringLiteral("OmzetPerArtikelQuickReport"));
    nieuw(r, rijen);
    auto& k = kopVan(r, kop, QStringLiteral("Omzetstatistiek per artikel "), 30);
    // Both texts are printed as given and play no part in the selection, which comes from s alone.
    k.addLabel(QStringLiteral("Periode"), 0, 13, QStringLiteral("Periode ") + periodeTekst);
    k.addLabel(QStringLiteral("Boekjaar"), 60, 13, QStringLiteral("Boekjaar ") + jaarTekst);
    k.addLabel(QStringLiteral("KopArtikelnr"), 0, 23, QStringLiteral("Artikelnr."));
    k.addLabel(QStringLiteral("KopOmschrijving"), 20, 23, QStringLiteral("Omschrijving"));
    rechts(k.addLabel(QStringLiteral("KopBedrag"), 130, 23, QStringLiteral("Bedrag")), 25);
    rechts(k.addLabel(QStringLiteral("KopAantal"), 160, 23, QStringLiteral("Aantal")), 25);
    auto& regel = r.addDetail(QStringLiteral("Detail"), 4.5);
    regel.addField(QStringLiteral("ArtKode"), 0, 0, 18, QStringLiteral("ArtKode"));
    regel.addField(QStringLiteral("ArtOms"), 20, 0, 100, QStringLiteral("ArtOms"));
    regel
        .addField(QStringLiteral("Bedrag"), 130, 0, 25, QStringLiteral("Bedrag"),
                  QStringLiteral("0.00"))
        .setAlignment(Qt::AlignRight);
    regel.addField(QStringLiteral("Aantal"), 160, 0, 25, QStringLiteral("Aantal"))
        .setAlignment(Qt::AlignRight);
    auto& eind = r.addSummary(QStringLiteral("Summary"), 8);
    eind.addLabel(QStringLiteral("TotaalTekst"), 20, 2, QStringLiteral("Totaal"));
    rechts(eind.addLabel(QStringLiteral("TotaalBedrag"), 130, 2, bedrag(totaal.bedrag)), 25);
    rechts(eind.addLabel(QStringLiteral("TotaalAantal"), 160, 2, getal(totaal.aantal)), 25);
    return r.generate();
}

namespace
{

// Print 6's rows straight from the query, one article at a time: an article's sums head its
// rows, so its rows are read and summed before the first is laid out, and only they are held.
class OverzichtBron : public DataSource
{
public:
    // The query is not run here but in first(), so the source can be created before the report is
    // laid out.
    OverzichtBron(Database& db, const QString& sql) : q_(db, sql) {}

    void first() override
    {
        // The order matters: laadGroep starts from the row leesVooruit has put ready. Clearing
        // totaal_ keeps a second pass from adding onto the sum of the first.
        q_.exec();
        totaal_ = Money();
        leesVooruit();
        laadGroep();
    }
    void next() override
    {
        if (pos_ >= groep_.size())
            return;
        // Stepping past the last row of an article loads the next one at once, so groepSom already
        // belongs to the row that becomes current. When nothing is left, laadGroep leaves the
        // group empty and eof() turns true.
        if (++pos_ == groep_.size())
            laadGroep();
    }
    bool eof() const override { return pos_ >= groep_.size(); }
    QVariant value(const QString& field) const override
    {
        return eof() ? QVariant() : waarde(groep_[pos_], kolom(field));
    }
    QVariant peekValue(const QString& field) const override
    {
        const Rij* r = volgend();
        return r ? waarde(*r, kolom(field)) : QVariant();
    }
    bool hasNext() const override { return volgend() != nullptr; }

    // The sums of the current article, and the amount of all rows read so far.
    const Totaal& groepSom() const { return som_; }
    // Runs ahead of the current row, since an article is counted in full as soon as it is loaded.
    Money totaalBedrag() const { return totaal_; }

private:
    // A row's values in the order of the names kolom knows.
    using Rij = std::array<QVariant, 7>;
    // The order must match the namen table in kolom and the list assigned in leesVooruit. Geen, 7,
    // is both the number of columns and the mark for an unknown name.
    enum Kolom { ArtKode, KodeAlpha, ArtOms, Debnr, Naam1, Adres1, Woonplaats, Geen };

    // The rows of the next article, from the row read ahead; the row after them is read
    // ahead and waits for the article after.
    void laadGroep()
    {
        // Cleared before the test for a waiting row, so that the end of the data leaves an empty
        // group and position 0, which eof() reads as the end.
        pos_ = 0;
        som_ = Totaal();
        groep_.clear();
        if (!volgendeKlaar_)
            return;
        // Copied because leesVooruit overwrites volgendeArtikel_ inside the loop.
        const int artikel = volgendeArtikel_;
        // The waiting row belongs to the article by definition, hence the test at the end. With
        // article codes 5, 5, 8 the loop stores both rows of 5, reads 8, stops, and leaves 8
        // waiting for the next call.
        do {
            som_.bedrag += volgendeBedrag_;
            som_.aantal += volgendeAantal_;
            totaal_ += volgendeBedrag_;
            // The moved-from row is refilled by the read that follows, or else volgendeKlaar_
            // turns false and it is not used.
            groep_.push_back(std::move(volgende_));
            leesVooruit();
        } while (volgendeKlaar_ && volgendeArtikel_ == artikel);
    }

    void leesVooruit()
    {
        volgendeKlaar_ = q_.next();
        if (!volgendeKlaar_)
            return;
        volgendeArtikel_ = q_.value(0).toInt();
        volgendeBedrag_ = q_.money(1);
        volgendeAantal_ = Money::fromDouble(q_.value(2).toDouble());
        // The query has the amount and quantity in columns 1 and 2; they are left out of the row,
        // so the indexes from column 3 on shift down by two.
        volgende_ = {q_.value(0),           q_.value(3).toString(), q_.value(4).toString(),
                     q_.value(5),           q_.value(6).toString(), q_.value(7).toString(),
                     q_.value(8).toString()};
    }

    // The row after the current one: in this article, or the first of the next.
    const Rij* volgend() const
    {
        // With two rows loaded, position 0 looks at the second row and position 1 at the row read
        // ahead. The pointer holds until the source moves on.
        if (pos_ + 1 < groep_.size())
            return &groep_[pos_ + 1];
        return pos_ < groep_.size() && volgendeKlaar_ ? &volgende_ : nullptr;
    }

    static QVariant waarde(const Rij& r, int k) { return k == Geen ? QVariant() : r[size_t(k)]; }

    // A report asks the same few names, the same strings, for every row: the last name asked
    // is found by its text's address before any compare.
    int kolom(const QString& veld) const
    {
        // Comparing address and length avoids comparing text. It can be relied on because
        // gevraagd_ holds a copy of each string, so its address is not reused for another text.
        for (const auto& [naam, k] : gevraagd_)
            if (naam.constData() == veld.constData() && naam.size() == veld.size())
                return k;
        static const char* const namen[] = {"ArtKode", "KodeAlpha", "ArtOms",    "Debnr",
                                            "Naam1",   "Adres1",    "Woonplaats"};
        int k = Geen;
        for (int i = 0; i < Geen && k == Geen; ++i)
            if (veld.compare(QLatin1String(namen[i]), Qt::CaseInsensitive) == 0)
                k = i;
        // The limit keeps the linear search short; names beyond the sixteenth are still found by
        // comparison. Unknown names are remembered too, with Geen.
        if (gevraagd_.size() < 16)
            gevraagd_.emplace_back(veld, k);
        return k;
    }

    rix::db::Statement q_;
    std::vector<Rij> groep_;
    size_t pos_ = 0;
    Totaal som_;
    Money totaal_;
    // Tells whether the volgende fields hold a row that has not yet been put in a group.
    bool volgendeKlaar_ = false;
    Rij volgende_;
    int volgendeArtikel_ = 0;
    Money volgendeBedrag_, volgendeAantal_;
    mutable std::vector<std::pair<QString, int>> gevraagd_; // keeps the texts alive
};

} // namespace

PageDocument omzetStatistiekOverzicht(Database& db, const QString& bedrijfsnaam)
{
    // No bounds apply: the print covers the whole table. The order by article is what lets the
    // source find the end of an article; rows of one debtor are not merged, so each year and
    // period has its own line.
    OverzichtBron rijen(
        db, QStringLiteral("SELECT o.ArtKode, o.Bedrag, o.Aantal, a.KodeAlpha, a.Omschrijving, "
                           "o.Debnr, d.Naam1, d.Adres1, d.Woonplaats FROM %1 o LEFT JOIN %2 a "
                           "ON a.Kode = o.ArtKode LEFT JOIN %3 d ON d.DebiteurNummer = o.Debnr "
                           "ORDER BY o.ArtKode, o.Debnr, o.BoekJaar, o.Periode")
                .arg(naam(QStringLiteral("OSDEBAR")), naam(QStringLiteral("art")),
                     naam(QStringLiteral("Debprs"))));

    Report r(QStringLiteral("QuickReportOmzetStatistiek"));
    nieuw(r, rijen);
    auto& titel = r.addTitle(QStringLiteral("Title"), 8);
    titel.addLabel(QStringLiteral("Titel"), 0, 0, QStringLiteral("Omzet statistieken per artikel"))
        .setBold()
        .setFontSize(12);
    auto& k = r.addPageHeader(QStringLiteral("PageHeader"), 22);
    k.addLabel(QStringLiteral("Bedrijf"), 0, 0, bedrijfsnaam);
    k.addLabel(QStringLiteral("Kop"), 70, 0, QStringLiteral("Omzet statistiek"));
    k.addSystemData(QStringLiteral("Moment"), 150, 0, SystemData::DateTime);
    struct Kolom {
        const char* naam;
        double links;
        const char* tekst;
    };
    const Kolom koppen[] = {
        {"KopArtikelnr", 0, "Artikelnr."}, {"KopOmschrijving", 20, "Omschrijving"},
        {"KopDebnr", 14, "Debnr."},        {"KopNaam", 30, "Naam"},
        {"KopAdres", 80, "Adres"},         {"KopWoonplaats", 125, "Woonplaats"}};
    // The height follows from the name: article number and description go on the upper line at 11,
    // the debtor columns at 16.
    for (const Kolom& c : koppen)
        k.addLabel(QLatin1String(c.naam), c.links,
                   QByteArray(c.naam).contains("Artikel") || QByteArray(c.naam).contains("Omschr")
                       ? 11
                       : 16,
                   QLatin1String(c.tekst));
    rechts(k.addLabel(QStringLiteral("KopBedrag"), 130, 11, QStringLiteral("Bedrag")), 25);
    rechts(k.addLabel(QStringLiteral("KopAantal"), 160, 11, QStringLiteral("Aantal")), 25);
    k.addLine(QStringLiteral("Lijn"), 0, 21, r.page.printableWidth());

    // Groups on ArtKode, the code the source also groups on, while the band prints KodeAlpha.
    auto& artikel = r.addGroupHeader(QStringLiteral("GroepArtikel"), 6, QStringLiteral("ArtKode"));
    artikel.addField(QStringLiteral("KodeAlpha"), 0, 1, 18, QStringLiteral("KodeAlpha"));
    artikel.addField(QStringLiteral("ArtOms"), 20, 1, 100, QStringLiteral("ArtOms"));
    // Read when the header band prints, not when it is built; at that moment the source has the
    // whole article loaded and summed.
    const auto som = [&rijen] { return rijen.groepSom(); };
    rechts(artikel.addExpression(QStringLiteral("ArtBedrag"), 130, 1, 25,
                                 [som] { return QVariant(bedrag(som().bedrag)); }),
           25);
    rechts(artikel.addExpression(QStringLiteral("ArtAantal"), 160, 1, 25,
                                 [som] { return QVariant(bedrag(som().aantal)); }),
           25);
    auto& regel = r.addDetail(QStringLiteral("Detail"), 4.5);
    regel.addField(QStringLiteral("Debnr"), 14, 0, 14, QStringLiteral("Debnr"));
    regel.addField(QStringLiteral("Naam1"), 30, 0, 48, QStringLiteral("Naam1"));
    regel.addField(QStringLiteral("Adres1"), 80, 0, 43, QStringLiteral("Adres1"));
    regel.addField(QStringLiteral("Woonplaats"), 125, 0, 60, QStringLiteral("Woonplaats"));
    // The total has to be an expression here: while the bands are being built no row has been
    // read, so a fixed label would show an empty sum.
    auto& eind = r.addSummary(QStringLiteral("Summary"), 8);
    eind.addLabel(QStringLiteral("TotaalTekst"), 20, 2, QStringLiteral("Totaalbedrag "));
    // the rows are all read when the summary prints
    rechts(eind.addExpression(QStringLiteral("TotaalBedrag"), 130, 2, 25,
                              [&rijen] { return QVariant(bedrag(rijen.totaalBedrag())); }),
           25);
    return r.generate();
}

} // namespace rix::invoicing
