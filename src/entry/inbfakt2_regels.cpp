/*
 * Holds the calculations, checks and store behind invoice entry, shared by sales and purchase
 * through the FaktuurLid that supplies table names, column names and message texts. BtwRegel looks
 * up a typed VAT code, computes the VAT and can append a VAT line; StandaardRegel appends a line
 * for the rest of the amount. FaktuurOpslag then works on the same header and line tables:
 * Controleer refuses a booking whose lines do not add up, RondAf levels the home amounts and
 * Opslaan stores. Opslaan runs neither of the other two itself, so their order is up to the
 * caller.
 */
#include "entry/inbfakt2_regels.h"

#include "data/boekberekening.h"
#include "data/boekingopslag.h"
#include "data/hoofddm.h"
#include "data/invoerstatus.h"
#include "data/journaalteller.h"
#include "data/opzoeken.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/sys/formats.h"

namespace rix::entry
{

using rix::data::Bedrag;
using rix::db::Database;
using rix::db::DataSet;
using rix::db::DataSetState;
using rix::db::Table;
using rix::sys::Money;

namespace
{

std::optional<Money> leesBedrag(const QString& tekst)
{
    return rix::sys::parseAmount(tekst);
}

// Runs f for each line in order (1 for the first), the cursor back where it was.
template <class F> void langsRegels(Table& r, F f)
{
    r.DisableControls();
    // Without a current row there is nothing to bookmark; 0 marks that, and the cursor is then
    // left where the walk ended.
    const rix::db::Bookmark plek = r.RecNo() > 0 ? r.GetBookmark() : 0;
    try {
        int i = 0;
        for (r.First(); !r.Eof(); r.Next())
            if (!f(++i))
                break;
    } catch (...) {
        // An exception from f must not leave the controls disabled, so they come back on before it
        // travels on.
        r.EnableControls();
        throw;
    }
    if (plek && r.BookmarkValid(plek))
        r.GotoBookmark(plek);
    r.EnableControls();
}

// Tells a found row from none by the null of an empty result, so the query must select something
// that cannot be null itself; the callers use SELECT 1.
bool bestaat(Database& db, const QString& sql, const QVariant& waarde)
{
    return !db.SelectValue(sql, {waarde}).isNull();
}

bool rekeningBestaat(Database& db, const QString& rekening)
{
    return bestaat(db, QStringLiteral("SELECT 1 AS n FROM Grtbkrk WHERE RekeningNummer = ?"),
                   rekening);
}

QString rekeningOmschrijving(Database& db, const QString& rekening)
{
    return db
        .SelectValue(QStringLiteral("SELECT Omschrijving FROM Grtbkrk WHERE RekeningNummer = ?"),
                     {rekening})
        .toString();
}

bool bewerkt(const DataSet& d)
{
    return d.State() == DataSetState::Insert || d.State() == DataSetState::Edit;
}

} // namespace

// ---------------------------------------------------------------- totals

QString Faktuurtotalen::Fakt(const QString& bedrag)
{
    // two decimals, as the lines' total and the difference beside it
    const std::optional<Money> m = leesBedrag(bedrag);
    return rix::sys::formatPrintf(QStringLiteral("%12.2f"), m ? m->toDouble() : 0.0).trimmed();
}

QString Faktuurtotalen::Uitspl(const QString& formaat, Money som)
{
    return rix::sys::formatPrintf(formaat, som.toDouble());
}

QString Faktuurtotalen::Verschil(const QString& fakt, const QString& uitspl)
{
    const auto f = leesBedrag(fakt);
    const auto u = leesBedrag(uitspl);
    if (!f || !u)
        return QStringLiteral("0,00");
    return rix::sys::formatPrintf(QStringLiteral("%12.2f"), (*f - *u).toDouble());
}

// ---------------------------------------------------------------- VAT

std::optional<BtwKode> BtwRegel::Kode(const QString& tekst) const
{
    const std::optional<int> kode = rix::sys::tryStrToInt(tekst.trimmed());
    if (!kode)
        return std::nullopt;
    // A column name cannot be a bound parameter, so the member's account column is put into the
    // text while the typed code is bound. The alias Rekening keeps the reading below the same
    // whichever column it is.
    rix::db::Query q(&db_, QStringLiteral("SELECT Omschrijving, Percentage, Soort, %1 AS Rekening "
                                          "FROM Btwcd WHERE Kode = :Kode")
                               .arg(QLatin1String(lid_.btwRekening)));
    q.ParamByName(QStringLiteral("Kode"))->SetAsInteger(*kode);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    BtwKode k;
    k.kode = *kode;
    k.omschrijving = q.FieldByName(QStringLiteral("Omschrijving"))->AsString();
    k.percentage = q.FieldByName(QStringLiteral("Percentage"))->AsFloat();
    k.soort = q.FieldByName(QStringLiteral("Soort"))->AsString();
    k.rekening = q.FieldByName(QStringLiteral("Rekening"))->AsString().trimmed();
    return k;
}

// With 21 percent, Inclusief finds 121,00 times 21 / 121 = 21,00 inside the amount and Exclusief
// 100,00 times 21 / 100 = 21,00 to come on top. A kind without VAT gives nothing rather than zero,
// which lets KodeGewijzigd leave the amount field alone.
std::optional<Money> BtwRegel::Bedrag(const BtwKode& kode, Money a)
{
    const double p = kode.percentage;
    switch (rix::data::BoekBerekening::SoortVan(kode.soort)) {
    case rix::data::BtwSoort::Inclusief:
        return (a * p / (p + 100)).rounded(2);
    case rix::data::BtwSoort::Exclusief:
        return (a * p / 100).rounded(2);
    case rix::data::BtwSoort::Geen:
        break;
    }
    return std::nullopt;
}

BtwRegel::Wijziging BtwRegel::KodeGewijzigd(const QString& tekst,
                                            const QString& faktuurbedrag) const
{
    Wijziging w;
    const std::optional<BtwKode> k = Kode(tekst);
    if (!k) {
        // An empty text clears the VAT amount field, whereas leaving the optional unset would keep
        // the old amount standing.
        w.bedrag = QString();
        return w;
    }
    if (k->rekening.isEmpty()) {
        w.waarschuwing = lid_.geenBtwRekening;
        return w;
    }
    w.omschrijving = k->omschrijving;
    // An unreadable invoice amount counts as zero, so a code typed before the amount gives a VAT
    // of zero, not an error.
    if (const auto btw = Bedrag(*k, leesBedrag(faktuurbedrag).value_or(Money())))
        w.bedrag = btw->toString(2);
    return w;
}

// An Exclusief code with 21,00 VAT turns a header amount of 100,00 into 121,00 and appends a line
// of 21,00; for Inclusief the header already contains the VAT and only the line is added. The
// caller keeps gemaakt for the booking: without it a second call would raise the amount again.
bool BtwRegel::MaakRegel(Table& hoofd, Table& regels, const BtwKode& kode, Money btw,
                         bool& gemaakt) const
{
    const rix::data::BtwSoort soort = rix::data::BoekBerekening::SoortVan(kode.soort);
    // Leaves gemaakt as it is for a kind without VAT, so a later code that does carry VAT can
    // still make its line.
    if (gemaakt || soort == rix::data::BtwSoort::Geen)
        return false;
    // the typed net amount becomes the gross invoice amount, once with its VAT line
    if (soort == rix::data::BtwSoort::Exclusief) {
        // A header edit that was already open stays open with the new amount in it; only an edit
        // started here is posted here.
        const bool was = bewerkt(hoofd);
        if (!was)
            hoofd.Edit();
        rix::db::Field& v = *hoofd.FieldByName(QStringLiteral("BedragV"));
        v.SetAsCurrency(rix::data::Bedrag(v) + btw);
        if (!was)
            hoofd.Post();
    }
    VoegRegelToe(db_, regels, kode.rekening,
                 hoofd.FieldByName(QStringLiteral("Omschrijving"))->AsString().trimmed(), kode.kode,
                 btw, btw);
    gemaakt = true;
    return true;
}

void VoegRegelToe(Database& db, Table& regels, const QString& rekening, const QString& omschrijving,
                  const QVariant& btwKode, Money btw, Money bedrag)
{
    regels.CheckBrowseMode();
    regels.Append();
    regels.FieldByName(QStringLiteral("RekeningNummer"))->SetAsString(rekening);
    regels.FieldByName(QStringLiteral("Rekoms"))->SetAsString(rekeningOmschrijving(db, rekening));
    regels.FieldByName(QStringLiteral("Omschrijving"))->SetAsString(omschrijving);
    // Blank text, as from an empty VAT code box, is stored as null rather than as a code.
    if (btwKode.isNull() || btwKode.toString().trimmed().isEmpty())
        regels.FieldByName(QStringLiteral("BTWKode"))->Clear();
    else
        regels.FieldByName(QStringLiteral("BTWKode"))->SetValue(btwKode);
    regels.FieldByName(QStringLiteral("BTWBedrag"))->SetAsCurrency(btw);
    regels.FieldByName(QStringLiteral("BedragV"))->SetAsCurrency(bedrag);
    regels.Post();
}

// Gives the line the amount less the VAT: for 121,00 with 21,00 VAT it is 100,00, which with the
// VAT line of MaakRegel adds up to the invoice and leaves a difference of zero. Nothing is
// appended without a relation, an amount or an account known in Grtbkrk.
bool StandaardRegel::Maak(Table& hoofd, Table& regels, const QString& btwKode,
                          const QString& btwBedrag) const
{
    rix::db::Field& relatie = *hoofd.FieldByName(QLatin1String(lid_.relatieVeld));
    rix::db::Field& bedragV = *hoofd.FieldByName(QStringLiteral("BedragV"));
    if (relatie.isEmpty() || bedragV.isEmpty())
        return false;
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?");
    const QVariant rek =
        db_.SelectValue(sql.arg(QStringLiteral("Tegenrek2"), QLatin1String(lid_.relatieTabel),
                                QLatin1String(lid_.relatieSleutel)),
                        {relatie.AsInteger()});
    const QString rekening = rek.toString().trimmed();
    if (rekening.isEmpty() || !rekeningBestaat(db_, rekening))
        return false;
    const QString naam =
        db_.SelectValue(sql.arg(QStringLiteral("Naam1"), QLatin1String(lid_.relatieTabel),
                                QLatin1String(lid_.relatieSleutel)),
                        {relatie.AsInteger()})
            .toString()
            .trimmed();
    // An empty or unreadable VAT amount counts as zero, and the line then takes the whole invoice
    // amount.
    const Money btw = leesBedrag(btwBedrag).value_or(Money());
    VoegRegelToe(db_, regels, rekening, naam, btwKode.trimmed(), btw, Bedrag(bedragV) - btw);
    return true;
}

// ---------------------------------------------------------------- invoice numbers

FaktuurnummerControle::FaktuurnummerControle(rix::db::Database& db, const FaktuurLid& lid)
    : db_(db), lid_(lid)
{
    // Table and column names come from the member; only the number is bound later. One matching
    // row is enough to warn, hence LIMIT 1.
    const QString sql = QStringLiteral("SELECT 1 AS n FROM %1 WHERE %2 = ? LIMIT 1");
    openPostSql_ = sql.arg(QLatin1String(lid.openPostTabel), QLatin1String(lid.openPostFaktnr));
    boekingSql_ = sql.arg(QLatin1String(lid.boekingTabel), QStringLiteral("Faktuurnummer"));
}

QStringList FaktuurnummerControle::Waarschuwingen(const QString& faktuurnummer) const
{
    QStringList uit;
    const std::optional<int> nr = rix::sys::tryStrToInt(faktuurnummer.trimmed());
    if (!nr)
        return uit;
    if (bestaat(db_, openPostSql_, *nr))
        uit << lid_.dubbelOpenPost;
    if (bestaat(db_, boekingSql_, *nr))
        uit << lid_.dubbelBoeking;
    return uit;
}

// ---------------------------------------------------------------- save

Money FaktuurOpslag::Verschil()
{
    Table& r = lid_.Regels(dm_);
    Money som;
    // Sums the field values of the table, not the displayed totals. Without lines the difference
    // is the whole booking amount.
    langsRegels(r, [&](int) {
        som += Bedrag(*r.FieldByName(QStringLiteral("BedragV")));
        return true;
    });
    return Bedrag(*lid_.Hoofd(dm_).FieldByName(QStringLiteral("BedragV"))) - som;
}

// Checks run from the header fields to the totals and then the lines, and the first failure ends
// them, so moving one changes which message the user sees.
std::optional<Weigering> FaktuurOpslag::Controleer(const FaktuurKop& kop)
{
    Database& db = *dm_.RixDatabase;
    Table& regels = lid_.Regels(dm_);
    // The sum and the account check read the table, so a line still being edited has to be in it
    // first.
    if (bewerkt(regels))
        regels.CheckBrowseMode();

    if (kop.relatie.trimmed().isEmpty())
        return Weigering{lid_.geenRelatie, rix::ui::MsgType::Warning, KopVeld::Relatie};
    const std::optional<int> relatie = rix::sys::tryStrToInt(kop.relatie.trimmed());
    if (!relatie ||
        !bestaat(db,
                 QStringLiteral("SELECT 1 AS n FROM %1 WHERE %2 = ?")
                     .arg(QLatin1String(lid_.relatieTabel), QLatin1String(lid_.relatieSleutel)),
                 *relatie))
        return Weigering{lid_.onbekendeRelatie, rix::ui::MsgType::Information, KopVeld::Relatie};
    // processing makes the invoice number the open item's key: a box whose text is no number
    // leaves the field empty as well
    if (kop.faktuurnummer.trimmed().isEmpty() ||
        lid_.Hoofd(dm_).FieldByName(QStringLiteral("Faktuurnummer"))->IsNull())
        return Weigering{QStringLiteral("U moet een faktuurnummer invullen !"),
                         rix::ui::MsgType::Warning, KopVeld::Faktuurnummer};
    if (!rix::sys::tryStrToDate(kop.datum))
        return Weigering{QStringLiteral("U moet een correcte faktuurdatum invullen !"),
                         rix::ui::MsgType::Warning, KopVeld::Datum};
    // A blank currency is allowed; only a filled one must be a number that occurs in valuta.
    if (!kop.valuta.trimmed().isEmpty()) {
        const std::optional<int> valuta = rix::sys::tryStrToInt(kop.valuta.trimmed());
        if (!valuta ||
            !bestaat(db, QStringLiteral("SELECT 1 AS n FROM valuta WHERE Kode = ?"), *valuta))
            return Weigering{QStringLiteral("U heeft een niet bestaande valutakode ingevoerd!\rVul "
                                            "alsnog een bestaande valutakode in"),
                             rix::ui::MsgType::Warning, KopVeld::Valuta};
    }
    // money, not the text of the box: an unreadable box must not pass as nil
    const Money verschil = Verschil();
    if (!verschil.isZero())
        return Weigering{RestbedragNietNul, rix::ui::MsgType::Warning, KopVeld::Verschil};
    // Reached only with a zero difference, so a booking whose lines do not match hears about that
    // first.
    if (kop.bedrag.trimmed().isEmpty())
        return Weigering{QStringLiteral("U heeft geen faktuur bedrag ingevuld !"),
                         rix::ui::MsgType::Warning, KopVeld::Bedrag};
    std::optional<Weigering> rekening;
    langsRegels(regels, [&](int i) {
        if (rekeningBestaat(db, regels.FieldByName(QStringLiteral("RekeningNummer"))->AsString()))
            return true;
        // The position goes into both the message and the refusal: with a wrong account on the
        // second line both carry 2. Returning false ends the walk, so later wrong accounts wait
        // for the next attempt.
        rekening = Weigering{
            QStringLiteral("U heeft een niet bestaand rekeningnummer ingevoerd op regnr %1\rKan "
                           "de gegevens niet opslaan!")
                .arg(i),
            rix::ui::MsgType::Warning, KopVeld::Regel, i};
        return false;
    });
    if (rekening)
        return rekening;
    // a line cancelled while a new one was pending: the count may be off, check again
    const rix::data::InvoerStatus& s = rix::data::invoerStatus();
    // Sales and purchase keep their own flags and line counter, so lid_.verkoop picks one set
    // throughout.
    const bool verwijderd = lid_.verkoop ? s.VerkoopRegelVerwijderd : s.InkoopRegelVerwijderd;
    const bool geannuleerd =
        lid_.verkoop ? s.RegelToegevoegdBijAnnuleren : s.InkoopRegelToegevoegdBijAnnuleren;
    const int teller = lid_.verkoop ? s.VerkoopRegelTeller : s.InkoopRegelTeller;
    if (!verwijderd && geannuleerd && regels.RecordCount() != teller && !Verschil().isZero())
        return Weigering{RestbedragNietNul, rix::ui::MsgType::Warning, KopVeld::Verschil};
    return std::nullopt;
}

void FaktuurOpslag::RondAf()
{
    Table& r = lid_.Regels(dm_);
    if (r.IsEmpty())
        return;
    Money som;
    langsRegels(r, [&](int) {
        som += Bedrag(*r.FieldByName(QStringLiteral("BedragNL"))).rounded(2);
        return true;
    });
    const Money verschil =
        Bedrag(*lid_.Hoofd(dm_).FieldByName(QStringLiteral("BedragNL"))).rounded(2) - som;
    if (verschil.isZero())
        return;
    r.Last();
    if (!bewerkt(r))
        r.Edit();
    rix::db::Field& nl = *r.FieldByName(QStringLiteral("BedragNL"));
    // Rounded the same way as in the sum above; adding to the unrounded value could leave a
    // fraction of a cent.
    nl.SetAsCurrency(Bedrag(nl).rounded(2) + verschil);
    r.Post();
}

bool FaktuurOpslag::MutatienrInGebruik(int dagboek, int boekjaar, int periode, int mutatienr) const
{
    return !dm_.RixDatabase
                ->SelectValue(QStringLiteral("SELECT 1 AS n FROM %1 WHERE Dagboekkode = ? AND "
                                             "Boekjaar = ? AND Periode = ? AND Mutatienr = ?")
                                  .arg(QLatin1String(lid_.boekingTabel)),
                              {dagboek, boekjaar, periode, mutatienr})
                .isNull();
}

FaktuurOpslag::Uitkomst FaktuurOpslag::Opslaan()
{
    Uitkomst u;
    try {
        // Even a successful store can return a message, so opgeslagen and not an empty melding
        // tells whether the booking was kept.
        u.melding = dm_.Opslag().Opslaan(lid_.lid);
        u.opgeslagen = true;
    } catch (const rix::db::KeyViolationError&) {
        // another workstation stored this number first: nothing of ours is written
        u.melding = MutatienrBezet;
    } catch (const rix::data::FaktuurnummerBezet& e) {
        u.melding = e.code();
        u.faktuurnummer = true;
        Table& h = lid_.Hoofd(dm_);
        // Voorstel may give nothing; the number then stays in the header while faktuurnummer still
        // reports it as taken.
        if (const auto n = rix::data::JournaalTeller::Voorstel(
                *dm_.RixDatabase, h.FieldByName(QStringLiteral("Dagboekkode"))->AsInteger(),
                rix::data::JournaalTeller::Soort::Faktuur)) {
            h.Edit();
            h.FieldByName(QStringLiteral("Faktuurnummer"))->SetAsInteger(*n);
            h.Post();
        }
    }
    return u;
}

int RelatieValuta(rix::db::Database& db, const FaktuurLid& lid, const QVariant& relatie)
{
    return rix::data::Opzoeken(db, QLatin1String(lid.relatieTabel),
                               QLatin1String(lid.relatieSleutel), relatie,
                               QStringLiteral("ValutaKode"))
        .toInt();
}

// Each field costs its own look-up; the one on Kode only tells whether the row exists. For an
// unknown code koers and per stay null, so check bestaat before using them.
FaktuurValuta ValutaVan(rix::db::Database& db, const FaktuurLid& lid, const QVariant& kode)
{
    const auto veld = [&](const QString& naam) {
        return rix::data::Opzoeken(db, QStringLiteral("valuta"), QStringLiteral("Kode"), kode,
                                   naam);
    };
    FaktuurValuta v;
    v.bestaat = !veld(QStringLiteral("Kode")).isNull();
    if (v.bestaat) {
        v.koers = veld(QLatin1String(lid.koers));
        v.per = veld(QStringLiteral("Per"));
    }
    return v;
}

} // namespace rix::entry
