/*
 * Turns typed price and discount texts into numbers, computes the calculation panel, checks an
 * entry, writes it to debkrtar and builds the printed list. The panel, the checks and the storing
 * all read their value through GetalWaarde, so they agree on what counts as a number. Controleer
 * has to pass before Opslaan is called, as Opslaan repeats none of its lookups. Nothing is
 * remembered between calls: the database or table comes in as an argument.
 */
#include "invoicing/ondkrtar_regels.h"

#include "dialogs/selectieframe_regels.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/report/dbsource.h"
#include "platform/report/report.h"
#include "platform/sys/formats.h"
#include "platform/sys/money.h"

#include <QRegularExpression>

namespace rix::invoicing
{

namespace
{
// A number as it stands while being typed: digits with one decimal comma, an optional sign.
bool leestAlsGetal(const QString& tekst)
{
    // At least one digit is required, so "12", "12," and ",5" match while a lone "-" or "," does
    // not. Only the comma separates decimals; a text with a dot or a second comma fails.
    static const QRegularExpression getal(QStringLiteral("^\\s*[+-]?(\\d+,?\\d*|,\\d+)\\s*$"));
    return getal.match(tekst).hasMatch();
}

// Gives one answer, none, both for a text that is no number and for a value Money refuses with an
// exception, so callers need no try of their own for it.
std::optional<rix::sys::Money> bedrag(const QString& tekst)
{
    const std::optional<double> w = GetalWaarde(tekst);
    if (!w)
        return std::nullopt;
    try {
        return rix::sys::Money::fromDouble(*w);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The SQL must take exactly one parameter; an invalid QVariant as result means that no row was
// found.
bool bestaat(rix::db::Database& db, const QString& sql, const QVariant& waarde)
{
    return db.SelectValue(sql, {waarde}).isValid();
}
} // namespace

QString GetalTekst(const QString& getypt)
{
    QString t = getypt;
    // Every dot is replaced before the test: "1.5" becomes "1,5", but "1.234,5" becomes "1,234,5",
    // which has two commas and is cleared. A text of blanks only is cleared as well.
    t.replace(u'.', u',');
    return t.isEmpty() || leestAlsGetal(t) ? t : QString();
}

std::optional<double> GetalWaarde(const QString& tekst)
{
    if (!leestAlsGetal(tekst))
        return std::nullopt;
    // The pattern also lets through unfinished forms, which are completed before the conversion:
    // "12," becomes "12", ",5" becomes "0,5". Inserting at the comma keeps a sign in front: "-,5"
    // becomes "-0,5".
    QString t = tekst.trimmed();
    if (t.endsWith(u','))
        t.chop(1);
    if (t.startsWith(u',') || t.startsWith(QStringLiteral("-,")) ||
        t.startsWith(QStringLiteral("+,")))
        t.insert(t.indexOf(u','), u'0');
    return rix::sys::tryStrToFloat(t);
}

QString MetTweeDecimalen(const QString& tekst)
{
    const std::optional<rix::sys::Money> m = bedrag(tekst);
    return m ? m->toString(2) : tekst;
}

QString KortingTekst(const std::optional<double>& korting)
{
    return korting ? rix::sys::formatPrintf(QStringLiteral("%12.2f"), *korting).trimmed()
                   : QString();
}

std::optional<PrijsPaneel> PrijsafspraakRegels::Paneel(const std::optional<double>& standaardPrijs,
                                                       bool prijsOptie, const QString& prijs,
                                                       const QString& korting)
{
    using rix::sys::Money;
    if (!standaardPrijs)
        return PrijsPaneel{};
    try {
        const Money standaard = Money::fromDouble(*standaardPrijs);
        PrijsPaneel p;
        // Filled before the agreed value is read, so that the early returns below still show the
        // standard price.
        p.Standaard = standaard.toString(2);
        Money nieuw;
        if (prijsOptie) {
            const std::optional<Money> afgesproken = bedrag(prijs);
            if (!afgesproken)
                return p;
            nieuw = *afgesproken;
        } else {
            // With a standard price of 80,00 and a discount of "12,5", 10,00 goes off and Nieuw
            // becomes 70,00. A negative discount raises the price: "-10" gives 88,00.
            const std::optional<double> k = GetalWaarde(korting);
            if (!k)
                return p;
            // Rounded to the cent once, at the end.
            nieuw = (standaard - standaard * (*k / 100.0)).rounded(2);
        }
        p.Nieuw = nieuw.toString(2);
        // Positive when the debtor pays less than the standard price; an agreed price of 85,00
        // against 80,00 gives -5,00.
        p.Verschil = (standaard - nieuw).toString(2);
        return p;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

PrijsafspraakRegels::Uitkomst PrijsafspraakRegels::Controleer(rix::db::Database& db,
                                                              const Invoer& invoer)
{
    // The lookup runs only when the text parsed as a number. Debtor and article are both settled
    // first because the duplicate check further down uses the two numbers.
    const std::optional<int> debnr = rix::sys::tryStrToInt(invoer.Debiteur.trimmed());
    if (!debnr || !bestaat(db,
                           QStringLiteral("SELECT DebiteurNummer FROM Debprs WHERE "
                                          "DebiteurNummer = ?"),
                           *debnr))
        return {QStringLiteral("Er is geen geldig Debiteurnummer ingevoerd!"), Veld::Debiteur};
    const std::optional<int> artikel = rix::sys::tryStrToInt(invoer.Artikel.trimmed());
    if (!artikel || !bestaat(db, QStringLiteral("SELECT Kode FROM art WHERE Kode = ?"), *artikel))
        return {QStringLiteral("Er is geen geldig Artikelnummer ingevoerd!"), Veld::Artikel};
    // An agreement without its value would read as discount 0 and hide the group discounts.
    if (!GetalWaarde(invoer.PrijsOptie ? invoer.Prijs : invoer.Korting))
        return {QStringLiteral("U moet alle velden invullen."),
                invoer.PrijsOptie ? Veld::Prijs : Veld::Korting};
    // Only for a new entry: a changed agreement would find its own row here and be refused each
    // time.
    if (invoer.Nieuw &&
        db.SelectValue(QStringLiteral("SELECT DebiteurNummer FROM debkrtar WHERE DebiteurNummer "
                                      "= ? AND ArtikelKode = ?"),
                       {*debnr, *artikel})
            .isValid())
        return {QStringLiteral("Voor deze Debiteur en dit Artikel geldt reeds een korting!"),
                Veld::Debiteur};
    // An empty Melding is what ok() takes as success.
    return {};
}

void PrijsafspraakRegels::Opslaan(rix::db::Table& tabel, const Invoer& invoer)
{
    // Both keys are converted before the try: if that fails, the table is not yet in insert or
    // edit and there is nothing to cancel.
    const int debnr = rix::sys::strToInt(invoer.Debiteur.trimmed());
    const int artikel = rix::sys::strToInt(invoer.Artikel.trimmed());
    try {
        if (invoer.Nieuw) {
            tabel.Insert();
            tabel.FieldByName(QStringLiteral("DebiteurNummer"))->SetAsInteger(debnr);
            tabel.FieldByName(QStringLiteral("ArtikelKode"))->SetAsInteger(artikel);
        } else {
            // The row is found again by both keys, so the edit does not depend on where the table
            // happens to stand. When the pair is gone, the exception prevents another row from
            // being overwritten.
            if (!tabel.Locate(QStringLiteral("DebiteurNummer;ArtikelKode"), {debnr, artikel}))
                throw rix::db::DatabaseError(QStringLiteral("Record/Key deleted."));
            tabel.Edit();
        }
        // Both columns are emptied before one is filled, which also handles a change of kind: a
        // row with Prijs 12,50 that is saved with a discount of 5 ends with Prijs null and Korting
        // 5.
        rix::db::Field* prijs = tabel.FieldByName(QStringLiteral("Prijs"));
        rix::db::Field* korting = tabel.FieldByName(QStringLiteral("Korting"));
        // The kind not chosen stays empty, never 0: the price rule tells them apart by that.
        prijs->Clear();
        korting->Clear();
        const std::optional<double> w =
            GetalWaarde(invoer.PrijsOptie ? invoer.Prijs : invoer.Korting);
        if (w)
            (invoer.PrijsOptie ? prijs : korting)->SetAsFloat(*w);
        tabel.Post();
    } catch (...) {
        // Covers each step from Insert or Locate up to Post; the same exception then goes on to
        // the caller, who has to report it.
        tabel.Cancel();
        throw;
    }
}

rix::report::PageDocument prijsafsprakenLijst(rix::db::Database& db)
{
    using namespace rix::report;
    // The left joins keep agreements whose debtor or article is not found; their name or
    // description is then null. The order by debtor is needed for the grouping below, as unsorted
    // rows would split a debtor over several groups.
    rix::db::Query q(&db, QStringLiteral("SELECT d.DebiteurNummer AS DebiteurNummer, p.Naam1 AS "
                                         "Naam1, d.ArtikelKode AS ArtikelKode, a.Omschrijving AS "
                                         "Omschrijving, d.Prijs AS Prijs, d.Korting AS Korting "
                                         "FROM debkrtar d LEFT JOIN Debprs p ON p.DebiteurNummer "
                                         "= d.DebiteurNummer LEFT JOIN art a ON a.Kode = "
                                         "d.ArtikelKode ORDER BY d.DebiteurNummer, d.ArtikelKode"));
    q.Open();
    // The report holds only a pointer to this source, so the source and the open query must stay
    // alive until generate() has run.
    DataSetSource bron(q);
    Report r(QStringLiteral("TQuickReportDebkrtar"));
    r.page = PageSetup::a4();
    r.page.setMargins(10);
    r.data = &bron;
    auto& kop = r.addPageHeader(QStringLiteral("PageHeaderBand1"), 22);
    kop.addLabel(QStringLiteral("TitelLabel"), 0, 0,
                 QStringLiteral("Prijsafspraken per debiteur per artikel"))
        .setBold()
        .setFontSize(12);
    kop.addSystemData(QStringLiteral("BladnrData"), 160, 0, SystemData::PageNumber,
                      QStringLiteral("Bladnr. "));
    // The left positions follow those of the fields in the bands below (28 for the name, 40 for
    // the article code, 70 for the description), so a column that moves has to be changed in both
    // places.
    const struct {
        const char* naam;
        double links;
        const char* tekst;
    } titels[] = {
        {"DebiteurLabel", 0, "Debiteur nummer"}, {"NaamLabel", 28, "Naam"},
        {"ArtikelLabel", 40, "Artikel nummer"},  {"OmschrijvingLabel", 70, "Omschrijving"},
        {"PrijsLabel", 140, "Prijs (Euro)"},     {"KortingLabel", 175, "%"}};
    for (const auto& t : titels)
        kop.addLabel(QString::fromUtf8(t.naam), t.links, 14, QString::fromUtf8(t.tekst)).setBold();
    // A new group starts when DebiteurNummer changes, so number and name are printed above the
    // debtor's articles and not on each line.
    auto& groep =
        r.addGroupHeader(QStringLiteral("DebiteurGroep"), 6, QStringLiteral("DebiteurNummer"));
    groep.addField(QStringLiteral("DebiteurNummer"), 0, 0, 26, QStringLiteral("DebiteurNummer"));
    groep.addField(QStringLiteral("Naam1"), 28, 0, 100, QStringLiteral("Naam1"));
    auto& regel = r.addDetail(QStringLiteral("DetailBand1"), 5);
    regel.addField(QStringLiteral("ArtikelKode"), 40, 0, 28, QStringLiteral("ArtikelKode"));
    regel.addField(QStringLiteral("Omschrijving"), 70, 0, 68, QStringLiteral("Omschrijving"));
    // Opslaan fills just one of the two values, so the other column would otherwise show a
    // meaningless zero.
    rix::dialogs::NulOnderdrukken(regel.addField(QStringLiteral("Prijs"), 140, 0, 30,
                                                 QStringLiteral("Prijs"), QStringLiteral("0.00")));
    rix::dialogs::NulOnderdrukken(regel.addField(
        QStringLiteral("Korting"), 172, 0, 20, QStringLiteral("Korting"), QStringLiteral("0.00")));
    return r.generate();
}

} // namespace rix::invoicing
