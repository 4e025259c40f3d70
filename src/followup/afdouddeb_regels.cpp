/*
 * Turns the open items of debtors or creditors into a paged ageing report, with one SQL query as
 * the source. A reader runs that query and makes one or two rows of each record: the item and,
 * where something was paid, its part payment. The rows go either into a list or straight into the
 * report through a data source that holds two at a time. Both data sources share one lookup from
 * field name to value, so a single layout function serves them both. The sort order of the query
 * carries the rest: group bands and shared relation texts rely on rows of one relation following
 * each other.
 */
#include "followup/afdouddeb_regels.h"

#include "followup/lijstopmaak.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/statement.h"
#include "platform/report/datasource.h"
#include "platform/report/report.h"
#include "platform/sys/formats.h"

#include <algorithm>

using rix::sys::Money;

namespace rix::followup
{

Leeftijd LeeftijdsKlasse(qint64 dagen)
{
    if (dagen < 30)
        return Leeftijd::Onder30;
    if (dagen < 60)
        return Leeftijd::Van30Tot60;
    // This bound is inclusive, unlike the two above: 59 days gives Van30Tot60, 60 and 90 both give
    // Van60Tot90, and 91 gives Boven90.
    if (dagen <= 90)
        return Leeftijd::Van60Tot90;
    return Leeftijd::Boven90;
}

// Has three outcomes: " 12 " gives ok with 12, blanks alone give ok without a value, and "12a" or
// a number too large for 64 bits gives not ok without a value. The last two differ in ok alone, so
// a caller has to test it before it takes a missing value for no limit.
NummerGrens LeesNummerGrens(const QString& tekst)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty())
        return {};
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (!ok)
        return {false, std::nullopt};
    return {true, n};
}

namespace
{

// The table and column names in which the debtor and creditor queries differ. The members point at
// string literals, so a copy stays valid for the whole run.
struct Velden {
    const char* tabel;
    const char* relatieTabel;
    const char* relatieNummer;
    // Goes before the item column names: "Dm" and "Faktnr" make "DmFaktnr".
    const char* prefix;
    const char* relatie;
};

// Both debtor kinds share the second set; the analysis per representative differs by an extra
// join, two columns and the sort, which ouderdomSql adds itself.
Velden veldenVan(OuderdomSoort soort)
{
    if (soort == OuderdomSoort::Crediteuren)
        return {"Credop", "Credprs", "CrediteurNummer", "Cm", "CmCrednr"};
    return {"Debop", "Debprs", "DebiteurNummer", "Dm", "DmDebnr"};
}

// Builds the query text for one selection. OuderdomLezer hands s.waarden() to exec with this text,
// so the conditions taken from s.voorwaarden below and those values belong together.
QString ouderdomSql(const OuderdomSelectie& s)
{
    const Velden v = veldenVan(s.soort);
    const bool perVertegenwoordiger = s.soort == OuderdomSoort::DebiteurenPerVertegenwoordiger;
    const QString pf = QString::fromLatin1(v.prefix);
    auto veld = [&pf](const char* naam) {
        return QStringLiteral("o.\"%1%2\"").arg(pf, QString::fromLatin1(naam));
    };
    // The columns are read back by position through the enum Kolom below, so a column added,
    // removed or moved here needs the same change there.
    QString sql =
        QStringLiteral(
            "SELECT o.\"%1\" AS Relatie, %2 AS Faktnr, %3 AS Faktdat, %4 AS Oms, %5 AS Bedr, "
            "%6 AS BetBedr, %7 AS DatLBet, %8 AS ValBedr, %9 AS ValBetBedr, ")
            .arg(QString::fromLatin1(v.relatie), veld("Faktnr"), veld("Faktdat"), veld("Omschr"),
                 veld("Bedr"), veld("BetBedr"), veld("DatLBet"), veld("ValBedr"),
                 veld("ValBetBedr"));
    sql += QStringLiteral("p.\"%1\" AS RelNr, p.\"Naam1\" AS Naam, p.\"Adres1\" AS Adres, "
                          "p.\"PostKode\" AS PostKode, p.\"Woonplaats\" AS Woonplaats, "
                          "p.\"Zoekveld2\" AS Zoekveld2, v.\"Kode\" AS ValKode, "
                          "v.\"Afkorting\" AS Afkorting")
               .arg(QString::fromLatin1(v.relatieNummer));
    // These two come last, so the positions of the columns before them are the same for all three
    // kinds.
    if (perVertegenwoordiger)
        sql += QStringLiteral(", p.\"Vertegenwoordigerkode\" AS Vkode, w.\"Naam\" AS VNaam");
    // Left joins keep an item whose relation or currency is not found; its p or v columns are then
    // null, which lees tests for.
    sql += QStringLiteral(" FROM \"%1\" o LEFT JOIN \"%2\" p ON p.\"%3\" = o.\"%4\" "
                          "LEFT JOIN \"valuta\" v ON v.\"Kode\" = %5")
               .arg(QString::fromLatin1(v.tabel), QString::fromLatin1(v.relatieTabel),
                    QString::fromLatin1(v.relatieNummer), QString::fromLatin1(v.relatie),
                    veld("ValKode"));
    if (perVertegenwoordiger)
        sql +=
            QStringLiteral(" LEFT JOIN \"Vertegnw\" w ON w.\"Kode\" = p.\"Vertegenwoordigerkode\"");
    const QStringList waar = s.voorwaarden(
        veld("Faktdat"), QStringLiteral("o.\"%1\"").arg(QString::fromLatin1(v.relatie)), true);
    if (!waar.isEmpty())
        sql += QStringLiteral(" WHERE ") + waar.join(QStringLiteral(" AND "));
    // per representative first by the representative, a relation without one as 0
    sql +=
        QStringLiteral(" ORDER BY %1o.\"%2\", %3")
            .arg(perVertegenwoordiger ? QStringLiteral("COALESCE(p.\"Vertegenwoordigerkode\", 0), ")
                                      : QString(),
                 QString::fromLatin1(v.relatie), veld("Faktnr"));
    return sql;
}

} // namespace

namespace
{

// The columns of ouderdomSql in their order.
enum Kolom {
    KRelatie,
    KFaktnr,
    KFaktdat,
    KOms,
    KBedr,
    KBetBedr,
    KDatLBet,
    KValBedr,
    KValBetBedr,
    KRelNr,
    KNaam,
    KAdres,
    KPostKode,
    KWoonplaats,
    KZoekveld2,
    KValKode,
    KAfkorting,
    // This column and the next exist only in the query per representative; lees reads them under
    // that same condition.
    KVkode,
    KVNaam
};

} // namespace

namespace
{

// The rows of the analysis one at a time, in key order, as the query gives them: each item,
// then its part payment. Per representative the query sorts on the representative first.
class OuderdomLezer
{
public:
    // Prepares the query without running it: rows come only after begin(). The selection and the
    // date are copied, so the caller's own need not outlive the reader, but the database has to.
    OuderdomLezer(rix::db::Database& db, const OuderdomSelectie& s, const QDate& vandaag)
        : s_(s), vandaag_(vandaag),
          q_(db, ouderdomSql(s), QString::fromLatin1(veldenVan(s.soort).tabel))
    {
    }

    // May be called again to start over. A part payment still waiting or a relation remembered
    // from an earlier run is dropped, so neither leaks into the new one.
    void begin()
    {
        q_.exec(s_.waarden());
        deelbetaling_.reset();
        vorigeRelatie_.reset();
    }

    // The next row in r; false at the end.
    bool volgende(OuderdomRij& r)
    {
        // The part payment waiting from the last record goes out before a new record is fetched,
        // which keeps it directly under its item.
        if (deelbetaling_) {
            r = std::move(*deelbetaling_);
            deelbetaling_.reset();
            return true;
        }
        // A record that lees rejects is passed over here; only the end of the query ends the rows.
        while (q_.next())
            if (lees(r))
                return true;
        return false;
    }

private:
    // Fills r from the current record and leaves any part payment in deelbetaling_ for the next
    // call of volgende. On false r may be half filled, so its contents count only after true.
    bool lees(OuderdomRij& r)
    {
        const bool perVertegenwoordiger = s_.soort == OuderdomSoort::DebiteurenPerVertegenwoordiger;
        // With a search text set, an item without a relation drops out as well; without one, such
        // an item stays in the analysis.
        if (!s_.zoekveld2.isEmpty() && (q_.value(KRelNr).isNull() ||
                                        LijstTekst(q_.value(KZoekveld2)).trimmed() != s_.zoekveld2))
            return false;
        // Callers pass the same row again and again, sometimes just moved from; without this reset
        // an old balance or currency would show up in the next item.
        r = OuderdomRij();
        if (perVertegenwoordiger) {
            // A null code becomes 0 and has to pass the range like any other: the default range
            // from 0 lets it in, a range from 1 leaves it out.
            r.vertegenwoordigerkode = q_.value(KVkode).toLongLong();
            if (r.vertegenwoordigerkode < s_.vanafVertegenwoordiger ||
                r.vertegenwoordigerkode > s_.totenmetVertegenwoordiger)
                return false;
            // Code 0 is named here and not from the joined table, so relations without a
            // representative still get a heading.
            r.vertegenwoordigerNaam = r.vertegenwoordigerkode == 0 ? QStringLiteral("Onbekend")
                                                                   : LijstTekst(q_.value(KVNaam));
        }
        r.relatie = q_.value(KRelatie).toLongLong();
        r.faktnr = q_.value(KFaktnr).toLongLong();
        // The items of one relation follow each other and join the same relation row: they
        // share its texts instead of each holding copies.
        if (vorigeRelatie_ && vorigeRelatie_->relatie == r.relatie) {
            r.naam = vorigeRelatie_->naam;
            r.adres = vorigeRelatie_->adres;
            r.postkode = vorigeRelatie_->postkode;
            r.woonplaats = vorigeRelatie_->woonplaats;
        } else {
            r.naam = LijstTekst(q_.value(KNaam));
            r.adres = LijstTekst(q_.value(KAdres));
            r.postkode = LijstTekst(q_.value(KPostKode));
            r.woonplaats = LijstTekst(q_.value(KWoonplaats));
            vorigeRelatie_ = Relatie{r.relatie, r.naam, r.adres, r.postkode, r.woonplaats};
        }
        r.faktdat = datum(KFaktdat);
        r.oms = LijstTekst(q_.value(KOms));
        const QVariant valKode = q_.value(KValKode);
        // The code comes from the joined currency table, not from the item, so an item with a code
        // that table lacks counts as having no currency.
        r.welValuta = !valKode.isNull();
        if (r.welValuta) {
            r.valutaKode = valKode.toLongLong();
            r.valutaAfkorting = LijstTekst(q_.value(KAfkorting)).left(6);
        }
        // A missing or unreadable invoice date counts as 0 days and lands in the youngest bucket.
        // An invoice of 1 March seen on 15 April is 45 days old and goes to Van30Tot60.
        r.klasse = LeeftijdsKlasse(r.faktdat.isValid() ? r.faktdat.daysTo(vandaag_) : 0);

        const Money bedr = q_.money(KBedr);
        const Money betBedr = q_.money(KBetBedr);
        const Money valBedr = q_.money(KValBedr);
        const Money valBetBedr = q_.money(KValBetBedr);
        const bool deelbetaling = betBedr != Money();
        r.bedrag = bedr;
        r.bedragV = valBedr;
        // An item with a part payment leaves its balance to the payment row, so a sum over Saldo
        // counts it once. With 100 invoiced and 40 paid the rows are 100 without a balance and -40
        // with balance 60; both the bucket and the balance then add up to 60.
        if (!deelbetaling)
            r.saldo = bedr;
        if (valBetBedr == Money())
            r.saldoV = valBedr;
        if (deelbetaling) {
            // Copied after klasse is set, so the payment falls in the bucket of its invoice
            // whatever its own date. In another bucket it would not reduce the amount it belongs
            // to.
            OuderdomRij d = r;
            d.volgnr = 1;
            d.faktdat = datum(KDatLBet);
            d.oms = QStringLiteral("Deelbetaling");
            d.bedrag = -betBedr;
            d.bedragV = -valBetBedr;
            d.saldo = bedr - betBedr;
            d.saldoV = valBedr - valBetBedr;
            deelbetaling_ = std::move(d);
        }
        return true;
    }

    QDate datum(int k) const { return rix::db::storedDate(q_.value(k)); }

    // The texts of the relation last read, with its number to recognise it by.
    struct Relatie {
        qint64 relatie;
        QString naam, adres, postkode, woonplaats;
    };

    // Kept for the whole life of the reader, since begin() needs the values again for every run
    // and lees tests the search text and the representative range on every record.
    const OuderdomSelectie s_;
    const QDate vandaag_;
    rix::db::Statement q_;
    // Holds at most one row: lees fills it and the next call of volgende empties it before reading
    // on.
    std::optional<OuderdomRij> deelbetaling_;
    std::optional<Relatie> vorigeRelatie_;
};

} // namespace

QList<OuderdomRij> OuderdomsRijen(rix::db::Database& db, const OuderdomSelectie& s,
                                  const QDate& vandaag)
{
    OuderdomLezer lezer(db, s, vandaag);
    lezer.begin();
    QList<OuderdomRij> uit;
    // One row serves the whole loop; it is moved into the list each time and lees builds it anew.
    OuderdomRij r;
    while (lezer.volgende(r))
        uit.append(std::move(r));
    return uit;
}

bool ValutaRegel(const OuderdomRij& rij)
{
    return rij.welValuta &&
           rij.valutaAfkorting.trimmed().compare(QStringLiteral("EURO"), Qt::CaseInsensitive) != 0;
}

namespace
{

// The order follows Leeftijd, as the index of a name is compared with the bucket of a row. The
// names serve both as report fields and in the lookup of OuderdomBron.
const char* const bakNamen[] = {"Bedrag30k", "Bedrag3060", "Bedrag6090", "Bedrag90g"};
const char* const bakNamenV[] = {"BedragV30k", "BedragV3060", "BedragV6090", "BedragV90g"};
// Left edges and widths of the amount columns (the buckets, Saldo): 999999,99 and the heads
// keep a gap to the next column, and the balance column takes the millions of a total.
const double kolommen[] = {93, 112, 131, 150, 170};
// Keeps each column clear of the next: the fourth runs from 150 to 168 and the balance from 170 to
// 190.
double kolomBreedte(int i)
{
    return i == 4 ? 20 : 18;
}

// A text right-aligned in amount column i, as the amounts below it.
rix::report::Element& rechtsInKolom(rix::report::Band& band, const QString& naam, int i, double top,
                                    const QString& tekst)
{
    auto& e = band.addLabel(naam, kolommen[i], top, tekst);
    e.width = kolomBreedte(i);
    e.setAlignment(Qt::AlignRight);
    return e;
}

// An absent balance becomes an empty value and not a zero, so it stays distinct from an item that
// is fully paid.
QVariant geld(const std::optional<Money>& m)
{
    return m ? QVariant::fromValue(*m) : QVariant();
}

// Works on the formatted text at the moment of printing, so the value itself and the sums over it
// keep their zero.
void zonderNul(rix::report::Element& e)
{
    e.onPrintDo([](rix::report::Element&, QString& tekst) {
        if (tekst.trimmed() == QStringLiteral("0,00"))
            tekst.clear();
    });
}

// The five amount columns of a band: per bucket and the balance, from fields or as sums.
void bedragen(rix::report::Band& band, const QString& voorvoegsel, const char* const* namen,
              const char* saldo, bool som, bool blancoNul, double top = 0, bool perGroep = false)
{
    for (int i = 0; i < 5; ++i) {
        // The prefix goes into the element name only, the field name stays bare: "Relatie" with
        // "Bedrag30k" makes the element RelatieBedrag30k over the field Bedrag30k. That keeps the
        // elements of different bands apart while they read the same column.
        const QString veld = QString::fromLatin1(i < 4 ? namen[i] : saldo);
        auto& e = som ? band.addSum(voorvoegsel + veld, kolommen[i], top, kolomBreedte(i), veld,
                                    QStringLiteral("0.00"))
                      : band.addField(voorvoegsel + veld, kolommen[i], top, kolomBreedte(i), veld,
                                      QStringLiteral("0.00"));
        e.setAlignment(Qt::AlignRight);
        // Set for group footers, so each group starts again from zero; the grand total leaves it
        // off and runs on to the end.
        e.resetAfterPrint = perGroep;
        if (blancoNul)
            zonderNul(e);
    }
}

// The analysis's rows as the report reads them, each value made when a band asks for it:
// 100,000 items are not copied into rows of variants first. Where the rows come from is the
// member's own: a list, or the query as the pages are laid out.
class OuderdomBron : public rix::report::DataSource
{
public:
    bool eof() const override { return huidig() == nullptr; }
    QVariant value(const QString& field) const override
    {
        const OuderdomRij* r = huidig();
        return r ? waarde(*r, kolom(field)) : QVariant();
    }
    QVariant peekValue(const QString& field) const override
    {
        // Looks one row ahead without moving; on the last row, or without a current row, the
        // answer is empty.
        const OuderdomRij* r = huidig() ? volgend() : nullptr;
        return r ? waarde(*r, kolom(field)) : QVariant();
    }
    bool hasNext() const override { return huidig() && volgend(); }

protected:
    // What a source has to supply: the current row and the one after it, or null where there is
    // none. A null current row is what eof() reports. The pointers are used at once and not kept,
    // so a source may reuse its rows when it moves on.
    virtual const OuderdomRij* huidig() const = 0;
    virtual const OuderdomRij* volgend() const = 0;

private:
    // The values are positions in the name list inside kolom, so both have to keep the same order.
    // EersteBak is 14, which makes Bedrag30k 14, BedragV30k 15, Bedrag3060 16 and so on.
    enum Kolom {
        Relatie,
        Faktnr,
        Naam,
        Adres,
        PostKode,
        Woonplaats,
        FaktDat,
        Oms,
        Vkode,
        VNaam,
        MetValuta,
        ValutaAfkorting,
        Saldo,
        SaldoV,
        EersteBak, // then per bucket the home and the foreign amount
        Geen = -1
    };

    // A report asks the same few names, the same strings, in the same order for every row: a
    // name is found by its text's address before any compare, first where the one after the
    // last asked stands.
    int kolom(const QString& veld) const
    {
        // An equal address and length mean the same text here, because the copy in gevraagd_
        // shares the buffer and so keeps it from being freed and reused for another name.
        const auto zelfde = [&veld](const std::pair<QString, int>& g) {
            return g.first.constData() == veld.constData() && g.first.size() == veld.size();
        };
        const size_t n = gevraagd_.size();
        for (size_t i = 0; i < n; ++i) {
            // Starts at the expected place and wraps round once: with 20 names and volgende_ at 20
            // the first try is entry 0. As volgende_ is never above n, one subtraction is enough.
            const size_t at = volgende_ + i < n ? volgende_ + i : volgende_ + i - n;
            if (zelfde(gevraagd_[at])) {
                volgende_ = at + 1;
                return gevraagd_[at].second;
            }
        }
        static const QStringList namen = [] {
            QStringList l{"Relatie",     "Faktnr",          "Naam",  "Adres", "PostKode",
                          "Woonplaats",  "FaktDat",         "Oms",   "Vkode", "VNaam",
                          "ValutaRegel", "ValutaAfkorting", "Saldo", "SaldoV"};
            for (int i = 0; i < 4; ++i)
                l << QString::fromLatin1(bakNamen[i]) << QString::fromLatin1(bakNamenV[i]);
            return l;
        }();
        // Reached only for a text not met before at this address. Case is ignored, and an unknown
        // name gives Geen, which waarde answers with an empty value.
        int k = Geen;
        for (int i = 0; i < namen.size() && k == Geen; ++i)
            if (namen[i].compare(veld, Qt::CaseInsensitive) == 0)
                k = i;
        // Misses are remembered as well. The limit keeps the list short if a caller makes a new
        // string for every request; names beyond it still resolve, by comparing text each time.
        if (gevraagd_.size() < 64) {
            gevraagd_.emplace_back(veld, k);
            volgende_ = gevraagd_.size();
        }
        return k;
    }

    static QVariant waarde(const OuderdomRij& r, int k)
    {
        switch (k) {
        case Relatie:
            return r.relatie;
        case Faktnr:
            return r.faktnr;
        case Naam:
            return r.naam;
        case Adres:
            return r.adres;
        case PostKode:
            return r.postkode;
        case Woonplaats:
            return r.woonplaats;
        case FaktDat: {
            // Only a valid date with a four-digit year goes through dateToStr; other years get a
            // fixed pattern, and an invalid date comes out as an empty text.
            const int jaar = r.faktdat.year();
            return r.faktdat.isValid() && jaar >= 1000 && jaar <= 9999
                       ? rix::sys::dateToStr(r.faktdat)
                       : r.faktdat.toString(QStringLiteral("dd-MM-yyyy"));
        }
        case Oms:
            return r.oms;
        case Vkode:
            return r.vertegenwoordigerkode;
        case VNaam:
            return r.vertegenwoordigerNaam;
        case MetValuta:
            return ValutaRegel(r);
        case ValutaAfkorting:
            return r.valutaAfkorting;
        case Saldo:
            return geld(r.saldo);
        case SaldoV:
            return geld(r.saldoV);
        case Geen:
            return {};
        default: {
            // Two columns per bucket, home before foreign: 17 gives (17 - 14) / 2 = 1, so
            // Van30Tot60, and the odd remainder picks the foreign amount. A row answers for its
            // own bucket and leaves the other three empty.
            const int bak = (k - EersteBak) / 2;
            if (bak != int(r.klasse))
                return {};
            return QVariant::fromValue((k - EersteBak) % 2 == 0 ? r.bedrag : r.bedragV);
        }
        }
    }

    mutable std::vector<std::pair<QString, int>> gevraagd_; // keeps the texts alive
    // One past the entry last found. It is only a guess where to look first, so a wrong value
    // costs time and not correctness.
    mutable size_t volgende_ = 0;
};

// Reads a finished list by reference; the list has to outlive the source and stay unchanged while
// the report is made.
class LijstBron : public OuderdomBron
{
public:
    explicit LijstBron(const QList<OuderdomRij>& rijen) : rijen_(rijen) {}
    void first() override { pos_ = 0; }
    void next() override
    {
        if (!eof())
            ++pos_;
    }
    int recordCount() const override { return int(rijen_.size()); }

private:
    const OuderdomRij* rij(qsizetype i) const
    {
        return i >= 0 && i < rijen_.size() ? &rijen_[i] : nullptr;
    }
    const OuderdomRij* huidig() const override { return rij(pos_); }
    // Before first() there is no next row either; without the test, position -1 would offer row 0.
    const OuderdomRij* volgend() const override { return pos_ < 0 ? nullptr : rij(pos_ + 1); }

    const QList<OuderdomRij>& rijen_;
    // Stands before the first row until first() is called; next() does not move it from there.
    qsizetype pos_ = -1;
};

// Straight from the query: only the current row and the one after it are held, so a year of
// items never sits in memory beside its pages.
class StroomBron : public OuderdomBron
{
public:
    StroomBron(rix::db::Database& db, const OuderdomSelectie& s, const QDate& vandaag)
        : lezer_(db, s, vandaag)
    {
    }
    // Runs the query anew and reads two rows at once, because hasNext and peekValue need the
    // second while the first is printed.
    void first() override
    {
        lezer_.begin();
        huidig_ = 0;
        heeftHuidig_ = lezer_.volgende(rijen_[0]);
        heeftVolgend_ = heeftHuidig_ && lezer_.volgende(rijen_[1]);
    }
    void next() override
    {
        if (!heeftHuidig_)
            return;
        // the row after becomes the current one; the old one takes the next row
        huidig_ = 1 - huidig_;
        heeftHuidig_ = heeftVolgend_;
        // If slot 0 was current and slot 1 next, slot 1 is now current and slot 0 is refilled.
        // Once no next row was found, the reader is not asked again.
        heeftVolgend_ = heeftHuidig_ && lezer_.volgende(rijen_[1 - huidig_]);
    }

private:
    const OuderdomRij* huidig() const override { return heeftHuidig_ ? &rijen_[huidig_] : nullptr; }
    const OuderdomRij* volgend() const override
    {
        return heeftVolgend_ ? &rijen_[1 - huidig_] : nullptr;
    }

    OuderdomLezer lezer_;
    // Two slots that swap roles, so moving on copies no row. A pointer to the old current row
    // shows other data after next().
    OuderdomRij rijen_[2];
    int huidig_ = 0;
    bool heeftHuidig_ = false, heeftVolgend_ = false;
};

// The column number is added to the name, so the five rules of a band have names of their own.
void streepjes(rix::report::Band& band, const QString& naam, double top)
{
    for (int i = 0; i < 5; ++i)
        rechtsInKolom(band, naam + QString::number(i), i, top, QStringLiteral("------------"));
}

} // namespace

namespace
{

// Lays out the bands once for all three kinds and runs the report over bron, which has to deliver
// its rows in the order of the query. The kind has to match the rows: the group per representative
// reads Vkode, which stays 0 in the other kinds.
rix::report::PageDocument ouderdomsDocument(OuderdomBron& bron, OuderdomSoort soort,
                                            const QString& bedrijfKop, const QDate& datum)
{
    using namespace rix::report;
    const bool crediteuren = soort == OuderdomSoort::Crediteuren;
    const bool perVertegenwoordiger = soort == OuderdomSoort::DebiteurenPerVertegenwoordiger;
    Report rapport(crediteuren ? QStringLiteral("Credoud") : QStringLiteral("Deboud"));
    Band& kop = LijstMetKop(rapport, bron, bedrijfKop,
                            crediteuren ? QStringLiteral("**  Crediteuren ouderdomsanalyse  **")
                                        : QStringLiteral("**  Debiteuren ouderdomsanalyse  **"),
                            datum);
    const double regel = 17;
    const QStringList koppen{crediteuren ? QStringLiteral("Crednr.") : QStringLiteral("Debnr."),
                             QStringLiteral("Naam"),
                             QStringLiteral("Woonplaats"),
                             QStringLiteral("Faknum"),
                             QStringLiteral("Fakt.dat."),
                             QStringLiteral("Omschrijving"),
                             QStringLiteral("< 30 Dgn"),
                             QStringLiteral("30-60 Dgn"),
                             QStringLiteral("60-90 Dgn"),
                             QStringLiteral("90 > Dgn"),
                             QStringLiteral("Saldo")};
    const double links[] = {0, 14, 40, 0, 16, 36};
    for (int i = 0; i < koppen.size(); ++i) {
        const QString naam = QStringLiteral("Kop") + QString::number(i);
        // The heads take two lines: the three of the relation at 17 and the three of the item at
        // 20. The amount heads start at index 6, so 6 becomes amount column 0 and 10 the balance.
        if (i < 6)
            kop.addLabel(naam, links[i], regel + (i >= 3 ? 3 : 0), koppen[i]);
        else
            rechtsInKolom(kop, naam, i - 6, regel, koppen[i]);
    }

    // Stays null for the other two kinds, and is tested again below to decide on the matching
    // footer.
    Band* vertegenwoordiger = nullptr;
    // Added before the relation group, in line with the query, which sorts on the representative
    // first and on the relation within it.
    if (perVertegenwoordiger) {
        vertegenwoordiger = &rapport.addGroupHeader(QStringLiteral("Vertegenwoordiger"), 5,
                                                    QStringLiteral("Vkode"));
        vertegenwoordiger->addField(QStringLiteral("Vkode"), 0, 0, 14, QStringLiteral("Vkode"));
        vertegenwoordiger->addField(QStringLiteral("VNaam"), 16, 0, 60, QStringLiteral("VNaam"));
    }
    Band& relatie =
        rapport.addGroupHeader(QStringLiteral("Relatie"), 13, QStringLiteral("Relatie"));
    relatie.addField(QStringLiteral("Relatie"), 0, 0, 14, QStringLiteral("Relatie"));
    relatie.addField(QStringLiteral("Naam"), 16, 0, 60, QStringLiteral("Naam"));
    relatie.addField(QStringLiteral("Adres"), 16, 4, 60, QStringLiteral("Adres"));
    relatie.addField(QStringLiteral("PostKode"), 16, 8, 16, QStringLiteral("PostKode"));
    relatie.addField(QStringLiteral("Woonplaats"), 34, 8, 50, QStringLiteral("Woonplaats"));

    Band& detail = rapport.addDetail(QStringLiteral("Detail"), 4.5);
    detail.addField(QStringLiteral("Faktnr"), 0, 0, 14, QStringLiteral("Faktnr"));
    detail.addField(QStringLiteral("FaktDat"), 16, 0, 20, QStringLiteral("FaktDat"));
    detail.addField(QStringLiteral("Oms"), 36, 0, 55, QStringLiteral("Oms"));
    bedragen(detail, {}, bakNamen, "Saldo", false, true);
    Band& valuta = detail.addChild(QStringLiteral("Valuta"), 4.5);
    valuta.addLabel(QStringLiteral("ValutaTekst"), 36, 0, QStringLiteral("Valuta: "));
    valuta.addField(QStringLiteral("ValutaAfkorting"), 50, 0, 20,
                    QStringLiteral("ValutaAfkorting"));
    // The creditor member prints zero foreign amounts as they are.
    bedragen(valuta, QStringLiteral("V"), bakNamenV, "SaldoV", false, !crediteuren);
    // Asked while the report runs, so bron stands on the row just printed and the foreign line is
    // decided row by row.
    valuta.beforePrint = [&bron](Band&, bool& print) {
        print = bron.value(QStringLiteral("ValutaRegel")).toBool();
    };

    Band& voet = rapport.addGroupFooter(relatie, QStringLiteral("RelatieVoet"), 10);
    streepjes(voet, QStringLiteral("RelatieStreep"), 0);
    // Only home amounts are summed, since the foreign ones may be in different currencies. The
    // line stands at 4, under the dashes at 0.
    bedragen(voet, QStringLiteral("Relatie"), bakNamen, "Saldo", true, true, 4, true);
    if (vertegenwoordiger) {
        Band& vVoet =
            rapport.addGroupFooter(*vertegenwoordiger, QStringLiteral("VertegenwoordigerVoet"), 10);
        streepjes(vVoet, QStringLiteral("VertegenwoordigerStreep"), 0);
        vVoet.addLabel(QStringLiteral("TotaalVertegenwoordiger"), 36, 4,
                       QStringLiteral("Totaal per vertegenwoordiger"));
        // These sums add up the rows themselves and not the relation footers, so the reset there
        // does not touch them.
        bedragen(vVoet, QStringLiteral("Vertegenwoordiger"), bakNamen, "Saldo", true, true, 4,
                 true);
    }
    Band& totaal = rapport.addSummary(QStringLiteral("Summary"), 14);
    totaal.addLabel(QStringLiteral("TotaalTekst"), 36, 4, QStringLiteral("Totaal"));
    streepjes(totaal, QStringLiteral("TotaalStreep"), 0);
    // No reset per group here: the sums run over all rows, between the dashes at 0 and the double
    // rule at 8.
    bedragen(totaal, QStringLiteral("Totaal"), bakNamen, "Saldo", true, true, 4);
    for (int i = 0; i < 5; ++i)
        rechtsInKolom(totaal, QStringLiteral("TotaalDubbel") + QString::number(i), i, 8,
                      QStringLiteral("========"));
    // The rows are read during this call, so bron and the handlers that refer to it have to be
    // alive until it returns.
    return rapport.generate();
}

} // namespace

rix::report::PageDocument OuderdomsRapport(const QList<OuderdomRij>& rijen, OuderdomSoort soort,
                                           const QString& bedrijfKop, const QDate& datum)
{
    // The buckets were fixed when the rows were made, so datum goes to the heading and changes no
    // age.
    LijstBron bron(rijen);
    return ouderdomsDocument(bron, soort, bedrijfKop, datum);
}

rix::report::PageDocument OuderdomsRapport(rix::db::Database& db, const OuderdomSelectie& selectie,
                                           const QString& bedrijfKop, const QDate& vandaag)
{
    // Here vandaag does both: it sets the age of each item and goes to the heading. The query runs
    // while the pages are laid out, so the database has to stay open until the document is
    // returned.
    StroomBron bron(db, selectie, vandaag);
    return ouderdomsDocument(bron, selectie.soort, bedrijfKop, vandaag);
}

} // namespace rix::followup
