/*
 * Turns a range of debtor numbers into the contents of reminder letters, without a window of its
 * own. AanmaningSelectie gives each debtor one category and a running number within it;
 * VulAanmWerktabel stores that result in tmpFrm and TelAanmaningSelectie counts it. For a single
 * letter AanmaningsBrief gathers address, open items and totals, LeesAanmTeksten the captions, and
 * AanmaningRapport lays them out as pages. The numeric value of AanmCategorie (0 Aanmanen, 1
 * NietAktief, 2 NietAanmanen, 3 GeenOpenstaand) indexes the arrays, so the count columns and
 * status texts depend on its order.
 */
#include "followup/afdaanm_regels.h"

#include "followup/afdouddeb_regels.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/sys/formats.h"

#include <algorithm>

using rix::sys::Money;

namespace rix::followup
{

namespace
{

bool nietN(const QString& vlag)
{
    // Yes is the default: just "N" or "n", with or without spaces around it, means no. An empty
    // flag counts as yes, and so does the missing Aktief of a debtor without an AanvDebp row.
    return vlag.trimmed().compare(QStringLiteral("N"), Qt::CaseInsensitive) != 0;
}

// "0,00" prints nothing.
QString bedragTekst(Money m)
{
    // Tests the formatted text and not the amount, so a small remainder that shows as zero
    // disappears too. AanmaningRapport also drops the currency label when this returns an empty
    // text.
    const QString t = m.toString(2);
    return t == QStringLiteral("0,00") || t == QStringLiteral("-0,00") ? QString() : t;
}

} // namespace

// Returns the debtors from van up to and including tot, in order of number, also those that will
// get no letter. Either bound without a value gives an empty list, and so does a van above tot.
QList<AanmSelectieRij> AanmaningSelectie(rix::db::Database& db, const QString& van,
                                         const QString& tot)
{
    const NummerGrens v = LeesNummerGrens(van);
    const NummerGrens t = LeesNummerGrens(tot);
    QList<AanmSelectieRij> rijen;
    if (!v.waarde || !t.waarde)
        return rijen;
    // The left join keeps debtors without an AanvDebp row. That table must hold at most one row
    // per debtor: a second one would return the debtor twice, while tmpFrm has DebiteurNummer as
    // its primary key. Open items are counted in a subquery so that they do not multiply the rows.
    rix::db::Query q(
        &db, QStringLiteral("SELECT d.DebiteurNummer AS nr, d.Naam1 AS naam1, d.Adres1 AS adres1, "
                            "d.PostKode AS postkode, d.Woonplaats AS woonplaats, "
                            "d.Aanmanen AS aanmanen, a.Aktief AS aktief, "
                            "(SELECT COUNT(*) FROM Debop o WHERE o.DmDebnr = d.DebiteurNummer) "
                            "AS posten FROM Debprs d "
                            "LEFT JOIN AanvDebp a ON a.DebiteurNummer = d.DebiteurNummer "
                            "WHERE d.DebiteurNummer >= :Van AND d.DebiteurNummer <= :Tot "
                            "ORDER BY d.DebiteurNummer"));
    q.ParamByName(QStringLiteral("Van"))->SetAsInteger(*v.waarde);
    q.ParamByName(QStringLiteral("Tot"))->SetAsInteger(*t.waarde);
    q.Open();
    int teller[4] = {0, 0, 0, 0};
    for (q.First(); !q.Eof(); q.Next()) {
        AanmSelectieRij r;
        auto s = [&q](const char* veld) {
            return q.FieldByName(QString::fromLatin1(veld))->AsString();
        };
        r.debiteurNummer = q.FieldByName(QStringLiteral("nr"))->AsInteger();
        r.naam1 = s("naam1");
        r.adres1 = s("adres1");
        r.postKode = s("postkode");
        r.woonplaats = s("woonplaats");
        r.openstaand = q.FieldByName(QStringLiteral("posten"))->AsInteger() > 0;
        r.aktief = nietN(s("aktief"));
        r.aanmanen = nietN(s("aanmanen"));
        // The first reason that applies wins, so a debtor falls in exactly one category. An
        // inactive debtor with Aanmanen "N" and no items counts as NietAktief, not three times.
        r.categorie = !r.aktief       ? AanmCategorie::NietAktief
                      : !r.aanmanen   ? AanmCategorie::NietAanmanen
                      : !r.openstaand ? AanmCategorie::GeenOpenstaand
                                      : AanmCategorie::Aanmanen;
        // Numbers the debtors within their category from 1. With categories 0, 1, 0 in a row the
        // numbers are 1, 1, 2, so the last number of a category is also its size.
        r.volgnummer = ++teller[int(r.categorie)];
        rijen << r;
    }
    return rijen;
}

AanmTellingen TelAanmaningSelectie(const QList<AanmSelectieRij>& rijen)
{
    AanmTellingen t;
    for (const AanmSelectieRij& r : rijen)
        ++t.aantal[int(r.categorie)];
    return t;
}

QStringList AanmStatusTeksten(const AanmTellingen& t)
{
    // The positions follow the values of AanmCategorie; a change in that enum has to be carried
    // through here.
    return {QStringLiteral("Aanmanen: ") + QString::number(t.aantal[0]),
            QStringLiteral("Niet aktief: ") + QString::number(t.aantal[1]),
            QStringLiteral("Niet aanmanen: ") + QString::number(t.aantal[2]),
            QStringLiteral("Geen openst.posten: ") + QString::number(t.aantal[3]),
            QStringLiteral("Totaal: ") + QString::number(t.totaal())};
}

// The plain form serves the letter run. With overzicht the table also gets the category, one count
// column per category, and an index that sorts by category and then by debtor.
rix::db::TableDef AanmWerktabel(bool overzicht)
{
    using namespace rix::db;
    TableDef t;
    t.name = QStringLiteral("tmpFrm");
    t.workTable = true;
    t.fields = {intField("DebiteurNummer", true), textField("Naam1", 40),
                textField("Adres1", 40),          textField("PostKode", 7),
                textField("Woonplaats", 40),      logicalField("Openstaand"),
                logicalField("Aktief"),           logicalField("Aanmanen")};
    t.primaryKey = {QStringLiteral("DebiteurNummer")};
    if (overzicht) {
        t.fields << intField("CatKode") << intField("AantalNietAktief")
                 << intField("AantalNietAanmanen") << intField("AantalNietOpenstaand")
                 << intField("AantalAanmanen");
        t.indexes = {IndexDef{"CatIndex", {"CatKode", "DebiteurNummer"}}};
    }
    return t;
}

void VulAanmWerktabel(rix::db::Database& db, const QList<AanmSelectieRij>& rijen, bool overzicht)
{
    // The table is set up before the transaction starts, and a single commit then covers the
    // inserts.
    db.CreateWorkTable(AanmWerktabel(overzicht));
    // Indexed by category, so the order must match AanmCategorie.
    static const char* const aantalVelden[4] = {"AantalAanmanen", "AantalNietAktief",
                                                "AantalNietAanmanen", "AantalNietOpenstaand"};
    rix::db::Transaction tr(db);
    for (const AanmSelectieRij& r : rijen) {
        QVariantList w{r.debiteurNummer, r.naam1,           r.adres1,      r.postKode,
                       r.woonplaats,     int(r.openstaand), int(r.aktief), int(r.aanmanen)};
        QString sql = QStringLiteral("INSERT INTO tmpFrm (DebiteurNummer, Naam1, Adres1, "
                                     "PostKode, Woonplaats, Openstaand, Aktief, Aanmanen");
        if (overzicht) {
            // The arg call puts the one count column of this category in the statement; the other
            // three are left out of the insert. The second inactive debtor thus gets CatKode 1 and
            // AantalNietAktief 2, and the highest value in a count column is the size of that
            // category.
            sql += QStringLiteral(", CatKode, %1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                       .arg(QString::fromLatin1(aantalVelden[int(r.categorie)]));
            w << int(r.categorie) << r.volgnummer;
        } else {
            sql += QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        }
        db.Execute(sql, w);
    }
    tr.Commit();
}

// Returns the street or box line first and the postcode with town second. A filled box number wins
// over the visiting address: box 12 gives "Postbus 12" with the postcode and town of the box, even
// if those are empty. The trims remove the loose space when one half is missing.
QPair<QString, QString> AanmAdres(const QVariant& postbus, const QString& postkodePostbus,
                                  const QString& plaatsPostbus, const QString& adres1,
                                  const QString& postKode, const QString& woonplaats)
{
    if (!postbus.isNull() && !postbus.toString().trimmed().isEmpty())
        return {(QStringLiteral("Postbus ") + postbus.toString()).trimmed(),
                (postkodePostbus + QLatin1Char(' ') + plaatsPostbus).trimmed()};
    return {adres1.trimmed(), (postKode + QLatin1Char(' ') + woonplaats).trimmed()};
}

// Uses two separate queries: one for the addressee and one for the open items. An unknown debtor
// leaves the address lines empty, and a debtor without items gives empty posten, which the caller
// uses to skip the letter.
AanmBrief AanmaningsBrief(rix::db::Database& db, qint64 debiteurNummer)
{
    AanmBrief b;
    b.debiteurNummer = debiteurNummer;
    {
        rix::db::Query d(
            &db, QStringLiteral("SELECT d.Naam1 AS naam1, d.Adres1 AS adres1, d.PostKode AS pk, "
                                "d.Woonplaats AS wp, d.Postbus AS postbus, "
                                "d.PostkodePostbus AS pkpb, d.PlaatsPostbus AS wppb, "
                                "l.Omschrijving AS land FROM Debprs d "
                                "LEFT JOIN Landen l ON l.Kode = d.LandKodeA "
                                "WHERE d.DebiteurNummer = :Nr"));
        d.ParamByName(QStringLiteral("Nr"))->SetAsInteger(debiteurNummer);
        d.Open();
        if (!d.Eof()) {
            auto s = [&d](const char* v) {
                return d.FieldByName(QString::fromLatin1(v))->AsString();
            };
            b.naam1 = s("naam1");
            const auto adres = AanmAdres(d.FieldByName(QStringLiteral("postbus"))->Value(),
                                         s("pkpb"), s("wppb"), s("adres1"), s("pk"), s("wp"));
            b.adres = adres.first;
            b.pcWp = adres.second;
            const QString land = s("land");
            // The country line stays empty for the Netherlands, compared without regard to case or
            // outer spaces. Other names are printed as stored.
            b.land = land.trimmed().toUpper() == QStringLiteral("NEDERLAND") ? QString() : land;
        }
    }
    rix::db::Query q(
        &db, QStringLiteral("SELECT o.DmFaktnr AS faktnr, o.DmFaktdat AS faktdat, "
                            "o.DmBedr AS bedr, o.DmBetBedr AS betbedr, o.DmValKode AS valkode, "
                            "o.DmValBedr AS valbedr, o.DmValBetBedr AS valbetbedr, "
                            "v.Afkorting AS afkorting FROM Debop o "
                            "LEFT JOIN valuta v ON v.Kode = o.DmValKode "
                            "WHERE o.DmDebnr = :Nr ORDER BY o.DmFaktnr"));
    q.SetFieldType(QStringLiteral("faktdat"), rix::db::FieldType::Date);
    q.ParamByName(QStringLiteral("Nr"))->SetAsInteger(debiteurNummer);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        auto m = [&q](const char* v) {
            return q.FieldByName(QString::fromLatin1(v))->AsCurrency();
        };
        AanmPost p;
        p.faktnr = q.FieldByName(QStringLiteral("faktnr"))->AsInteger();
        p.faktdat = q.FieldByName(QStringLiteral("faktdat"))->AsDateTime().date();
        // From currency code 2 on, the amounts come from the foreign currency columns, below that
        // from the ordinary ones. Invoice amount and part payment must come from the same set, as
        // they are subtracted: 100,00 less 30,00 leaves a saldo of 70,00.
        const bool vreemd = q.FieldByName(QStringLiteral("valkode"))->AsInteger() >= 2;
        p.bedrag = vreemd ? m("valbedr") : m("bedr");
        p.deelbetaling = vreemd ? m("valbetbedr") : m("betbedr");
        p.saldo = p.bedrag - p.deelbetaling;
        const QString afk = q.FieldByName(QStringLiteral("afkorting"))->AsString().trimmed();
        // Without an abbreviation the item counts as EURO. Totals are matched on this text, so
        // such items add up with those whose currency is abbreviated "EURO".
        p.valuta = afk.isEmpty() ? QStringLiteral("EURO") : afk;
        b.posten << p;
        // The total adds the balances as printed, per currency.
        auto it = std::find_if(b.totalen.begin(), b.totalen.end(),
                               [&](const auto& t) { return t.first == p.valuta; });
        // Currencies keep the order in which they first appear. Rounding before adding keeps the
        // total equal to the lines: two balances of 10,004 print as 10,00 and total 20,00, where
        // the raw sum of 20,008 would round to 20,01.
        if (it != b.totalen.end())
            it->second += p.saldo.rounded(2);
        else
            b.totalen.append({p.valuta, p.saldo.rounded(2)});
    }
    return b;
}

QString PlaatsEnDatum(const QString& woonplaats, const QDate& datum)
{
    // The date is an argument, so the caller decides which day the letter carries.
    return woonplaats + QStringLiteral(", ") +
           rix::sys::formatDateTime(QStringLiteral("dd/mmmm/yyyy"), datum);
}

// Takes the captions from one AanmTL row. Without a code that is the first row by TaalKode, and an
// empty table leaves them blank.
AanmTeksten LeesAanmTeksten(rix::db::Database& db, const QString& taalkode, const QString& titel)
{
    AanmTeksten t;
    rix::db::Query q(&db, QStringLiteral("SELECT * FROM AanmTL ORDER BY TaalKode"));
    q.Open();
    if (!q.Eof()) {
        if (!taalkode.trimmed().isEmpty())
            q.Locate(QStringLiteral("TaalKode"), taalkode.trimmed(), rix::db::loCaseInsensitive);
        auto s = [&q](const char* v) { return q.FieldByName(QString::fromLatin1(v))->AsString(); };
        t.aanhef = s("Aanhef");
        t.debiteurnr = s("DebiteurnrText");
        t.faktuurnr = s("FaktuurnrText");
        t.datum = s("DatumFaktuurText");
        t.bedrag = s("BedragText");
        t.deelbetaling = s("DeelbetalingText");
        t.saldo = s("SaldoText");
        t.totaal = s("TotaalText");
    }
    // The title comes from the caller and not from the row, because the user can change it in the
    // window.
    t.titel = titel;
    return t;
}

rix::report::PageDocument AanmaningRapport(const AanmBrief& brief, const AanmOpmaak& o)
{
    using namespace rix::report;
    MemoryDataSource bron({QStringLiteral("Faktnr"), QStringLiteral("Faktdat"),
                           QStringLiteral("Bedrag"), QStringLiteral("BedragValuta"),
                           QStringLiteral("Deelbetaling"), QStringLiteral("DeelbetalingValuta"),
                           QStringLiteral("Saldo"), QStringLiteral("SaldoValuta")});
    for (const AanmPost& p : brief.posten) {
        const QString b = bedragTekst(p.bedrag), d = bedragTekst(p.deelbetaling),
                      s = bedragTekst(p.saldo);
        // An amount that prints as nothing gets no currency either, so no loose label is left in
        // the column.
        auto label = [&p](const QString& t) { return t.isEmpty() ? QString() : p.valuta; };
        bron.append({QString::number(p.faktnr), rix::sys::dateToStr(p.faktdat), b, label(b), d,
                     label(d), s, label(s)});
    }

    Report r(QStringLiteral("Aanmaning"));
    r.page = PageSetup::a4();
    r.page.setMargins(10);
    // The report keeps a pointer to this local source, so generate has to run before the function
    // returns.
    r.data = &bron;
    r.font = Font{QStringLiteral("Times New Roman"), 10};

    // Header: the same on every page but for the salutation and the opening text, which the
    // first page alone carries above the column heads.
    auto& kop = r.addPageHeader(QStringLiteral("QRBand1"), 121.7);
    auto& bedrijf =
        kop.addMemo(QStringLiteral("Bedrijfsgegevens"), 0, 31.8, 55.3, 4.8, o.bedrijfsgegevens);
    // The company details can run to more lines than the 4.8 set here.
    bedrijf.autoStretch = true;
    auto& naam = kop.addLabel(QStringLiteral("Naam1"), 113.0, 52.4, brief.naam1);
    auto& adres = kop.addLabel(QStringLiteral("Adres"), 113.0, 57.7, brief.adres);
    auto& pcwp = kop.addLabel(QStringLiteral("PcWp"), 113.0, 63.0, brief.pcWp);
    auto& land = kop.addLabel(QStringLiteral("Land"), 113.0, 68.0, brief.land);
    kop.addLabel(QStringLiteral("PlaatsEnDate"), 0, 72.2, o.plaatsEnDatum);
    kop.addLabel(QStringLiteral("Titel"), 58.7, 78.6, o.teksten.titel).setFontSize(14);
    auto& aanhef = kop.addLabel(QStringLiteral("Aanhef"), 0, 88.1, o.teksten.aanhef);
    kop.addLabel(QStringLiteral("Debiteurnr"), 136.3, 88.1,
                 o.teksten.debiteurnr + QLatin1Char(' ') + QString::number(brief.debiteurNummer));
    auto& tekst =
        kop.addMemo(QStringLiteral("AanmaningTekst"), 0, 99.7, 187.9, 34.7, o.aanmaningTekst);
    // A row of asterisks across the page: 178 of them, as many as fit between the margins.
    QString sterren(178, QLatin1Char('*'));
    const Font acht{QStringLiteral("Times New Roman"), 8};
    // Measures with the font the rows are printed in and drops one character at a time until the
    // row fits the printable width. Another font or margin needs no new count, as long as 178 is
    // enough to fill the line.
    while (textWidth(acht, sterren) > r.page.printableWidth())
        sterren.chop(1);
    auto& ster1 = kop.addLabel(QStringLiteral("Sterren1"), 0, 109.3, sterren).setFont(acht);
    auto& ster2 = kop.addLabel(QStringLiteral("Sterren2"), 0, 118.5, sterren).setFont(acht);
    QList<Element*> koppen;
    const struct {
        const char* naam;
        double links;
        bool rechts;
        const QString& tekst;
    } kolommen[] = {{"KopFaktuurnr", 0, false, o.teksten.faktuurnr},
                    {"KopDatum", 21.2, false, o.teksten.datum},
                    {"KopBedrag", 82.5, true, o.teksten.bedrag},
                    {"KopDeelbetaling", 126.5, true, o.teksten.deelbetaling},
                    {"KopSaldo", 161.1, true, o.teksten.saldo}};
    for (const auto& k : kolommen) {
        auto& e = kop.addLabel(QString::fromLatin1(k.naam), k.links, 113.5, k.tekst);
        if (k.rechts)
            e.setAlignment(Qt::AlignRight);
        koppen << &e;
    }

    // The offsets place the block's first line that far from the paper's edge.
    auto verplaats = [&](const QString& boven, const QString& links, QList<Element*> blok) {
        const double b = AfstandMm(boven), l = AfstandMm(links);
        // Band positions count from the margin and the option from the paper's edge, hence the
        // subtraction. With 50 for boven and a margin of 10, dy is 50 - 10 - 52.4 = -12.4: the
        // name moves to 40.0 and the address from 57.7 to 45.3. The block keeps its line spacing,
        // and a value of 0 or less leaves it in place.
        const double dy = b > 0 ? b - r.page.topMargin - blok[0]->top : 0;
        const double dx = l > 0 ? l - r.page.leftMargin - blok[0]->left : 0;
        for (Element* e : blok) {
            e->top += dy;
            e->left += dx;
        }
    };
    verplaats(o.opties.adresBoven, o.opties.adresLinks, {&naam, &adres, &pcwp, &land});
    verplaats(o.opties.bedrijfBoven, o.opties.bedrijfLinks, {&bedrijf});

    // Sets both states in full, because the same elements serve each page. On page one the opening
    // text ends at 99.7 + 34.7 = 134.4, just above the asterisks at 135.7; later pages move the
    // rows and column heads up and make the band 27.3 shorter. The lambda holds references to
    // locals of this function, so it must not outlive the call.
    kop.beforePrint = [&](Band& band, bool&) {
        const bool eerste = r.pageNumber() == 1;
        band.height = eerste ? 149.0 : 121.7;
        aanhef.visible = eerste;
        tekst.visible = eerste;
        tekst.height = eerste ? 34.7 : 0;
        ster1.top = eerste ? 135.7 : 109.3;
        ster2.top = eerste ? 145.0 : 118.5;
        for (Element* e : koppen)
            e->top = eerste ? 140.0 : 113.5;
    };

    auto& regel = r.addDetail(QStringLiteral("QRBand3"), 4.8);
    regel.addField(QStringLiteral("DmFaktnr"), 0, 0, 20, QStringLiteral("Faktnr"));
    regel.addField(QStringLiteral("DmFaktdat"), 21.2, 0, 20, QStringLiteral("Faktdat"));
    const struct {
        const char* veld;
        double rechts, label;
    } bedragen[] = {
        {"Bedrag", 82.5, 86.3}, {"Deelbetaling", 126.5, 128.6}, {"Saldo", 161.1, 164.3}};
    for (const auto& b : bedragen) {
        const QString v = QString::fromLatin1(b.veld);
        // The field starts 25 before its right edge and is 25 wide: Bedrag runs from 57.5 to 82.5,
        // and its currency follows at 86.3.
        regel.addField(v, b.rechts - 25, 0, 25, v).setAlignment(Qt::AlignRight);
        regel.addField(v + QStringLiteral("Valuta"), b.label, 0, 15, v + QStringLiteral("Valuta"));
    }

    // Closing band: one total per currency, then the closing text and the employee.
    const int extra = std::max<int>(0, int(brief.totalen.size()) - 1);
    const double verschuif = extra * 4.8;
    auto& slot = r.addSummary(QStringLiteral("SummeryQRBand"), 40.2 + verschuif);
    slot.addLabel(QStringLiteral("Streep"), 136.5, 0, QString(26, QLatin1Char('-'))).setBold();
    slot.addLabel(QStringLiteral("TotaalTekst"), 116.2, 2.6, o.teksten.totaal).setBold();
    for (int i = 0; i < brief.totalen.size(); ++i) {
        const double top = 2.6 + i * 4.8;
        slot.addLabel(QStringLiteral("Totaal"), 160.9 - 25, top,
                      brief.totalen[i].second.toString(2))
            .setBold()
            .setAlignment(Qt::AlignRight);
        slot.addLabel(QStringLiteral("TotaalValuta"), 164.3, top, brief.totalen[i].first).setBold();
    }
    slot.addMemo(QStringLiteral("SluitTekst"), 0, 8.2 + verschuif, 189.4, 24.6, o.sluitTekst);
    slot.addLabel(QStringLiteral("Medewerker"), 0, 35.2 + verschuif, o.medewerker);
    return r.generate();
}

} // namespace rix::followup
