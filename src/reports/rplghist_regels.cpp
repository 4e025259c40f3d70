/*
 * Finds the processing runs of a journal period in the history tables and rebuilds the printed
 * report of one run. VerwerkingsRuns groups header rows into runs by date and time step; a chosen
 * run goes to HistorieRapport, which picks the statement layout or the purchase and sales layout.
 * Both layouts read the headers first, let RunKoppen keep and number those of the run, then hang
 * the lines under these numbers and add up the totals. The header pass has to come before the line
 * pass, because a line is recognised only by a header already registered.
 */
#include "reports/rplghist_regels.h"

#include "dialogs/selectieframe_regels.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/datasource.h"
#include "platform/report/report.h"
#include "platform/sys/formats.h"
#include "platform/sys/money.h"

#include <QHash>
#include <algorithm>

using rix::report::Band;
using rix::report::MemoryDataSource;
using rix::report::PageDocument;
using rix::report::Report;
using rix::sys::Money;

namespace rix::reports
{

using namespace rix::dialogs;

namespace
{

// The 0.00 at the end gives even a zero amount visible digits, so blanking zeros is a separate
// step that NulOnderdrukken does on the printed element.
const QString Bedragmasker = QStringLiteral("##,###,##0.00");

QString Bedrag(Money m)
{
    return rix::sys::formatMoney(Bedragmasker, m);
}

// The history rows of a journal period, narrowed to one processing date when given.
struct Periodefilter {
    QString type;
    int dagboek, boekjaar, periode;
    std::optional<QDate> datum;
    // Builds the condition for one table: alias h with field Dagboekkode gives h."Type" = :t AND
    // h."Dagboekkode" = :d and so on. The journal field is a parameter because the tables spell it
    // in two ways, Dagboekkode and DagBoekkode, and the name stands between quotes. The processing
    // time is not in the condition, so runs of one date still have to be told apart afterwards.
    QString sql(const QString& alias, const QString& dagboekVeld) const
    {
        QString w = QStringLiteral("%1.\"Type\" = :t AND %1.\"%2\" = :d AND %1.\"Boekjaar\" = :j "
                                   "AND %1.\"Periode\" = :p")
                        .arg(alias, dagboekVeld);
        if (datum)
            w += QStringLiteral(" AND %1.\"DatumVerwerking\" = :dv").arg(alias);
        return w;
    }
    // Has to match the text that sql() made on the same object: :dv exists there only when datum
    // is set, and is bound here under the same test. A condition added to one method needs its
    // parameter in the other.
    void bind(rix::db::Query& q) const
    {
        q.ParamByName(QStringLiteral("t"))->SetAsString(type);
        q.ParamByName(QStringLiteral("d"))->SetAsInteger(dagboek);
        q.ParamByName(QStringLiteral("j"))->SetAsInteger(boekjaar);
        q.ParamByName(QStringLiteral("p"))->SetAsInteger(periode);
        if (datum)
            q.ParamByName(QStringLiteral("dv"))->SetAsDate(*datum);
    }
};

// The name given to this reader and the two below is the alias after AS in the query, so renaming
// an alias means changing it here as well.
QString Tekst(rix::db::Query& q, const char* veld)
{
    return q.FieldByName(QLatin1String(veld))->AsString();
}

int Geheel(rix::db::Query& q, const char* veld)
{
    return q.FieldByName(QLatin1String(veld))->AsInteger();
}

// The value arrives as a double and becomes Money at once, so the report totals are added up in
// Money and not in doubles.
Money Geld(rix::db::Query& q, const char* veld)
{
    return Money::fromDouble(q.FieldByName(QLatin1String(veld))->AsFloat());
}

// A number as the reports print it: nothing for 0.
QString Nummer(int n)
{
    return n == 0 ? QString() : QString::number(n);
}

// The header rows of one run, numbered as the report shows them, and the header each line
// of the run belongs to (by processing time and statement or booking number).
class RunKoppen
{
public:
    // Keeps a reference to the run and the bare pointer to the field name, so both must outlive
    // this object. The two layouts pass a run that lives through the whole report and a string
    // literal.
    RunKoppen(const HistorieRun& run, const char* nummer)
        : run_(run), vak_(TijdVak(run.tijd)), nummer_(nummer)
    {
    }
    // The first fields of the report's header row (number, date, "processed" text) when the
    // query's row belongs to the run; empty otherwise.
    QVariantList kop(rix::db::Query& q)
    {
        const QTime t = VerwerkTijd(q.FieldByName(QStringLiteral("TijdVerwerking"))->Value());
        // The query has already narrowed the rows to the date, so the time step decides here. A
        // run of 10:15:30 (step 42743) refuses a row of 10:15:31 (step 42744). A run without a
        // readable time has step -1 and takes only rows that have none either.
        if (TijdVak(t) != vak_)
            return {};
        // The number is the count of headers registered so far: 0, 1, 2. Callers append one row
        // for each non-empty answer, so it equals the row's place in koppen. This relies on a pair
        // of time and number occurring once in the run, as a repeated key does not make the hash
        // grow.
        const int nr = int(nrs_.size());
        nrs_.insert(sleutel(q), nr);
        // The date is that of the run, but the time is the row's own, which may differ from the
        // run's by less than one step.
        return {nr, rix::sys::dateToStr(run_.datum),
                rix::sys::dateToStr(run_.datum) + u' ' + rix::sys::timeToStr(t)};
    }
    // The header row of a line, -1 when the line is not of the run.
    int regel(rix::db::Query& q) const { return nrs_.value(sleutel(q), -1); }
    bool leeg() const { return nrs_.isEmpty(); }

private:
    // The time is cut to whole seconds, so a header of 10:15:30.250 and a line of 10:15:30.900
    // with the same number still meet. The number is needed too, since the statements or bookings
    // of one run can share a time.
    QPair<QString, int> sleutel(rix::db::Query& q) const
    {
        return {VerwerkTijd(q.FieldByName(QStringLiteral("TijdVerwerking"))->Value())
                    .toString(QStringLiteral("HH:mm:ss")),
                Geheel(q, nummer_)};
    }
    const HistorieRun& run_;
    int vak_;
    const char* nummer_;
    // Filled by kop() and read by regel(): a lookup made before the headers have been read finds
    // nothing and gives -1.
    QHash<QPair<QString, int>, int> nrs_;
};

struct Dagboekgegevens {
    QString afkorting, gbrNummer, gbrOmschrijving;
};

// The LEFT JOIN keeps a journal whose ledger account is not found, so its abbreviation still
// prints. An unknown code gives three empty texts, and the report is then made without them
// instead of being stopped.
Dagboekgegevens DagboekVan(rix::db::Database& db, int kode)
{
    rix::db::Query q(&db, QStringLiteral("SELECT d.\"Afkorting\" AS Afkorting, d.\"GBRnummer\" AS "
                                         "GBRnummer, r.\"Omschrijving\" AS Omschrijving FROM "
                                         "\"dagbkn\" d LEFT JOIN \"Grtbkrk\" r ON "
                                         "r.\"RekeningNummer\" = d.\"GBRnummer\" WHERE d.\"Kode\" "
                                         "= :k"));
    q.ParamByName(QStringLiteral("k"))->SetAsInteger(kode);
    q.Open();
    if (q.Eof())
        return {};
    return {Tekst(q, "Afkorting"), Tekst(q, "GBRnummer"), Tekst(q, "Omschrijving")};
}

// The page header both layouts share: company, title, print moment, journal, year, period.
void Kop(Band& k, const HistorieSoort& soort, const HistorieRun& run, const HistorieKop& kop,
         const Dagboekgegevens& dagboek, double breedte)
{
    k.addLabel(QStringLiteral("BedrijfNaam"), 0, 0, kop.bedrijfNaam);
    // The left edge is 25 mm before the middle, so a title of about 50 mm stands centred and a
    // longer one extends further to the right.
    k.addLabel(QStringLiteral("TitelLabel"), breedte / 2 - 25, 0, soort.titel)
        .setBold()
        .setFontSize(12);
    k.addLabel(QStringLiteral("MomentLabel"), breedte - 40, 0,
               rix::sys::timeToStr(kop.moment.time()) + u' ' +
                   rix::sys::dateToStr(kop.moment.date()));
    k.addLabel(QStringLiteral("DagboekLabel"), 0, 6,
               QStringLiteral("Dagboek : ") + QString::number(run.dagboek) + u' ' +
                   dagboek.afkorting);
    k.addLabel(QStringLiteral("BoekjaarLabel"), 60, 6,
               QStringLiteral("Boekjaar : ") + QString::number(run.boekjaar));
    k.addLabel(QStringLiteral("PeriodeLabel"), 100, 6,
               QStringLiteral("Periode :") + u' ' + QString::number(run.periode));
}

// The expression holds r by reference and is evaluated during generation, so the Report must still
// exist then; both layouts call generate() while r is in scope. Verwerkt is the text that
// RunKoppen::kop put in the header row.
void VerwerktKop(Report& r, Band& groep)
{
    groep.addExpression(QStringLiteral("VerwerktLabel"), 0, 1, 100, [&r] {
        return QVariant(QStringLiteral("Datum verwerkt: ") +
                        r.value(QStringLiteral("Verwerkt")).toString());
    });
}

// An amount that ends at rechts and prints nothing for zero.
void Som(Band& b, const QString& naam, double rechts, double top, Money m)
{
    NulOnderdrukken(RechtsLabel(b, naam, rechts, top, Bedrag(m)));
}

void Voet(Report& r, double breedte)
{
    auto& voet = r.addPageFooter(QStringLiteral("PageFooter"), 8);
    voet.addSystemData(QStringLiteral("Pagina"), breedte - 30, 2,
                       rix::report::SystemData::PageNumber, QStringLiteral("Pagina  "));
}

// Takes the right edge and the width and works out the left edge: right edge 190 with width 22
// starts at 168. The field sits at the top of the band; the returned reference lets a caller
// change that, as the header bands do with top = 1.
rix::report::Element& Rechts(Band& b, const QString& naam, double rechts, double breedte,
                             const QString& veld)
{
    auto& e = b.addField(naam, rechts - breedte, 0, breedte, veld);
    e.setAlignment(Qt::AlignRight);
    NulOnderdrukken(e);
    return e;
}

// Prints the cash, bank, giro and memorial journals, with one detail band for each statement and
// its lines below it. When no header belongs to the run the result is an empty document, and the
// lines are not read at all.
PageDocument AfschriftenRapport(rix::db::Database& db, const HistorieSoort& soort,
                                const HistorieRun& run, const HistorieKop& kop,
                                const Periodefilter& pf)
{
    // A memorial has debit and credit columns and no opening or closing balance; the flag switches
    // both the columns read and the headings and fields printed.
    const bool memo = soort.type == QLatin1String("M");
    rix::db::Query kq(&db, QStringLiteral("SELECT h.\"TijdVerwerking\" AS TijdVerwerking, "
                                          "h.\"Afschriftnr\" AS Afschriftnr, h.\"BeginSaldo\" AS "
                                          "BeginSaldo, h.\"EindSaldo\" AS EindSaldo FROM "
                                          "\"HmHFbkmg\" h WHERE ") +
                               pf.sql(QStringLiteral("h"), QStringLiteral("Dagboekkode")) +
                               QStringLiteral(" ORDER BY h.\"TijdVerwerking\", h.\"Afschriftnr\""));
    pf.bind(kq);
    kq.Open();
    MemoryDataSource koppen({QStringLiteral("Nr"), QStringLiteral("DatumVerwerking"),
                             QStringLiteral("Verwerkt"), QStringLiteral("Afschriftnr"),
                             QStringLiteral("BeginSaldo"), QStringLiteral("EindSaldo")});
    RunKoppen runKoppen(run, "Afschriftnr");
    for (kq.First(); !kq.Eof(); kq.Next()) {
        // An empty list means a row from another run on the same date. The three values from kop()
        // fill Nr, DatumVerwerking and Verwerkt; those added here must follow in the column order
        // of koppen, because rows are filled by position.
        const QVariantList begin = runKoppen.kop(kq);
        if (!begin.isEmpty())
            koppen.append(begin + QVariantList{Nummer(Geheel(kq, "Afschriftnr")),
                                               Bedrag(Geld(kq, "BeginSaldo")),
                                               Bedrag(Geld(kq, "EindSaldo"))});
    }
    if (koppen.rowCount() == 0)
        return {};

    // These words serve twice: as column names in the line query, where %1V becomes DebetV or
    // OntvangstV, and as headings above the amounts. Changing the text of a heading here would
    // therefore also change the SQL.
    const QString b1 = memo ? QStringLiteral("Debet") : QStringLiteral("Ontvangst");
    const QString b2 = memo ? QStringLiteral("Credit") : QStringLiteral("Uitgave");
    // The LEFT JOINs keep a line whose account, debtor, creditor or open item is not found; its
    // names or currency then stay empty. Each join has to match at most one row per line, since a
    // second match would print the line twice and count it twice in the totals.
    rix::db::Query lq(
        &db,
        QStringLiteral(
            "SELECT l.\"TijdVerwerking\" AS TijdVerwerking, l.\"Afschriftnr\" AS Afschriftnr, "
            "l.\"Afschriftvolgnr\" AS Afschriftvolgnr, l.\"Datum\" AS Datum, "
            "l.\"RekeningNummer\" AS RekeningNummer, r.\"Omschrijving\" AS RekOms, "
            "l.\"Debnr\" AS Debnr, l.\"Crednr\" AS Crednr, d.\"Naam1\" AS DebNaam, "
            "c.\"Naam1\" AS CredNaam, l.\"Faktnr\" AS Faktnr, l.\"Koers\" AS Koers, "
            "l.\"Per\" AS Per, l.\"BTWKode\" AS BTWKode, l.\"BTWBedrag\" AS BTWBedrag, "
            "l.\"%1\" AS Bedrag1, l.\"%2\" AS Bedrag2, l.\"%1V\" AS Bedrag1V, "
            "l.\"%2V\" AS Bedrag2V, l.\"Omschrijving\" AS Omschrijving, l.\"AfbKode\" AS "
            "AfbKode, dv.\"Afkorting\" AS DebValuta, cv.\"Afkorting\" AS CredValuta "
            "FROM \"HmRGbkmg\" l "
            "LEFT JOIN \"Grtbkrk\" r ON r.\"RekeningNummer\" = l.\"RekeningNummer\" "
            "LEFT JOIN \"Debprs\" d ON d.\"DebiteurNummer\" = l.\"Debnr\" "
            "LEFT JOIN \"Credprs\" c ON c.\"CrediteurNummer\" = l.\"Crednr\" "
            "LEFT JOIN \"Debop\" dop ON dop.\"DmDebnr\" = l.\"Debnr\" AND dop.\"DmFaktnr\" = "
            "l.\"Faktnr\" LEFT JOIN \"valuta\" dv ON dv.\"Kode\" = dop.\"DmValKode\" "
            "LEFT JOIN \"Credop\" cop ON cop.\"CmCrednr\" = l.\"Crednr\" AND cop.\"CmFaktnr\" = "
            "l.\"Faktnr\" LEFT JOIN \"valuta\" cv ON cv.\"Kode\" = cop.\"CmValKode\" WHERE ")
                .arg(b1, b2) +
            pf.sql(QStringLiteral("l"), QStringLiteral("Dagboekkode")) +
            QStringLiteral(" ORDER BY l.\"TijdVerwerking\", l.\"Afschriftnr\", "
                           "l.\"Afschriftvolgnr\""));
    pf.bind(lq);
    lq.Open();
    MemoryDataSource regels(
        {QStringLiteral("KopNr"), QStringLiteral("Volgnr"), QStringLiteral("Datum"),
         QStringLiteral("Reknr"), QStringLiteral("RekOms"), QStringLiteral("RelNr"),
         QStringLiteral("RelNaam"), QStringLiteral("Faktnr"), QStringLiteral("Bedrag1"),
         QStringLiteral("Bedrag2"), QStringLiteral("Omschrijving"), QStringLiteral("AfbKode"),
         QStringLiteral("Btwkode"), QStringLiteral("BtwBedrag"), QStringLiteral("Valuta"),
         QStringLiteral("Bedrag1V"), QStringLiteral("Bedrag2V"), QStringLiteral("BtwOpgeslagen")});
    // Added up in the line loop rather than by the report, so they cover exactly the lines that
    // were put in regels.
    Money totBtw, tot1, tot2;
    for (lq.First(); !lq.Eof(); lq.Next()) {
        // Lines from other runs of that date give -1 and stay out of both the report and the
        // totals.
        const int kopRij = runKoppen.regel(lq);
        if (kopRij < 0)
            continue;
        const int debnr = Geheel(lq, "Debnr");
        const int crednr = Geheel(lq, "Crednr");
        // The creditor goes first: a line with debtor 12 and creditor 34 prints 34, with the
        // creditor's name and the currency of the creditor's open item. With neither filled in,
        // the debtor side is read and the number stays blank.
        const bool crediteur = crednr != 0;
        const QString rekening = Tekst(lq, "RekeningNummer");
        // The VAT at the line's own rate, in home currency: what prints and what adds up.
        const Money btw =
            rix::sys::convertForeign(Geld(lq, "BTWBedrag"),
                                     lq.FieldByName(QStringLiteral("Koers"))->AsFloat(),
                                     lq.FieldByName(QStringLiteral("Per"))->AsFloat())
                .rounded(2);
        // Rounded before adding, so the total equals the sum of the printed amounts: three lines
        // of 0.004 print as zero and also add up to zero, not to 0.01.
        totBtw += btw;
        tot1 += Geld(lq, "Bedrag1");
        tot2 += Geld(lq, "Bedrag2");
        // A line without account, debtor and creditor leaves the AfbKode column blank. On other
        // lines a code 0 has to show, which is why this column uses QString::number and not
        // Nummer, which would blank it.
        const bool geenAfboeking = rekening.trimmed().isEmpty() && debnr == 0 && crednr == 0;
        // The order must stay that of the columns named for regels. The VAT goes in twice:
        // converted as BtwBedrag for the line itself, and as stored in BtwOpgeslagen for the
        // currency band.
        regels.append({kopRij, Nummer(Geheel(lq, "Afschriftvolgnr")),
                       DatumTekst(lq.FieldByName(QStringLiteral("Datum"))->Value()), rekening,
                       Tekst(lq, "RekOms"), Nummer(crediteur ? crednr : debnr),
                       crediteur ? Tekst(lq, "CredNaam") : Tekst(lq, "DebNaam"),
                       Nummer(Geheel(lq, "Faktnr")), Bedrag(Geld(lq, "Bedrag1")),
                       Bedrag(Geld(lq, "Bedrag2")), Tekst(lq, "Omschrijving"),
                       geenAfboeking ? QString() : QString::number(Geheel(lq, "AfbKode")),
                       Nummer(Geheel(lq, "BTWKode")), Bedrag(btw),
                       crediteur ? Tekst(lq, "CredValuta") : Tekst(lq, "DebValuta"),
                       Bedrag(Geld(lq, "Bedrag1V")), Bedrag(Geld(lq, "Bedrag2V")),
                       Bedrag(Geld(lq, "BTWBedrag"))});
    }
    // Ties a line to its statement: KopNr 2 belongs to the koppen row with Nr 2. The link and the
    // report take the address of koppen, and the lambdas further down refer to regels, so both
    // sources must stay in scope until generate() returns.
    regels.setMaster(&koppen, QStringLiteral("Nr"), QStringLiteral("KopNr"));
    const Dagboekgegevens dagboek = DagboekVan(db, run.dagboek);

    Report r(QStringLiteral("HistorischeMuatatieKBGMBoekQuickReport"));
    r.page = rix::report::PageSetup::a4(rix::report::PageSetup::Landscape);
    r.font.pointSize = 8;
    r.data = &koppen;
    const double breedte = r.page.printableWidth();
    // Columns: left edges and right edges of the amounts (mm).
    const double kNr = 0, kDatum = 10, kRek = 28, kRekOms = 45, kRel = 95, kNaam = 110, kFakt = 150,
                 r1 = 190, r2 = 212, kOms = 214, kAfb = 252, kBtwKode = 260, rBtw = breedte;

    // The headings use the same column constants as the fields in the bands, so moving a column is
    // done in one place. The height of 26 leaves room for the rule at 24; more heading rows would
    // need both to go up.
    auto& k = r.addPageHeader(QStringLiteral("PageHeader"), 26);
    Kop(k, soort, run, kop, dagboek, breedte);
    k.addLabel(QStringLiteral("VolgnrKop"), kNr, 13, QStringLiteral("Volgnr."));
    if (!memo) {
        k.addLabel(QStringLiteral("BeginsaldoKop"), 30, 13, QStringLiteral("Beginsaldo"));
        k.addLabel(QStringLiteral("EindsaldoKop"), 60, 13, QStringLiteral("Eindsaldo"));
    }
    const double kop2 = 18;
    k.addLabel(QStringLiteral("NrKop"), kNr, kop2, QStringLiteral("Nr."));
    k.addLabel(QStringLiteral("DatumKop"), kDatum, kop2, QStringLiteral("Datum"));
    k.addLabel(QStringLiteral("ReknrKop"), kRek, kop2, QStringLiteral("Reknr."));
    k.addLabel(QStringLiteral("RekOmsKop"), kRekOms, kop2, QStringLiteral("Rekening omschrijving"));
    k.addLabel(QStringLiteral("RelatieKop"), kRel, kop2, QStringLiteral("Debnr./Crednr."));
    k.addLabel(QStringLiteral("NaamKop"), kNaam, kop2, QStringLiteral("Naam"));
    k.addLabel(QStringLiteral("FaktnrKop"), kFakt, kop2 - 4, QStringLiteral("Faktnr/"));
    k.addLabel(QStringLiteral("BoekstKop"), kFakt, kop2, QStringLiteral("boekst."));
    RechtsLabel(k, QStringLiteral("Bedrag1Kop"), r1, kop2, b1);
    RechtsLabel(k, QStringLiteral("Bedrag2Kop"), r2, kop2, b2);
    RechtsLabel(k, QStringLiteral("ValutaKop"), r2, kop2 - 4, QStringLiteral("EURO"));
    k.addLabel(QStringLiteral("OmschrijvingKop"), kOms, kop2, QStringLiteral("Omschrijving"));
    k.addLabel(QStringLiteral("AfbkodeKop"), kAfb - 4, kop2, QStringLiteral("Afbkode"));
    k.addLabel(QStringLiteral("BtwKop"), kBtwKode, kop2 - 4, QStringLiteral("BTW"));
    k.addLabel(QStringLiteral("BtwKodeKop"), kBtwKode, kop2, QStringLiteral("kode"));
    RechtsLabel(k, QStringLiteral("BtwBedragKop"), rBtw, kop2, QStringLiteral("bedrag"));
    k.addLine(QStringLiteral("KopLijn"), 0, 24, breedte);

    // All headers of a run carry the run's date, so this group opens once and shows a single
    // processing moment, however many statements follow.
    auto& groep =
        r.addGroupHeader(QStringLiteral("DatumGroep"), 6, QStringLiteral("DatumVerwerking"));
    VerwerktKop(r, groep);

    auto& afschrift = r.addDetail(QStringLiteral("AfschriftBand"), 6);
    afschrift.addField(QStringLiteral("Afschriftnr"), kNr, 1, 20, QStringLiteral("Afschriftnr"));
    if (!memo) {
        // Moves the balance down to the height of the statement number, which is placed at 1.
        Rechts(afschrift, QStringLiteral("BeginSaldo"), 50, 25, QStringLiteral("BeginSaldo")).top =
            1;
        Rechts(afschrift, QStringLiteral("EindSaldo"), 80, 25, QStringLiteral("EindSaldo")).top = 1;
    }
    // The journal's ledger account is the same for each statement, so it is a fixed label instead
    // of a field of koppen. It stands in the number and name columns of the relation.
    afschrift.addLabel(QStringLiteral("GBRnummer"), kRel, 1, dagboek.gbrNummer);
    afschrift.addLabel(QStringLiteral("GBROmschrijving"), kNaam, 1, dagboek.gbrOmschrijving);

    auto& regel = r.addSubDetail(QStringLiteral("RegelBand"), 4.5, regels);
    regel.addField(QStringLiteral("Afschriftvolgnr"), kNr, 0, 9, QStringLiteral("Volgnr"));
    regel.addField(QStringLiteral("Datum"), kDatum, 0, 17, QStringLiteral("Datum"));
    regel.addField(QStringLiteral("Rekeningnummer"), kRek, 0, 16, QStringLiteral("Reknr"));
    regel.addField(QStringLiteral("RekOms"), kRekOms, 0, 49, QStringLiteral("RekOms"));
    regel.addField(QStringLiteral("RelNr"), kRel, 0, 14, QStringLiteral("RelNr"));
    regel.addField(QStringLiteral("RelNaam"), kNaam, 0, 39, QStringLiteral("RelNaam"));
    regel.addField(QStringLiteral("Faktnr"), kFakt, 0, 18, QStringLiteral("Faktnr"));
    Rechts(regel, QStringLiteral("Bedrag1"), r1, 22, QStringLiteral("Bedrag1"));
    Rechts(regel, QStringLiteral("Bedrag2"), r2, 22, QStringLiteral("Bedrag2"));
    regel.addField(QStringLiteral("Omschrijving"), kOms, 0, 37, QStringLiteral("Omschrijving"));
    regel.addField(QStringLiteral("AfbKode"), kAfb, 0, 6, QStringLiteral("AfbKode"));
    regel.addField(QStringLiteral("Btwkode"), kBtwKode, 0, 6, QStringLiteral("Btwkode"));
    Rechts(regel, QStringLiteral("BtwBedrag"), rBtw, 18, QStringLiteral("BtwBedrag"));

    // Only while the invoice is an open item with a known currency.
    auto& valuta = regel.addChild(QStringLiteral("ValutaBand"), 4.5);
    // Evaluated for the line that is current in regels while the report is being generated. With
    // an empty Valuta the band is left out, so a line without a foreign currency takes one row and
    // not two.
    valuta.beforePrint = [&regels](Band&, bool& print) {
        print = !regels.value(QStringLiteral("Valuta")).toString().isEmpty();
    };
    valuta.addExpression(QStringLiteral("Valuta"), kOms - 60, 0, 40, [&regels] {
        return QVariant(QStringLiteral("Valuta: ") +
                        regels.value(QStringLiteral("Valuta")).toString());
    });
    // The currency amounts use the right edges of the line above, so each stands straight below
    // its home currency counterpart.
    Rechts(valuta, QStringLiteral("Bedrag1V"), r1, 22, QStringLiteral("Bedrag1V"));
    Rechts(valuta, QStringLiteral("Bedrag2V"), r2, 22, QStringLiteral("Bedrag2V"));
    Rechts(valuta, QStringLiteral("BtwOpgeslagen"), rBtw, 18, QStringLiteral("BtwOpgeslagen"));

    auto& slot = r.addSummary(QStringLiteral("Summary"), 8);
    // Starts 22 before r1, at 168, where the Bedrag1 column begins. The length rBtw - r1 + 22
    // makes it end at the right edge of the VAT column.
    slot.addLine(QStringLiteral("TotaalLijn"), r1 - 22, 0.5, rBtw - r1 + 22);
    slot.addLabel(QStringLiteral("TotaalLabel"), kOms - 60, 2, QStringLiteral("Totaal"));
    // The totals were complete before the report was built, so they go in as plain labels and do
    // not depend on how the report walks through its rows.
    Som(slot, QStringLiteral("TotaalBedrag1"), r1, 2, tot1);
    Som(slot, QStringLiteral("TotaalBedrag2"), r2, 2, tot2);
    Som(slot, QStringLiteral("TotaalBtw"), rBtw, 2, totBtw);
    Voet(r, breedte);
    return r.generate();
}

// Prints the purchase and sales journals, with one detail band for each booking and its lines
// below it. The steps are those of AfschriftenRapport, but the data comes from HmHfVkIk and
// HmRgVkIk and the booking number takes the place of the statement number.
PageDocument InkoopVerkoopRapport(rix::db::Database& db, const HistorieSoort& soort,
                                  const HistorieRun& run, const HistorieKop& kop,
                                  const Periodefilter& pf)
{
    // Selects the creditor columns for purchases and the debtor columns for sales. The query joins
    // both relation tables in either case, so only the fields read from it differ.
    const bool inkoop = soort.type == QLatin1String("I");
    rix::db::Query kq(
        &db, QStringLiteral("SELECT h.\"TijdVerwerking\" AS TijdVerwerking, h.\"Mutatienr\" AS "
                            "Mutatienr, h.\"Crediteurnummer\" AS Crediteurnummer, "
                            "h.\"Debiteurnummer\" AS Debiteurnummer, c.\"Naam1\" AS CredNaam, "
                            "d.\"Naam1\" AS DebNaam, h.\"Faktuurnummer\" AS Faktuurnummer, "
                            "h.\"Faktuurdatum\" AS Faktuurdatum, h.\"Omschrijving\" AS "
                            "Omschrijving, h.\"BedragNL\" AS BedragNL, h.\"BedragV\" AS BedragV, "
                            "v.\"Afkorting\" AS Valuta FROM \"HmHfVkIk\" h "
                            "LEFT JOIN \"Credprs\" c ON c.\"CrediteurNummer\" = "
                            "h.\"Crediteurnummer\" LEFT JOIN \"Debprs\" d ON "
                            "d.\"DebiteurNummer\" = h.\"Debiteurnummer\" LEFT JOIN \"valuta\" v "
                            "ON v.\"Kode\" = h.\"ValutaKode\" WHERE ") +
                 pf.sql(QStringLiteral("h"), QStringLiteral("DagBoekkode")) +
                 QStringLiteral(" ORDER BY h.\"TijdVerwerking\", h.\"Mutatienr\""));
    pf.bind(kq);
    kq.Open();
    MemoryDataSource koppen({QStringLiteral("Nr"), QStringLiteral("DatumVerwerking"),
                             QStringLiteral("Verwerkt"), QStringLiteral("Mutatienr"),
                             QStringLiteral("RelNr"), QStringLiteral("RelNaam"),
                             QStringLiteral("Faktuurnummer"), QStringLiteral("Faktuurdatum"),
                             QStringLiteral("Omschrijving"), QStringLiteral("BedragNL"),
                             QStringLiteral("BedragV"), QStringLiteral("Valuta")});
    // Both queries have to return the booking number under the alias Mutatienr, because the same
    // name is used to register the headers and to look up the lines.
    RunKoppen runKoppen(run, "Mutatienr");
    for (kq.First(); !kq.Eof(); kq.Next()) {
        const QVariantList begin = runKoppen.kop(kq);
        if (!begin.isEmpty())
            koppen.append(
                begin +
                QVariantList{Nummer(Geheel(kq, "Mutatienr")),
                             Nummer(Geheel(kq, inkoop ? "Crediteurnummer" : "Debiteurnummer")),
                             Tekst(kq, inkoop ? "CredNaam" : "DebNaam"),
                             Nummer(Geheel(kq, "Faktuurnummer")),
                             DatumTekst(kq.FieldByName(QStringLiteral("Faktuurdatum"))->Value()),
                             Tekst(kq, "Omschrijving"), Bedrag(Geld(kq, "BedragNL")),
                             Bedrag(Geld(kq, "BedragV")), Tekst(kq, "Valuta")});
    }
    if (koppen.rowCount() == 0)
        return {};

    // The account description comes from the history line itself, not from the ledger table as in
    // AfschriftenRapport, so renaming an account afterwards does not change this print. The
    // relation names in the header query do come from the current tables.
    rix::db::Query lq(&db, QStringLiteral("SELECT l.\"TijdVerwerking\" AS TijdVerwerking, "
                                          "l.\"Mutatienr\" AS Mutatienr, l.\"Mutatievolgnr\" AS "
                                          "Mutatievolgnr, l.\"RekeningNummer\" AS RekeningNummer, "
                                          "l.\"Rekoms\" AS Rekoms, l.\"Omschrijving\" AS "
                                          "Omschrijving, l.\"Aantal\" AS Aantal, l.\"BedragNL\" "
                                          "AS BedragNL, l.\"BedragV\" AS BedragV, "
                                          "l.\"KostenPlaats\" AS KostenPlaats FROM \"HmRgVkIk\" l "
                                          "WHERE ") +
                               pf.sql(QStringLiteral("l"), QStringLiteral("Dagboekkode")) +
                               QStringLiteral(" ORDER BY l.\"TijdVerwerking\", l.\"Mutatienr\", "
                                              "l.\"Mutatievolgnr\""));
    pf.bind(lq);
    lq.Open();
    MemoryDataSource regels(
        {QStringLiteral("KopNr"), QStringLiteral("Volgnr"), QStringLiteral("Reknr"),
         QStringLiteral("Rekoms"), QStringLiteral("Omschrijving"), QStringLiteral("Aantal"),
         QStringLiteral("BedragNL"), QStringLiteral("BedragV"), QStringLiteral("Kostenplaats")});
    // A line stored as -250.00 prints as 250.00 but lowers this total by 250.00, so the total can
    // show the opposite sign of the lines above it.
    Money totaal;
    for (lq.First(); !lq.Eof(); lq.Next()) {
        const int kopRij = runKoppen.regel(lq);
        if (kopRij < 0)
            continue;
        // Lines print with the sign of the booking turned; the total adds them as stored.
        totaal += Geld(lq, "BedragNL");
        // With zendingNummer set, the quantity field holds a shipment number and prints without
        // decimals: 12 gives 12, and otherwise 12 with two decimals. The column heading switches
        // on the same flag.
        const double aantal = lq.FieldByName(QStringLiteral("Aantal"))->AsFloat();
        regels.append(
            {kopRij, Nummer(Geheel(lq, "Mutatievolgnr")), Tekst(lq, "RekeningNummer"),
             Tekst(lq, "Rekoms"), Tekst(lq, "Omschrijving"),
             rix::sys::formatFloat(kop.zendingNummer ? QStringLiteral("#0") : Bedragmasker, aantal),
             Bedrag(-Geld(lq, "BedragNL")), Bedrag(-Geld(lq, "BedragV")),
             Nummer(Geheel(lq, "KostenPlaats"))});
    }
    regels.setMaster(&koppen, QStringLiteral("Nr"), QStringLiteral("KopNr"));
    const Dagboekgegevens dagboek = DagboekVan(db, run.dagboek);

    Report r(QStringLiteral("HistorischeMutatieInkoopverkoopQuickReport"));
    r.page = rix::report::PageSetup::a4();
    r.font.pointSize = 7;
    r.data = &koppen;
    const double breedte = r.page.printableWidth();
    auto& k = r.addPageHeader(QStringLiteral("PageHeader"), 27);
    Kop(k, soort, run, kop, dagboek, breedte);
    // Two rows of headings: y1 belongs to the booking band and y2 to the line band. The positions
    // are written out both here and in the bands, so a column has to be moved in both places.
    const double y1 = 13, y2 = 19;
    k.addLabel(QStringLiteral("MutnrKop"), 0, y1, QStringLiteral("Mutnr."));
    k.addLabel(QStringLiteral("RelatieKop"), 12, y1,
               inkoop ? QStringLiteral("Crediteur") : QStringLiteral("Debiteur"));
    k.addLabel(QStringLiteral("FaktnrKop"), 62, y1, QStringLiteral("Faktnr."));
    k.addLabel(QStringLiteral("FaktdatKop"), 78, y1, QStringLiteral("Faktdat."));
    k.addLabel(QStringLiteral("OmschrijvingKop"), 96, y1, QStringLiteral("Omschrijving"));
    // Booking amounts end at 160 and 182 and line amounts at 152 and 174, so the lines stand 8 mm
    // to the left and are easy to tell from the booking they belong to.
    RechtsLabel(k, QStringLiteral("BedragNLKop"), 160, y1, QStringLiteral("Bedr. Euro"));
    RechtsLabel(k, QStringLiteral("BedragVKop"), 182, y1, QStringLiteral("Bedr. vr. val."));
    k.addLabel(QStringLiteral("ValKop"), 184, y1, QStringLiteral("Val."));
    k.addLabel(QStringLiteral("NrKop"), 4, y2, QStringLiteral("Nr."));
    k.addLabel(QStringLiteral("ReknrKop"), 12, y2, QStringLiteral("Reknr."));
    k.addLabel(QStringLiteral("RekOmsKop"), 28, y2, QStringLiteral("Rekening omschrijving"));
    k.addLabel(QStringLiteral("OmschrijvingBoekingKop"), 70, y2,
               QStringLiteral("Omschrijv. boeking"));
    RechtsLabel(k, QStringLiteral("AantalKop"), 130, y2,
                kop.zendingNummer ? QStringLiteral("Zend. Nr.") : QStringLiteral("Aantal"));
    RechtsLabel(k, QStringLiteral("RegelBedragNLKop"), 152, y2, QStringLiteral("Bedr. Euro"));
    RechtsLabel(k, QStringLiteral("RegelBedragVKop"), 174, y2, QStringLiteral("Bedr. vr. val."));
    k.addLabel(QStringLiteral("KostenKop"), 178, y2 - 3, QStringLiteral("Kosten-"));
    k.addLabel(QStringLiteral("PlaatsKop"), 178, y2 + 0.5, QStringLiteral("plaats"));
    k.addLine(QStringLiteral("KopLijn"), 0, 25, breedte);

    auto& groep =
        r.addGroupHeader(QStringLiteral("DatumGroep"), 6, QStringLiteral("DatumVerwerking"));
    groep.forceNewPage = true;
    VerwerktKop(r, groep);

    auto& boeking = r.addDetail(QStringLiteral("BoekingBand"), 5.5);
    boeking.addField(QStringLiteral("Mutatienr"), 0, 1, 11, QStringLiteral("Mutatienr"));
    boeking.addField(QStringLiteral("RelNr"), 12, 1, 12, QStringLiteral("RelNr"));
    boeking.addField(QStringLiteral("RelNaam"), 25, 1, 36, QStringLiteral("RelNaam"));
    boeking.addField(QStringLiteral("Faktuurnummer"), 62, 1, 15, QStringLiteral("Faktuurnummer"));
    boeking.addField(QStringLiteral("Faktuurdatum"), 78, 1, 17, QStringLiteral("Faktuurdatum"));
    boeking.addField(QStringLiteral("Omschrijving"), 96, 1, 40, QStringLiteral("Omschrijving"));
    Rechts(boeking, QStringLiteral("BedragNL"), 160, 22, QStringLiteral("BedragNL")).top = 1;
    Rechts(boeking, QStringLiteral("BedragV"), 182, 22, QStringLiteral("BedragV")).top = 1;
    boeking.addField(QStringLiteral("Valuta"), 184, 1, 12, QStringLiteral("Valuta"));

    auto& regel = r.addSubDetail(QStringLiteral("RegelBand"), 4, regels);
    regel.addField(QStringLiteral("Mutatievolgnr"), 4, 0, 7, QStringLiteral("Volgnr"));
    regel.addField(QStringLiteral("RekeningNummer"), 12, 0, 15, QStringLiteral("Reknr"));
    regel.addField(QStringLiteral("Rekoms"), 28, 0, 41, QStringLiteral("Rekoms"));
    regel.addField(QStringLiteral("RegelOmschrijving"), 70, 0, 40, QStringLiteral("Omschrijving"));
    Rechts(regel, QStringLiteral("Aantal"), 130, 18, QStringLiteral("Aantal"));
    Rechts(regel, QStringLiteral("RegelBedragNL"), 152, 22, QStringLiteral("BedragNL"));
    Rechts(regel, QStringLiteral("RegelBedragV"), 174, 22, QStringLiteral("BedragV"));
    regel.addField(QStringLiteral("Kostenplaats"), 178, 0, 12, QStringLiteral("Kostenplaats"));

    auto& slot = r.addSummary(QStringLiteral("Summary"), 8);
    // Runs from 130 to 152, the same right edge as the home currency amount of the lines and the
    // total below it.
    slot.addLine(QStringLiteral("TotaalLijn"), 130, 0.5, 22);
    slot.addLabel(QStringLiteral("TotaalLabel"), 70, 2, QStringLiteral("Totaal"));
    Som(slot, QStringLiteral("Totaal"), 152, 2, totaal);
    Voet(r, breedte);
    return r.generate();
}

} // namespace

// Accepts a real time value or text. QTime::fromString needs the whole text to fit, so
// 10:15:30.250 fails the first format and passes the second, and 10:15 reaches the third. Null,
// empty or other text gives an invalid time, which TijdVak turns into -1.
QTime VerwerkTijd(const QVariant& v)
{
    if (v.typeId() == QMetaType::QTime)
        return v.toTime();
    const QString s = v.toString().trimmed();
    for (const char* f : {"HH:mm:ss", "HH:mm:ss.zzz", "HH:mm"}) {
        const QTime t = QTime::fromString(s, QLatin1String(f));
        if (t.isValid())
            return t;
    }
    return {};
}

// Text is cut to its first ten characters, so a time after a yyyy-MM-dd date does no harm. Text
// that does not start with such a date gives an invalid date.
QDate VerwerkDatum(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// Looks only at the first letter, in upper case and without leading blanks, so " kas" counts as K.
// Empty text or an unknown letter gives no value, and the caller has to handle that before asking
// for runs or a report.
std::optional<HistorieSoort> HistorieSoortVan(const QString& dagboektype)
{
    const QString letter = dagboektype.trimmed().left(1).toUpper();
    // The last value of each entry is afschriften: true reads the statement tables and uses
    // AfschriftenRapport, false the booking tables and InkoopVerkoopRapport. A new kind must have
    // its rows in the matching tables and needs a word in SoortWoord too.
    static const QList<std::pair<QString, HistorieSoort>> soorten = {
        {QStringLiteral("K"), {QStringLiteral("K"), QStringLiteral("Overzicht kasboek"), true}},
        {QStringLiteral("B"), {QStringLiteral("B"), QStringLiteral("Overzicht bankboek"), true}},
        {QStringLiteral("P"), {QStringLiteral("P"), QStringLiteral("Overzicht giroboek"), true}},
        {QStringLiteral("M"), {QStringLiteral("M"), QStringLiteral("Overzicht memoriaal"), true}},
        {QStringLiteral("I"), {QStringLiteral("I"), QStringLiteral("Overzicht inkoopboek"), false}},
        {QStringLiteral("V"),
         {QStringLiteral("V"), QStringLiteral("Overzicht verkoopboek"), false}},
    };
    for (const auto& [l, soort] : soorten)
        if (l == letter)
            return soort;
    return std::nullopt;
}

// An unknown letter gives an empty text, so the run would be listed without a word for its kind.
QString SoortWoord(const QString& type)
{
    static const QHash<QString, QString> woorden = {
        {QStringLiteral("B"), QStringLiteral("Bank")},
        {QStringLiteral("I"), QStringLiteral("Inkoop")},
        {QStringLiteral("K"), QStringLiteral("Kas")},
        {QStringLiteral("M"), QStringLiteral("Memoriaal")},
        {QStringLiteral("P"), QStringLiteral("Postbank")},
        {QStringLiteral("V"), QStringLiteral("Verkoop")}};
    return woorden.value(type);
}

// One step is 864 ms, shorter than a second, so two different whole seconds never share a step: 1
// s gives 1, 6 s gives 6, 7 s gives 8. Times with milliseconds can share one (0.100 and 0.800 s
// both give 0), and such rows count as one run.
int TijdVak(const QTime& tijd)
{
    // 86,400,000 ms a day in 100,000 steps.
    return tijd.isValid() ? tijd.msecsSinceStartOfDay() / 864 : -1;
}

// Builds the list of runs from the header rows alone, one entry for each combination of date and
// time step, sorted from old to new. A period without history gives an empty list.
QList<HistorieRun> VerwerkingsRuns(rix::db::Database& db, const HistorieSoort& soort, int dagboek,
                                   int boekjaar, int periode)
{
    // No date is given, so sql() leaves out :dv and the rows of all processing dates in the period
    // come back.
    const Periodefilter pf{soort.type, dagboek, boekjaar, periode, std::nullopt};
    const QString tabel =
        soort.afschriften ? QStringLiteral("HmHFbkmg") : QStringLiteral("HmHfVkIk");
    const QString nummer =
        soort.afschriften ? QStringLiteral("Afschriftnr") : QStringLiteral("Mutatienr");
    rix::db::Query q(&db, QStringLiteral("SELECT h.\"DatumVerwerking\" AS DatumVerwerking, "
                                         "h.\"TijdVerwerking\" AS TijdVerwerking FROM \"%1\" h "
                                         "WHERE %2 ORDER BY h.\"%3\"")
                              .arg(tabel,
                                   pf.sql(QStringLiteral("h"), soort.afschriften
                                                                   ? QStringLiteral("Dagboekkode")
                                                                   : QStringLiteral("DagBoekkode")),
                                   nummer));
    pf.bind(q);
    q.Open();
    QList<HistorieRun> runs;
    for (q.First(); !q.Eof(); q.Next()) {
        const QDate d = VerwerkDatum(q.FieldByName(QStringLiteral("DatumVerwerking"))->Value());
        const QTime t = VerwerkTijd(q.FieldByName(QStringLiteral("TijdVerwerking"))->Value());
        // Compares steps and not exact times, the same test that RunKoppen uses later, so a header
        // that was grouped into a run here is also found again when that run is printed.
        const bool bekend = std::any_of(runs.cbegin(), runs.cend(), [&](const HistorieRun& r) {
            return r.datum == d && TijdVak(r.tijd) == TijdVak(t);
        });
        // The run keeps the time of the first row met, which is the one with the lowest statement
        // or booking number. The other times in the step are dropped; any of them would lead to
        // the same step when reprinting.
        if (!bekend)
            runs << HistorieRun{
                d, t, soort.type, dagboek, boekjaar, periode, SoortWoord(soort.type)};
    }
    // The query sorts by number, which says nothing about when a row was processed, so the runs
    // are put in order of date and time here.
    std::sort(runs.begin(), runs.end(), [](const HistorieRun& a, const HistorieRun& b) {
        return std::pair(a.datum, a.tijd) < std::pair(b.datum, b.tijd);
    });
    return runs;
}

// Works out the new text for a field with up and down buttons: "07" with step 1 becomes "08" and
// "09" becomes "10" when two digits are asked for. Text that is blank or not a number counts as 0,
// so one step up gives "01".
QString Gespind(const QString& tekst, int stap, bool tweeCijfers)
{
    bool ok = false;
    int n = tekst.trimmed().toInt(&ok);
    if (!ok)
        n = 0;
    // Stops at 0 on the way down, so "00" with step -1 stays "00". There is no upper limit here:
    // "12" with step 1 becomes "13".
    n = std::max(0, n + stap);
    return tweeCijfers ? QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) : QString::number(n);
}

// The soort has to be the one the run was found with: it decides the tables and the type in the
// filter, and run.type is not looked at. A soort of the other group would search different tables
// and normally end in an empty document.
PageDocument HistorieRapport(rix::db::Database& db, const HistorieSoort& soort,
                             const HistorieRun& run, const HistorieKop& kop)
{
    // Passing the date limits both queries to that day. The run's time goes along in run itself
    // and is compared row by row in RunKoppen.
    const Periodefilter pf{soort.type, run.dagboek, run.boekjaar, run.periode, run.datum};
    return soort.afschriften ? AfschriftenRapport(db, soort, run, kop, pf)
                             : InkoopVerkoopRapport(db, soort, run, kop, pf);
}

} // namespace rix::reports
