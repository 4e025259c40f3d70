/*
 * Links receipts from a separate store to the lines of a booking and marks them there as processed
 * when the booking is saved. A constant description per kind of receipt supplies the table and
 * field names, so one set of rules serves them all. Field and table hooks validate a typed number,
 * fill in the link and keep pending marks in memory. Saving goes in two steps: voor gathers the
 * links of every line and writes the marks in an open store transaction, and na commits or rolls
 * back once the booking's outcome is known.
 */
#include "entry/vekbon_regels.h"

#include "data/boekberekening.h"
#include "data/boekingopslag.h"
#include "data/globals.h"
#include "data/hoofddm.h"
#include "data/myerrors.h"
#include "data/opzoeken.h"
#include "entry/faktuurlid.h"
#include "platform/db/backend.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/sys/shared.h"

#include <QSet>
#include <QSqlError>

namespace rix::entry
{

using rix::data::BoekBerekening;
using rix::db::Database;
using rix::db::DataSetState;
using rix::db::Field;
using rix::db::Table;
using rix::sys::Money;

namespace
{

QString q(const char* naam)
{
    return Database::quoteName(QLatin1String(naam));
}

// NULL counts as zero, so a receipt whose amounts were never filled in and one holding 0 are
// treated alike.
Money bedrag(const QVariant& v)
{
    return v.isNull() ? Money() : Money::fromDouble(v.toDouble());
}

Money bedrag(const Field& f)
{
    return f.IsNull() ? Money() : f.AsCurrency();
}

} // namespace

// ---------------------------------------------------------------- the three kinds

bool BonLid::Vrij(const Bon& bon) const
{
    // Both actual amounts must be zero: 0 and NULL is free, 0 and 12.50 is not.
    return bedrag(bon.valutaW).isZero() && bedrag(bon.thuisW).isZero();
}

// Does not return: either branch throws, and callers rely on that when they use a looked-up
// receipt after their check. The exception type tells a sales refusal from the others, as the
// codes are shared.
void BonLid::Weiger(const QString& code) const
{
    if (verkoop)
        throw EMyErrorVerkoop(code);
    throw EMyError(code);
}

const BonLid& WitVerkoopBon()
{
    // The address of this static object serves as its identity: prepared queries and pending marks
    // are keyed by it, so callers must pass the reference on and never a copy.
    static const BonLid lid{"InvBnVrk",
                            "WiBon",
                            true,
                            "Debiteurnummer",
                            "DebNr",
                            "DebRekNr",
                            "DebValBedW",
                            "DebBedNLW",
                            "DebBoekStuk",
                            "DebCatKod",
                            "DebRekNr",
                            "DebValBedW",
                            "DebBedNLW",
                            "DebBoekstuk",
                            "DebCatKod",
                            "DEbCatOms",
                            {{"DebBedNL", "DebBedNL"},
                             {"DebValBed", "DebValBed"},
                             {"DebNr", "Debnr"},
                             {"ProjectNr", "ProjectNr"},
                             {"DebRekNr", "DebRekNr"}},
                            true,
                            3,
                            5,
                            false};
    return lid;
}

const BonLid& WitInkoopBon()
{
    // In each pair of copied fields the first name belongs to the receipt table and the second to
    // the link table. They differ here, as in CreBedNL and CredBedNL. The home amount must stay
    // first and the currency amount second, because the dialog's columns pick them by position.
    static const BonLid lid{"InvBnInk",
                            "WiBon",
                            false,
                            "Crediteurnummer",
                            "CreNr",
                            "CreRekNr",
                            "CreValBedW",
                            "CreBedNLW",
                            "CreBoekStuk",
                            "CreCatKod",
                            "CredRekNr",
                            "CredValBedW",
                            "CredBedNLW",
                            "CredBoekstuk",
                            "CredCatKod",
                            "CredCatOms",
                            {{"CreBedNL", "CredBedNL"},
                             {"CreValBed", "CredValBed"},
                             {"CreNr", "CredNr"},
                             {"ProjectNr", "ProjectNr"},
                             {"CreRekNr", "CredRekNr"}},
                            false,
                            3,
                            5,
                            true};
    return lid;
}

const BonLid& GroeneBon()
{
    // The null names mean there is no category: the lookup then selects a literal NULL in its
    // place, and filling a link skips those fields. The grid lacks that column too, which is why
    // the amount positions are 2 and 4 rather than 3 and 5.
    static const BonLid lid{"InvBnGr",
                            "GrBon",
                            false,
                            "Crediteurnummer",
                            "CreNr",
                            "RekeningNr",
                            "ValutaBedragWerkelijk",
                            "BedragNlWerkelijk",
                            "BoekStuk",
                            nullptr,
                            "RekeningNr",
                            "ValutaBedragWerkelijk",
                            "BedragNLWerkelijk",
                            "Boekstuk",
                            nullptr,
                            nullptr,
                            {{"BedragNl", "BedragNl"},
                             {"ValutaBedrag", "ValutaBedrag"},
                             {"CreNr", "CreNr"},
                             {"ProjectNr", "ProjectNr"},
                             {"RekeningNr", "RekeningNr"}},
                            false,
                            2,
                            4,
                            false};
    return lid;
}

// ---------------------------------------------------------------- the store

QString VekOpslag::Map(Database& register_, int bedrijf)
{
    return rix::data::BedrijfsGegeven(register_, bedrijf, QStringLiteral("VEKDirectory"))
        .toString()
        .trimmed();
}

void VekOpslag::Open(const QString& map)
{
    // Reopening starts from nothing: queries and pending marks of a previous folder must not carry
    // over to the new one.
    Sluit();
    db_.SetPath(map);
    db_.SetFileName(QLatin1String(Bestand));
    db_.SetMustExist(true);
    db_.Open();
}

void VekOpslag::Sluit()
{
    // The prepared queries hold on to the connection, so they are dropped before it closes. The
    // pending marks go with them.
    zoek_.clear();
    merk_.clear();
    ontmerk_.clear();
    categorie_.reset();
    cache_.clear();
    if (db_.Connected())
        db_.Close();
}

QSqlQuery& VekOpslag::voorbereid(std::shared_ptr<QSqlQuery>& query, const QString& tabel,
                                 const std::function<QString()>& sql)
{
    // Prepared on first use and then kept in the caller's slot; the SQL text is built only that
    // once. Each slot must therefore stand for one fixed statement.
    if (!query) {
        query = std::make_shared<QSqlQuery>(db_.connection());
        query->setForwardOnly(true); // one row read once: no cache of rows behind it
        const QString tekst = sql();
        rix::db::recordProgramSql(tekst);
        if (!query->prepare(rix::db::Backend::current().adaptSql(tekst))) {
            // The error is copied before the query that owns it is released. Emptying the slot
            // lets the next call prepare again instead of running a statement that failed.
            const QSqlError fout = query->lastError();
            query.reset();
            db_.raise(fout, tabel);
        }
    }
    return *query;
}

QSqlQuery& VekOpslag::zoekQuery(const BonLid& lid)
{
    // the columns in the order Zoek reads them into a Bon
    return voorbereid(zoek_[&lid], QLatin1String(lid.bonTabel), [&lid] {
        // Position 0 is the number, 1 to 5 the relation, account, amounts and booking number, 6
        // the category, and the copied fields run from 7. With five pairs the last is 11. A column
        // added here must be added in Zoek at the same place.
        QStringList kolommen{q("Bonnummer")};
        for (const char* v :
             {lid.bonRelatie, lid.bonRekening, lid.bonValutaW, lid.bonThuisW, lid.bonBoekstuk})
            kolommen << q(v);
        kolommen << (lid.bonCategorie ? q(lid.bonCategorie) : QStringLiteral("NULL"));
        for (const auto& [bon, link] : lid.overgenomen)
            kolommen << q(bon);
        return QStringLiteral("SELECT %1 FROM %2 WHERE Bonnummer = ?")
            .arg(kolommen.join(u','), q(lid.bonTabel));
    });
}

// Values are bound by position, so the list must follow the order of the question marks. The
// result is the number of rows written, which Schrijf uses to detect a receipt it could not mark.
int VekOpslag::uitvoeren(QSqlQuery& query, const QVariantList& waarden, const BonLid& lid)
{
    for (int i = 0; i < waarden.size(); ++i)
        query.bindValue(i, rix::db::Backend::toDriver(waarden[i]));
    if (!query.exec())
        db_.raise(query.lastError(), QLatin1String(lid.bonTabel));
    // Taken before finish(), which ends the result but keeps the statement prepared for the next
    // call.
    const int rijen = query.numRowsAffected();
    query.finish();
    return rijen;
}

// Gives nothing when the number does not exist; a database failure throws instead, so the two
// cannot be confused.
std::optional<Bon> VekOpslag::Zoek(const BonLid& lid, int bonnummer)
{
    QSqlQuery& query = zoekQuery(lid);
    query.bindValue(0, bonnummer);
    if (!query.exec())
        db_.raise(query.lastError(), QLatin1String(lid.bonTabel));
    std::optional<Bon> bon;
    if (query.next()) {
        Bon& b = bon.emplace();
        b.nummer = query.value(0).toInt();
        b.relatie = query.value(1);
        b.rekening = query.value(2);
        b.valutaW = query.value(3);
        b.thuisW = query.value(4);
        b.boekstuk = query.value(5);
        b.categorie = query.value(6);
        const qsizetype n = lid.overgenomen.size();
        b.overgenomen.reserve(n);
        for (qsizetype i = 0; i < n; ++i)
            b.overgenomen.append(query.value(int(7 + i)));
    }
    // Ends the read explicitly, since the query object stays alive between calls and would
    // otherwise keep its result open.
    query.finish();
    return bon;
}

// An unknown code gives an empty description, not an error.
QString VekOpslag::Categorie(int kode)
{
    QSqlQuery& query = voorbereid(categorie_, QStringLiteral("CTGR"), [] {
        return QStringLiteral("SELECT omschrijving FROM CTGR WHERE Kode = ?");
    });
    query.bindValue(0, kode);
    if (!query.exec())
        db_.raise(query.lastError(), QStringLiteral("CTGR"));
    QString oms;
    if (query.next())
        oms = query.value(0).toString();
    query.finish();
    return oms;
}

bool VekOpslag::Vrij(const BonLid& lid, const Bon& bon) const
{
    if (lid.Vrij(bon))
        return true;
    // A receipt still marked in the store also counts as free if this session has unlinked it and
    // the mark is the one to be removed. With a pending removal for booking number 500, a receipt
    // carrying 500 is free and one carrying 501 is not.
    const auto m = cache_.constFind({&lid, bon.nummer});
    return m != cache_.cend() && m->ontmerken && m->boekstuk == bon.boekstuk.toInt();
}

void VekOpslag::Markeer(const Markering& m)
{
    // One entry per kind and number, and the latest wins: linking a receipt again replaces its
    // pending removal, and deleting the link replaces its pending mark.
    cache_.insert({m.lid, m.bonnummer}, m);
}

void VekOpslag::Begin()
{
    db_.StartTransaction(); // BEGIN IMMEDIATE: the store's write lock
}

// Must run inside the transaction opened by Begin. It may throw halfway, after some receipts were
// written, and the caller then has to roll back.
void VekOpslag::Schrijf(const QList<Markering>& markeringen, int eigenBoekstuk)
{
    // marks taken off first, so a receipt unlinked and linked again in one booking is free
    for (const Markering& m : markeringen) {
        if (!m.ontmerken)
            continue;
        const BonLid& l = *m.lid;
        // The booking number in the condition keeps the removal to the mark that was seen: if the
        // receipt has since been given another number, no row matches and that mark stays.
        uitvoeren(voorbereid(ontmerk_[&l], QLatin1String(l.bonTabel),
                             [&l] {
                                 return QStringLiteral("UPDATE %1 SET %2 = NULL, %3 = NULL, %4 = "
                                                       "NULL WHERE Bonnummer = ? AND %4 = ?")
                                     .arg(q(l.bonTabel), q(l.bonValutaW), q(l.bonThuisW),
                                          q(l.bonBoekstuk));
                             }),
                  {m.bonnummer, m.boekstuk}, l);
    }
    // One conditional write per receipt: it marks a receipt that is free or carries this
    // booking's own mark; the row is read only when nothing was written, to tell a receipt
    // marked elsewhere since it was linked from one that is gone.
    const QVariant eigen = eigenBoekstuk == 0 ? QVariant() : QVariant(eigenBoekstuk);
    QSet<std::pair<const BonLid*, int>> gedaan;
    for (const Markering& m : markeringen) {
        // The first marking of a receipt wins. A repeat could fail on the mark just written: for a
        // new booking there is no own number to match, so with a non-zero amount the second write
        // would touch no row and be refused.
        if (m.ontmerken || gedaan.contains({m.lid, m.bonnummer}))
            continue;
        gedaan.insert({m.lid, m.bonnummer});
        const BonLid& l = *m.lid;
        // free as BonLid::Vrij has it: both amounts 0 to the money type's four decimals
        QSqlQuery& merk = voorbereid(merk_[&l], QLatin1String(l.bonTabel), [&l] {
            // The last condition compares with the number the booking had when last stored. For a
            // new booking that is NULL, which equals nothing in SQL, so only free receipts match.
            // For a changed invoice number, say 500 to 510, it finds the old 500 and writes 510.
            return QStringLiteral(
                       "UPDATE %1 SET %2 = ?, %3 = ?, %4 = ? WHERE Bonnummer = ? AND "
                       "((ABS(COALESCE(%2, 0)) < 0.00005 AND ABS(COALESCE(%3, 0)) < 0.00005) "
                       "OR %4 = ?)")
                .arg(q(l.bonTabel), q(l.bonValutaW), q(l.bonThuisW), q(l.bonBoekstuk));
        });
        // The order of the two tests matters: Zoek runs only after a write that hit no row. If the
        // receipt exists it is refused; if it is gone, the booking goes on without a mark.
        if (uitvoeren(merk,
                      {m.valuta.toDouble(), m.thuis.toDouble(), m.boekstuk, m.bonnummer, eigen},
                      l) == 0 &&
            Zoek(l, m.bonnummer))
            l.Weiger(QStringLiteral("V"));
    }
}

QString VekOpslag::Commit()
{
    // Failure comes back as text instead of an exception, because by this time the booking itself
    // has been saved and cannot be refused any more. An empty result means success.
    try {
        db_.Commit();
    } catch (const rix::db::DatabaseError& e) {
        Rollback();
        return e.message();
    }
    return {};
}

void VekOpslag::Rollback()
{
    try {
        if (db_.InTransaction())
            db_.Rollback();
    } catch (const rix::db::DatabaseError&) {
        // the engine ended the transaction itself
    }
}

// ---------------------------------------------------------------- the rules of a line's links

BonRegels::BonRegels(const BonLid& lid, Table& links, VekOpslag& vek, BonBoeking boeking)
    : Lid(lid), Links(links), vek_(vek), boeking_(std::move(boeking))
{
    // A new link passes through these in order: voorInvoegen looks at the existing links,
    // nieuweRij numbers the row, voorPost checks it and naPost records it.
    Links.BeforeInsert = [this](rix::db::DataSet&) { voorInvoegen(); };
    Links.OnNewRecord = [this](rix::db::DataSet&) { nieuweRij(); };
    Links.BeforePost = [this](rix::db::DataSet&) { voorPost(); };
    Links.AfterPost = [this](rix::db::DataSet&) { naPost(); };
    Links.BeforeDelete = [this](rix::db::DataSet&) { voorVerwijderen(); };
    Field& bon = *Links.FieldByName(QStringLiteral("Bonnummer"));
    // Validation may refuse the number by throwing. The change hook follows it and uses the
    // receipt that validation left in gevalideerd_.
    bon.OnValidate = [this](Field& f) { valideer(f); };
    bon.OnChange = [this](Field& f) { bonGewijzigd(f); };
    // Converts only while the user stands in this column. Amounts filled in after typing a receipt
    // number change these fields too, but then the selected column is another one and both values
    // stay as set.
    Links.FieldByName(QLatin1String(Lid.valutaW))->OnChange = [this](Field&) {
        if (Kolom && Kolom() == Lid.valutaKolom)
            omrekenen(true);
    };
    Links.FieldByName(QLatin1String(Lid.thuisW))->OnChange = [this](Field&) {
        if (Kolom && Kolom() == Lid.thuisKolom)
            omrekenen(false);
    };
}

BonRegels::~BonRegels()
{
    // The hooks capture this object while the table belongs to someone else, so they are removed
    // before the object goes.
    Links.BeforeInsert = nullptr;
    Links.OnNewRecord = nullptr;
    Links.BeforePost = nullptr;
    Links.AfterPost = nullptr;
    Links.BeforeDelete = nullptr;
    for (const char* n : {"Bonnummer", Lid.valutaW, Lid.thuisW}) {
        Field& f = *Links.FieldByName(QLatin1String(n));
        f.OnValidate = nullptr;
        f.OnChange = nullptr;
    }
}

std::pair<int, int> BonRegels::sleutel() const
{
    // Identifies a link within the booking: the line number and the link's sequence number on that
    // line.
    return {Links.FieldByName(QStringLiteral("Mutatievolgnr"))->AsInteger(),
            Links.FieldByName(QStringLiteral("VolgnrBon"))->AsInteger()};
}

double BonRegels::boekingGetal(const char* veld) const
{
    // A missing value reads as 0, which omrekenen treats as no usable rate or unit.
    const Field& f = *boeking_.hoofd->FieldByName(QLatin1String(veld));
    return f.IsNull() ? 0.0 : f.AsFloat();
}

void BonRegels::voorInvoegen()
{
    if (stil_)
        return;
    // Looks at the last link before the insert moves the cursor away from it. The reset matters on
    // a line without links: the sequence then starts at 1 and there is no project to match.
    vorigProject_.clear();
    vorigVolgnr_ = 0;
    if (!Links.IsEmpty()) {
        Links.Last();
        vorigProject_ = Links.FieldByName(QStringLiteral("ProjectNr"))->AsString();
        vorigVolgnr_ = Links.FieldByName(QStringLiteral("VolgnrBon"))->AsInteger();
    }
}

void BonRegels::nieuweRij()
{
    // If the last link has number 3, the new one gets 4. Gaps lower down are not filled.
    Links.FieldByName(QStringLiteral("VolgnrBon"))->SetAsInteger(vorigVolgnr_ + 1);
}

void BonRegels::valideer(Field& veld)
{
    // Cleared first, so that a refused or emptied number leaves no earlier receipt behind for
    // bonGewijzigd to pick up.
    gevalideerd_.reset();
    if (stil_ || veld.IsNull())
        return;
    const int nummer = veld.AsInteger();
    std::optional<Bon> bon = vek_.Zoek(Lid, nummer);
    if (!bon)
        Lid.Weiger(QStringLiteral("N"));
    // The receipt must belong to the same relation as the booking's header.
    if (bon->relatie.toInt() !=
        boeking_.hoofd->FieldByName(QLatin1String(Lid.boekingRelatie))->AsInteger())
        Lid.Weiger(QStringLiteral("C"));
    // a receipt linked elsewhere in this booking and not yet saved is as good as processed
    bool gekoppeld = false;
    // The link's own key is left out of the search, so typing the same number again in its own row
    // is not seen as a second use.
    const auto hier = sleutel();
    for (auto it = sessie_.cbegin(); it != sessie_.cend() && !gekoppeld; ++it)
        gekoppeld = it.value() == nummer && it.key() != hier;
    if (!vek_.Vrij(Lid, *bon) || gekoppeld)
        Lid.Weiger(QStringLiteral("V"));
    const QString rekening =
        boeking_.regels->FieldByName(QStringLiteral("RekeningNummer"))->AsString().trimmed();
    // The account is compared only when the line already has one; a blank line accepts a receipt
    // of any account.
    if (!rekening.isEmpty() && bon->rekening.toString() != rekening)
        Lid.Weiger(QStringLiteral("R"));
    // Kept only after every check has passed, so the change hook can use it without another read.
    gevalideerd_ = std::move(bon);
}

void BonRegels::bonGewijzigd(Field& veld)
{
    // what the validation just read of this number is not read a second time
    std::optional<Bon> gelezen;
    // The swap empties the member even when the hook goes on to do nothing, so a receipt is used
    // for at most one change.
    gelezen.swap(gevalideerd_);
    if (stil_)
        return;
    try {
        if (Links.State() == DataSetState::Browse)
            Links.Edit();
        // A null field name is skipped, which lets kinds without a category share this code.
        const auto zet = [this](const char* n, const QVariant& v) {
            if (n)
                Links.FieldByName(QLatin1String(n))->SetValue(v);
        };
        std::optional<Bon> bon;
        // Reuses the receipt only if its number is still the one in the field; otherwise it is
        // looked up again.
        if (gelezen && !veld.IsNull() && gelezen->nummer == veld.AsInteger())
            bon = std::move(gelezen);
        else if (!veld.IsNull())
            bon = vek_.Zoek(Lid, veld.AsInteger());
        // An emptied or unknown number clears everything that came from the receipt, so no amounts
        // of the previous one remain on the link.
        if (!bon) {
            for (const char* n :
                 {Lid.categorie, Lid.categorieOms, Lid.boekstuk, Lid.valutaW, Lid.thuisW})
                zet(n, QVariant());
            for (const auto& [v, link] : Lid.overgenomen)
                zet(link, QVariant());
            return;
        }
        if (Lid.categorie) {
            const QVariant& kode = bon->categorie;
            zet(Lid.categorie, kode);
            zet(Lid.categorieOms, kode.isNull() ? QString() : vek_.Categorie(kode.toInt()));
        }
        zet(Lid.boekstuk, boeking_.hoofd->FieldByName(QStringLiteral("Faktuurnummer"))->Value());
        for (qsizetype i = 0; i < Lid.overgenomen.size(); ++i)
            zet(Lid.overgenomen[i].second, bon->overgenomen[i]);
        // Whether amounts are proposed depends on the kind: either the link itself must have no
        // amounts yet, or the receipt must have none in the store. The link's amounts are read
        // here before the assignments below change them.
        const bool voorstel =
            Lid.voorstelOpRegel
                ? bedrag(*Links.FieldByName(QLatin1String(Lid.thuisW))).isZero() &&
                      bedrag(*Links.FieldByName(QLatin1String(Lid.valutaW))).isZero()
                : Lid.Vrij(*bon);
        Field& valuta = *Links.FieldByName(QLatin1String(Lid.valutaW));
        Field& thuis = *Links.FieldByName(QLatin1String(Lid.thuisW));
        // Proposes the booking's amount without VAT. With a currency amount of 121.00 and VAT of
        // 21.00 the link gets 100.00. The VAT is entered in the booking's currency, so it is
        // converted before it is taken off the home amount.
        if (voorstel) {
            const Money btw =
                rix::sys::StrToCurrZero(boeking_.btwBedrag ? boeking_.btwBedrag() : QString());
            const QVariant koers =
                boeking_.hoofd->FieldByName(QStringLiteral("Valutakoers"))->Value();
            const QVariant per = boeking_.hoofd->FieldByName(QStringLiteral("ValutaPer"))->Value();
            const Money btwThuis = BoekBerekening::Omrekenen(btw, BoekBerekening::Koers(koers),
                                                             BoekBerekening::Koers(per));
            thuis.SetAsCurrency(bedrag(*boeking_.hoofd->FieldByName(QStringLiteral("BedragNL"))) -
                                btwThuis);
            valuta.SetAsCurrency(bedrag(*boeking_.hoofd->FieldByName(QStringLiteral("BedragV"))) -
                                 btw);
        } else {
            // Without a proposal the link takes the receipt's actual amounts as they are, NULL
            // included.
            thuis.SetValue(bon->thuisW);
            valuta.SetValue(bon->valutaW);
        }
    } catch (...) {
        // a receipt that cannot be filled in stays as typed; validation already refused
        // what may not be linked
    }
}

void BonRegels::voorPost()
{
    // The project to match is the one remembered at the last insert. If there was none, any
    // project passes.
    if (stil_ || vorigProject_.isEmpty())
        return;
    if (Links.FieldByName(QStringLiteral("ProjectNr"))->AsString() != vorigProject_)
        Lid.Weiger(QStringLiteral("P"));
}

void BonRegels::naPost()
{
    // Runs for silent changes as well, so sessie_ keeps up when links are renumbered. A link
    // without a number is removed from it, which frees its receipt for another link.
    const Field& bon = *Links.FieldByName(QStringLiteral("Bonnummer"));
    if (bon.IsNull())
        sessie_.remove(sleutel());
    else
        sessie_.insert(sleutel(), bon.AsInteger());
}

void BonRegels::voorVerwijderen()
{
    // The row can still be read here, before the delete. Dropping it from sessie_ lets the receipt
    // be linked again at once, while the store keeps its mark until the booking is saved.
    sessie_.remove(sleutel());
    const Field& bon = *Links.FieldByName(QStringLiteral("Bonnummer"));
    if (bon.IsNull())
        return;
    Markering m;
    m.lid = &Lid;
    m.bonnummer = bon.AsInteger();
    m.ontmerken = true;
    // Remembers the booking number on the link, so that only a mark with that number is taken off.
    m.boekstuk = Links.FieldByName(QLatin1String(Lid.boekstuk))->AsInteger();
    vek_.Markeer(m);
}

void BonRegels::omrekenen(bool vanValuta)
{
    if (stil_)
        return;
    // the other amount set here must not convert back
    stil_ = true;
    try {
        const double koers = boekingGetal("Valutakoers");
        const double per = boekingGetal("ValutaPer");
        // From the currency amount the rate multiplies and the unit divides; from the home amount
        // they swap roles.
        const double deler = vanValuta ? per : koers;
        const double maal = vanValuta ? koers : per;
        // A divisor of zero, as with a missing rate or unit, leaves the other amount untouched. A
        // zero multiplier does have a result, namely zero, and is handled without a conversion.
        if (deler != 0) {
            if (Links.State() == DataSetState::Browse)
                Links.Edit();
            Field& van = *Links.FieldByName(QLatin1String(vanValuta ? Lid.valutaW : Lid.thuisW));
            Field& naar = *Links.FieldByName(QLatin1String(vanValuta ? Lid.thuisW : Lid.valutaW));
            naar.SetAsCurrency(maal == 0 ? Money()
                                         : BoekBerekening::Omrekenen(bedrag(van), maal, deler));
        }
    } catch (...) {
        // the other amount stays as it was
    }
    // Reached after a failure too, since the catch above lets nothing through. Left set, it would
    // switch off validation and filling in for later changes.
    stil_ = false;
}

void BonRegels::KolomVerlaten(int kolom)
{
    // Only for kinds that convert on leaving a column, and only in a row being changed, so
    // stepping through stored links alters nothing.
    if (!Lid.omrekenenBijVerlaten || Links.State() == DataSetState::Browse)
        return;
    if (kolom == Lid.valutaKolom)
        omrekenen(true);
    else if (kolom == Lid.thuisKolom)
        omrekenen(false);
}

std::optional<BonRegels::Eerste> BonRegels::Opslaan()
{
    // Posts the open row first, so that voorPost can refuse it before any mark is remembered.
    if (Links.State() == DataSetState::Edit || Links.State() == DataSetState::Insert)
        Links.Post();
    if (Links.IsEmpty())
        return std::nullopt;
    // The account and amount handed to the booking line come from the first link, even if that
    // link has no receipt number. The result is empty only when there are no links.
    Links.First();
    Eerste eerste{Links.FieldByName(QLatin1String(Lid.rekening))->AsString(),
                  bedrag(*Links.FieldByName(QLatin1String(Lid.valutaW))).toString(2)};
    for (; !Links.Eof(); Links.Next()) {
        const Field& bon = *Links.FieldByName(QStringLiteral("Bonnummer"));
        // Links without a number, or with one the store does not have, are passed over and get no
        // mark.
        if (bon.IsNull() || !vek_.Zoek(Lid, bon.AsInteger()))
            continue;
        Markering m;
        m.lid = &Lid;
        m.bonnummer = bon.AsInteger();
        m.valuta = bedrag(*Links.FieldByName(QLatin1String(Lid.valutaW)));
        m.thuis = bedrag(*Links.FieldByName(QLatin1String(Lid.thuisW)));
        m.boekstuk = Links.FieldByName(QLatin1String(Lid.boekstuk))->AsInteger();
        vek_.Markeer(m);
    }
    // The loop ends past the last row; this puts the cursor back on a link for the grid.
    Links.First();
    return eerste;
}

// The hooks run while the lines may hold back their signals (a booking's lines deleted
// together), so the links are put on the current line first.
void BonRegels::volgRegel()
{
    Links.SetMasterFields(Links.MasterFields());
}

void BonRegels::VerwijderRegel()
{
    // A half-entered link is discarded, since moving the links to the current line needs the table
    // out of edit state.
    if (Links.State() != DataSetState::Browse)
        Links.Cancel();
    volgRegel();
    // Deletes row by row so that voorVerwijderen runs for each link and its receipt is set to be
    // released.
    while (!Links.IsEmpty()) {
        Links.Last();
        Links.Delete();
    }
}

void BonRegels::Hernummer(int nieuw)
{
    if (Links.State() != DataSetState::Browse)
        Links.Cancel();
    volgRegel();
    // Silences the project check and the other hooks that honour it, because only the key changes
    // here and not what is linked.
    stil_ = true;
    try {
        Links.First();
        while (!Links.Eof()) {
            Field& nr = *Links.FieldByName(QStringLiteral("Mutatievolgnr"));
            // Rows that already have the new number are stepped over. Each pass either moves on or
            // renumbers one row, so the loop ends whether or not a changed row still belongs to
            // the current line.
            if (nr.AsInteger() == nieuw) {
                Links.Next();
                continue;
            }
            // Taken before the edit, as the key is read from the fields being changed.
            const auto oud = sleutel();
            Links.Edit();
            nr.SetAsInteger(nieuw);
            Links.Post();
            // Moves the session entry from the old key to the new one. take() gives 0 when there
            // was none, and then nothing is added.
            if (const auto bon = sessie_.take(oud); bon)
                sessie_.insert({nieuw, oud.second}, bon);
            // The key change may have moved the row, so the search starts again from the first
            // link.
            Links.First();
        }
    } catch (...) {
        // The flag must be reset before the error goes on, or the hooks would stay silent.
        stil_ = false;
        throw;
    }
    stil_ = false;
}

void BonRegels::Verzamel(int boekstuk, QList<Markering>& uit)
{
    // the save walks the lines with their signals on, so the links already follow; reading
    // them again for every line would cost the whole change set each time
    if (const rix::db::DataSet* lines = Links.MasterSource(); !lines || lines->ControlsDisabled())
        volgRegel();
    // The booking number written below must not set off the project check meant for the user's own
    // entries.
    stil_ = true;
    try {
        // The field objects are fetched once and show whichever row the cursor is on during the
        // loop.
        const Field& bon = *Links.FieldByName(QStringLiteral("Bonnummer"));
        Field& stuk = *Links.FieldByName(QLatin1String(Lid.boekstuk));
        const Field& valuta = *Links.FieldByName(QLatin1String(Lid.valutaW));
        const Field& thuis = *Links.FieldByName(QLatin1String(Lid.thuisW));
        for (Links.First(); !Links.Eof(); Links.Next()) {
            if (bon.IsNull())
                continue;
            // Writes only where the number differs, so untouched links cause no needless updates.
            // The NULL test is separate, because an empty field has to be filled whatever the
            // number is.
            if (stuk.IsNull() || stuk.AsInteger() != boekstuk) {
                Links.Edit();
                stuk.SetAsInteger(boekstuk);
                Links.Post();
            }
            Markering m;
            m.lid = &Lid;
            m.bonnummer = bon.AsInteger();
            m.valuta = bedrag(valuta);
            m.thuis = bedrag(thuis);
            m.boekstuk = boekstuk;
            // Appends to the caller's list, which already holds the pending removals and the links
            // of earlier lines.
            uit << m;
        }
    } catch (...) {
        stil_ = false;
        throw;
    }
    stil_ = false;
}

void NeemEersteOver(Table& lines, const BonRegels::Eerste& eerste)
{
    // A line that already has an account is left alone entirely, amount included; blanks alone
    // count as empty.
    if (!lines.FieldByName(QStringLiteral("RekeningNummer"))->AsString().trimmed().isEmpty())
        return;
    if (lines.State() == DataSetState::Browse)
        lines.Edit();
    lines.FieldByName(QStringLiteral("RekeningNummer"))->SetAsString(eerste.rekening);
    lines.FieldByName(QStringLiteral("Rekoms"))
        ->SetAsString(rix::data::RekeningOmschrijving(*lines.GetDatabase(), eerste.rekening));
    // The amount arrives as text with two decimals. If it cannot be parsed the line gets zero.
    lines.FieldByName(QStringLiteral("BedragV"))
        ->SetAsCurrency(Money::parse(eerste.bedrag).value_or(Money()));
}

// ---------------------------------------------------------------- cost centre

std::optional<int> KostenplaatsUitProject(Database& bedrijf, const QVariant& project)
{
    if (project.isNull())
        return std::nullopt;
    const QString tekst = QString::number(project.toLongLong());
    QString kode;
    // Eight digits lose their first two, so 20123456 gives 123456; six digits are used whole. Any
    // other length gives no cost centre.
    if (tekst.size() == 8)
        kode = tekst.mid(2, 6);
    else if (tekst.size() == 6)
        kode = tekst;
    else
        return std::nullopt;
    // A well-formed number is still no cost centre unless the table knows it.
    if (!rix::data::Bestaat(bedrijf, QStringLiteral("Kostplts"), QStringLiteral("Kode"),
                            kode.toInt()))
        return std::nullopt;
    return kode.toInt();
}

// ---------------------------------------------------------------- an entry form's links

namespace
{

std::unique_ptr<Table> koppelTabel(THoofddatamodule& dm, const BonLid& lid, Table& regels)
{
    auto t = std::make_unique<Table>(dm.RixDatabase, QLatin1String(lid.koppelTabel));
    // Compares addresses, which works because each kind exists as one static object.
    t->SetName(QLatin1String(&lid == &GroeneBon() ? "VekGroenBonTabel" : "VekWitBonTabel"));
    t->SetIndexFieldNames(
        QStringLiteral("Dagboekkode;Boekjaar;Periode;Mutatienr;Mutatievolgnr;VolgnrBon"));
    t->SetMasterSource(&regels);
    t->SetMasterFields(QStringLiteral("Dagboekkode;Boekjaar;Periode;Mutatienr;Mutatievolgnr"));
    // Changes to the links stay in memory, to be written together with the booking through the
    // list that wijzigingen supplies.
    t->SetCachedUpdates(true);
    t->Open();
    for (const char* n : {lid.valutaW, lid.thuisW})
        t->FieldByName(QLatin1String(n))->DisplayFormat = QStringLiteral("0.00");
    // The copied fields also include numbers and accounts, so the amount format is given only to
    // those of the money type.
    for (const auto& [bon, link] : lid.overgenomen)
        if (Field* f = t->FieldByName(QLatin1String(link));
            f->DataType() == rix::db::FieldType::Money)
            f->DisplayFormat = QStringLiteral("0.00");
    return t;
}

} // namespace

BonnenKoppeling::BonnenKoppeling(THoofddatamodule& dm, const FaktuurLid& faktuur,
                                 std::function<QString()> btwBedrag)
    : dm_(dm), faktuur_(faktuur)
{
    // Comes first, because the rules created below hold a reference to the store and read from it
    // as soon as a number is typed. A failure to open ends the construction.
    Vek.Open(VekOpslag::Map(*dm.RixBedrijfDatabase, BedrijfsNummer));
    Table& lines = faktuur.Regels(dm);
    const BonBoeking boeking{&faktuur.Hoofd(dm), &lines, btwBedrag};
    const BonLid& wit = faktuur.verkoop ? WitVerkoopBon() : WitInkoopBon();
    Wit = koppelTabel(dm, wit, lines);
    WitRegels = std::make_unique<BonRegels>(wit, *Wit, Vek, boeking);
    // A sales booking has no green receipts: both green pointers stay null, and code that walks
    // the links has to allow for that.
    if (!faktuur.verkoop) {
        Groen = koppelTabel(dm, GroeneBon(), lines);
        GroenRegels = std::make_unique<BonRegels>(GroeneBon(), *Groen, Vek, boeking);
    }
    // Sales and purchase each have their own slot, so both forms can be linked at once. The three
    // callbacks capture this object and are cleared in the destructor.
    rix::data::BoekingOpslag::Koppelingen& k = dm.Opslag().Bonnen[faktuur.verkoop ? 0 : 1];
    k.voor = [this] { voor(); };
    k.wijzigingen = [this] {
        QList<rix::db::DataSet*> uit;
        // green before white, as the links were always written
        for (Table* t : {Groen.get(), Wit.get()})
            if (t)
                uit << t;
        return uit;
    };
    k.na = [this](bool opgeslagen) { na(opgeslagen); };
}

BonnenKoppeling::~BonnenKoppeling()
{
    // The order counts: first the save hooks, so no save can call in any more, then the rules,
    // which take their hooks off the tables, then the tables themselves and finally the store.
    dm_.Opslag().Bonnen[faktuur_.verkoop ? 0 : 1] = {};
    GroenRegels.reset();
    WitRegels.reset();
    Groen.reset();
    Wit.reset();
    Vek.Sluit();
}

QList<BonRegels*> BonnenKoppeling::regels() const
{
    QList<BonRegels*> uit{WitRegels.get()};
    if (GroenRegels)
        uit << GroenRegels.get();
    return uit;
}

void BonnenKoppeling::VoorRegelVerwijderen()
{
    for (BonRegels* r : regels())
        r->VerwijderRegel();
}

void BonnenKoppeling::RegelHernummerd(int nieuw)
{
    for (BonRegels* r : regels())
        r->Hernummer(nieuw);
}

void BonnenKoppeling::Annuleren()
{
    // Drops both the pending marks and what the rules remember of this session. It is also the
    // normal ending after a successful save.
    Vek.Annuleer();
    for (BonRegels* r : regels())
        r->Vergeet();
}

QString BonnenKoppeling::Melding()
{
    // Hands the message over once: reading it empties it, so a second call gives nothing.
    return std::exchange(melding_, QString());
}

QString BonnenKoppeling::MeldingTekst(const QString& fout)
{
    return QStringLiteral(
               "De boeking is opgeslagen, maar de bonnen in VEK zijn niet bijgewerkt:\r") +
           fout;
}

int BonnenKoppeling::eigenBoekstuk() const
{
    // Reads the invoice number from the database by the booking's key, not from the form, where it
    // may already have been changed. Schrijf needs the stored number to recognise this booking's
    // own marks.
    Table& h = faktuur_.Hoofd(dm_);
    QVariantList sleutel;
    for (const char* n : {"Dagboekkode", "Boekjaar", "Periode", "Mutatienr"})
        sleutel << h.FieldByName(QLatin1String(n))->Value();
    return dm_.RixDatabase
        ->SelectValue(QStringLiteral("SELECT Faktuurnummer FROM %1 WHERE Dagboekkode = ? AND "
                                     "Boekjaar = ? AND Periode = ? AND Mutatienr = ?")
                          .arg(QLatin1String(faktuur_.boekingTabel)),
                      sleutel)
        .toInt();
}

void BonnenKoppeling::voor()
{
    // A message from an earlier save must not be shown for this one.
    melding_.clear();
    const int faktuurnummer =
        faktuur_.Hoofd(dm_).FieldByName(QStringLiteral("Faktuurnummer"))->AsInteger();
    QList<Markering> markeringen;
    // Only removals come from the cache. Marks to be set are gathered from the links themselves
    // below, so they cover every line and carry the final amounts and invoice number.
    for (const Markering& m : Vek.Cache())
        if (m.ontmerken)
            markeringen << m;
    // every line's links take the saved invoice number, and their receipts its mark
    Table& lines = faktuur_.Regels(dm_);
    if (lines.Active() && !lines.IsEmpty()) {
        // The walk makes every line current in turn, so the user's place is kept and restored,
        // also when gathering fails.
        const rix::db::Bookmark plek = lines.GetBookmark();
        try {
            for (lines.First(); !lines.Eof(); lines.Next())
                for (BonRegels* r : regels())
                    r->Verzamel(faktuurnummer, markeringen);
        } catch (...) {
            lines.GotoBookmark(plek);
            throw;
        }
        lines.GotoBookmark(plek);
    }
    // The store is locked only after everything has been gathered, which keeps the time short in
    // which others cannot write to it.
    Vek.Begin();
    try {
        // On success the transaction stays open on purpose: na closes it when the booking's
        // outcome is known. An error rolls back here and is passed on, which reports the refusal
        // to the save.
        Vek.Schrijf(markeringen, eigenBoekstuk());
    } catch (...) {
        Vek.Rollback();
        throw;
    }
}

void BonnenKoppeling::na(bool opgeslagen)
{
    if (!opgeslagen) {
        // The booking was not stored, so its marks are undone. The pending removals stay in memory
        // for another attempt.
        Vek.Rollback();
        return;
    }
    // The stores commit one after the other, the booking first. A failure here therefore ends in a
    // message and not in a refusal.
    const QString fout = Vek.Commit();
    if (!fout.isEmpty()) {
        // the booking is stored; its links stay pending, so saving it again writes the marks
        melding_ = MeldingTekst(fout);
        return;
    }
    Annuleren();
}

} // namespace rix::entry
