/*
 * Keeps one order in memory, a header map and line maps by VolgNummer, and moves it between the
 * two tables named in soort_. Lees or BeginNieuw fills it, BeginWijzigen locks the header row and
 * reads again, and the field methods then work on the maps. Saving takes one of two routes, table
 * objects or direct SQL; both replace all stored lines in one transaction. toestand_ decides
 * between insert and update, slotRij_ remembers the lock, and a refusal leaves as an exception
 * through Weiger.
 */
#include "invoicing/orderopslag.h"

#include "data/verwijdercontrole.h"
#include "invoicing/debiteurfaktuurgegevens.h"
#include "invoicing/faktuurtellers.h"
#include "invoicing/prijsenkorting.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/filter.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/table.h"
#include "platform/sys/clock.h"
#include "platform/sys/errors.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <vector>

namespace rix::invoicing
{

using rix::db::F;
using rix::sys::Money;

namespace
{

const QString Nummer = QStringLiteral("Nummer");
const QString VolgNummer = QStringLiteral("VolgNummer");
// A power of two, so that the rest of an order goes in halves.
constexpr qsizetype RegelsPerStatement = 16;

// The standard's own rules compare with this one: a text of blanks is a value there.
bool leeg(const QVariant& v)
{
    // Null and "" are empty, " " is not; blancoIsLeeg in IsLeeg is the wider rule.
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

// The same value in the same form: a line that holds it needs no change to be the stored line.
bool zelfdeWaarde(const QVariant& a, const QVariant& b)
{
    // The type counts as well: an int 5 and a qlonglong 5 are different here, so the line is
    // treated as changed and takes over the stored form.
    if (a.metaType() != b.metaType())
        return false;
    // The pointer argument only carries the type T and is not read. Both values are compared in
    // place, without copying them out of the variants.
    const auto zo = [&a, &b]<typename T>(T*) {
        return *static_cast<const T*>(a.constData()) == *static_cast<const T*>(b.constData());
    };
    switch (a.typeId()) {
    case QMetaType::Double:
        return zo(static_cast<double*>(nullptr));
    case QMetaType::LongLong:
        return zo(static_cast<qlonglong*>(nullptr));
    case QMetaType::QString:
        return zo(static_cast<QString*>(nullptr));
    default:
        if (a.metaType() == QMetaType::fromType<Money>())
            return a.value<Money>() == b.value<Money>();
        return a == b;
    }
}

// A number as a header or line holds it: a whole number, or its text; 0 for none.
qint64 alsNummer(const QVariant& v)
{
    if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        return v.toLongLong();
    // " 12 " gives 12. Null, an empty text or a text that is no whole number gives 0, which
    // callers take as "no number".
    return v.toString().trimmed().toLongLong();
}

// The number in a field of a header or line, the field named in any case (a variant's way).
qint64 nummerIn(const OrderOpslag::Rij& r, const QString& veld)
{
    // The exact name is tried first. The loop runs only when that fails, and its condition ends it
    // at the first name that matches apart from case.
    auto it = r.constFind(veld);
    for (auto i = r.cbegin(); it == r.cend() && i != r.cend(); ++i)
        if (i.key().compare(veld, Qt::CaseInsensitive) == 0)
            it = i;
    return it == r.cend() ? 0 : alsNummer(*it);
}

const rix::db::TableDef& tabelDef(const QString& tabel)
{
    // Callers use the result as a reference, so an unknown table has to end here with an
    // exception.
    const rix::db::TableDef* def = rix::db::Catalogue::find(tabel);
    if (!def)
        throw rix::db::TableMissingError(tabel);
    return *def;
}

// An order's rows of one table straight from the engine, in the order of their line number,
// each value as the table gives it (an amount as money).
QList<OrderOpslag::Rij> rijenVan(rix::db::Database& db, const QString& tabel, qint64 nummer)
{
    const rix::db::TableDef& def = tabelDef(tabel);
    QStringList kolommen;
    for (const rix::db::FieldDef& veld : def.fields)
        kolommen << rix::db::Database::quoteName(veld.name);
    // A table without a VolgNummer column, such as one of headers, is read without ORDER BY.
    const bool regels = def.field(VolgNummer) != nullptr;
    rix::db::Statement q(
        db,
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?%4")
            .arg(kolommen.join(QLatin1String(", ")), rix::db::Database::quoteName(def.name),
                 rix::db::Database::quoteName(Nummer),
                 regels ? QStringLiteral(" ORDER BY ") + rix::db::Database::quoteName(VolgNummer)
                        : QString()),
        def.name);
    q.exec({nummer});
    QList<OrderOpslag::Rij> l;
    while (q.next()) {
        OrderOpslag::Rij r;
        for (int i = 0; i < def.fields.size(); ++i) {
            const QVariant v = q.value(i);
            // Null columns are left out, so in a row map a missing key and an empty field mean the
            // same.
            if (v.isNull())
                continue;
            const rix::db::FieldDef& veld = def.fields.at(i);
            // Amounts are fetched through money(), so the map holds a Money and not the engine's
            // plain number.
            r.insert(veld.name,
                     veld.type == rix::db::FieldType::Money ? QVariant::fromValue(q.money(i)) : v);
        }
        l << r;
    }
    q.finish();
    return l;
}

} // namespace

QString OrderOpslag::BestaatNietMeer(qint64 nummer)
{
    return QStringLiteral("Order %1 bestaat niet meer: een ander werkstation heeft haar "
                          "verwijderd.\rEr is niets opgeslagen.")
        .arg(nummer);
}

QString OrderOpslag::AlGefactureerd(qint64 nummer)
{
    return QStringLiteral("Order %1 is intussen gefactureerd.\rEr is niets opgeslagen.")
        .arg(nummer);
}

OrderOpslag::OrderOpslag(rix::db::Database& db) : OrderOpslag(db, OrderSoort{}) {}

OrderOpslag::OrderOpslag(rix::db::Database& db, OrderSoort soort)
    : db_(db), soort_(std::move(soort))
{
}

OrderOpslag::~OrderOpslag()
{
    try {
        // The lock must not outlive the object, and an error while releasing it may not leave the
        // destructor.
        geefSlot();
    } catch (...) {
    }
}

void OrderOpslag::Weiger(const QString& tekst) const
{
    // Does not return. Callers rely on that: after refusing a missing status they dereference it
    // without another check.
    throw OrderGeweigerd(tekst);
}

QString OrderOpslag::VerdwenenTekst(qint64 nummer) const
{
    return BestaatNietMeer(nummer);
}

QString OrderOpslag::VastTekst(qint64, bool verwijderen) const
{
    // The number is not used in this text; the flag picks between the refusal to delete and the
    // refusal to change.
    return verwijderen ? VerwijderenGeweigerd : WijzigenGeweigerd;
}

QVariant OrderOpslag::OpslagVorm(const rix::db::FieldDef& veld, const QVariant& waarde) const
{
    // Empty becomes an invalid variant, which is written as null. Under blancoIsLeeg that includes
    // a text of only blanks.
    if (Leeg(waarde))
        return {};
    // a value in its stored form already (most of a full order's) is what the table keeps
    switch (veld.type) {
    case rix::db::FieldType::Integer:
    case rix::db::FieldType::SmallInt:
    case rix::db::FieldType::AutoInc:
        if (waarde.typeId() == QMetaType::LongLong)
            return waarde;
        // Widened to 64 bits, the form in which whole numbers are kept; otherwise an int and the
        // stored number would count as different.
        if (waarde.typeId() == QMetaType::Int)
            return qint64(*static_cast<const int*>(waarde.constData()));
        break;
    case rix::db::FieldType::Money:
        if (waarde.metaType() == QMetaType::fromType<Money>())
            return waarde;
        break;
    case rix::db::FieldType::Float:
        if (waarde.typeId() == QMetaType::Double)
            return waarde;
        break;
    case rix::db::FieldType::Text:
        // A text passes unchanged when it fits the column, or when the column has no size. A
        // longer one goes to toStorage below.
        if (waarde.typeId() == QMetaType::QString &&
            (veld.size <= 0 ||
             static_cast<const QString*>(waarde.constData())->size() <= veld.size))
            return waarde;
        break;
    default:
        break;
    }
    try {
        return rix::db::Field::toStorage(veld, waarde);
    } catch (const rix::sys::ConversionError& e) {
        // The conversion error is passed on as the database layer's own type, with the same
        // message.
        throw rix::db::ConversionError(e.message());
    }
}

QStringList OrderSoort::ArtikelVelden()
{
    // ArtikelNummer and VolgNummer are not in the list, so a line cleared by it keeps its place
    // and its article number.
    return {QStringLiteral("ArtikelOmschrijving"),
            QStringLiteral("ValutaPrijs"),
            QStringLiteral("BTWKode"),
            QStringLiteral("MagazijnLocatie"),
            QStringLiteral("Fabrikant"),
            QStringLiteral("NZIKode"),
            QStringLiteral("IsEmballage"),
            QStringLiteral("KortingsPercentage"),
            QStringLiteral("Aantal"),
            QStringLiteral("IsTekst"),
            QStringLiteral("Tekst")};
}

bool OrderOpslag::IsLeeg(const QVariant& v, bool blancoIsLeeg)
{
    if (!blancoIsLeeg)
        return leeg(v);
    if (!v.isValid() || v.isNull())
        return true;
    if (v.typeId() != QMetaType::QString)
        return false;
    // read in place: a line's every field passes here on a save
    const QString& s = *static_cast<const QString*>(v.constData());
    // all_of is true for a text without characters, so "" is empty here as well as "   ".
    return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.isSpace(); });
}

bool OrderOpslag::Leeg(const QVariant& v) const
{
    return IsLeeg(v, soort_.blancoIsLeeg);
}

void OrderOpslag::ZetWaarde(Rij& rij, const QString& veld, const QVariant& waarde) const
{
    // Keeps the rule that an empty field is an absent key; storing an empty value instead would
    // make contains() report a field that is not filled.
    if (Leeg(waarde))
        rij.remove(veld);
    else
        rij[veld] = waarde;
}

OrderOpslag::Rij OrderOpslag::RijVan(const rix::db::DataSet& t)
{
    Rij r;
    for (int i = 0; i < t.FieldCount(); ++i) {
        const rix::db::Field* f = t.FieldAt(i);
        // Calculated fields are not stored, so they stay out of the map and are not written back
        // later.
        if (!f->IsNull() && !f->Calculated())
            r.insert(f->FieldName(), f->Value());
    }
    return r;
}

void OrderOpslag::ZetRij(rix::db::DataSet& t, const Rij& r, bool zonderHoofdletters,
                         bool blancoIsLeeg)
{
    // Only filled when names may differ in case; each field is then looked up by its lower-case
    // name.
    QMap<QString, QVariant> opNaam;
    if (zonderHoofdletters)
        for (auto it = r.begin(); it != r.end(); ++it)
            opNaam.insert(it.key().toLower(), it.value());
    for (int i = 0; i < t.FieldCount(); ++i) {
        rix::db::Field* f = t.FieldAt(i);
        if (f->Calculated())
            continue;
        const QVariant v =
            zonderHoofdletters ? opNaam.value(f->FieldName().toLower()) : r.value(f->FieldName());
        // A field missing from the map is cleared, so the record becomes the whole row and old
        // contents do not shine through.
        if (IsLeeg(v, blancoIsLeeg))
            f->Clear();
        else
            f->SetValue(v);
    }
}

OrderOpslag::Rij OrderOpslag::EenRij(rix::db::Database& db, const QString& sql,
                                     const QVariantList& waarden)
{
    rix::db::Query q(&db, sql);
    // Values are bound by position to :p0, :p1 and so on.
    for (qsizetype i = 0; i < waarden.size(); ++i)
        q.ParamByName(QStringLiteral("p%1").arg(i))->SetValue(waarden[i]);
    q.Open();
    Rij r;
    if (q.IsEmpty())
        return r;
    // Names go in lower case because engines differ in the case they report; W lowers the name it
    // looks for in the same way. Null values are kept, so an empty map means that no row was
    // found.
    for (int i = 0; i < q.FieldCount(); ++i)
        r.insert(q.FieldAt(i)->FieldName().toLower(), q.FieldAt(i)->Value());
    return r;
}

QVariant OrderOpslag::W(const Rij& r, const char* veld)
{
    return r.value(QString::fromLatin1(veld).toLower());
}

bool OrderOpslag::Lees(qint64 nummer)
{
    // Reading ends a change under way: the lock goes first, then the state returns to browsing.
    geefSlot();
    toestand_ = Toestand::Bladeren;
    return leesIntern(nummer);
}

bool OrderOpslag::leesIntern(qint64 nummer)
{
    // Cleared before reading, so a number that does not exist leaves an empty order and not the
    // previous one.
    kop_.clear();
    regels_.clear();
    // Both branches fill the same maps, one with plain statements and the other through filtered
    // tables. NaLezen runs on every normal return, also when the header was not found.
    if (soort_.direktLezen) {
        const QList<Rij> kop = rijenVan(db_, soort_.kopTabel, nummer);
        if (kop.isEmpty()) {
            NaLezen();
            return false;
        }
        kop_ = kop.first();
        // The map is keyed by VolgNummer, so later loops over regels_ run in that order whatever
        // the table returned.
        for (const Rij& r : rijenVan(db_, soort_.regelTabel, nummer))
            regels_.insert(r.value(VolgNummer).toInt(), r);
    } else {
        {
            rix::db::Table kop(&db_, soort_.kopTabel);
            kop.SetFilter(F(Nummer) == nummer);
            kop.SetFiltered(true);
            kop.Open();
            if (kop.IsEmpty()) {
                NaLezen();
                return false;
            }
            kop_ = RijVan(kop);
        }
        rix::db::Table regels(&db_, soort_.regelTabel);
        regels.SetIndexFieldNames(QStringLiteral("Nummer;VolgNummer"));
        regels.SetFilter(F(Nummer) == nummer);
        regels.SetFiltered(true);
        regels.Open();
        for (regels.First(); !regels.Eof(); regels.Next())
            regels_.insert(regels.FieldByName(VolgNummer)->AsInteger(), RijVan(regels));
    }
    NaLezen();
    return true;
}

OrderOpslag::Rij& OrderOpslag::Regel(int volgnr)
{
    auto it = regels_.find(volgnr);
    // Asking for a line that does not exist creates it. Code that only wants to look uses
    // regels_.value() instead, which adds nothing.
    if (it == regels_.end())
        it = regels_.insert(volgnr, soort_.regelMetNummer
                                        ? Rij{{Nummer, kop_.value(Nummer)}, {VolgNummer, volgnr}}
                                        : Rij{{VolgNummer, volgnr}});
    return *it;
}

void OrderOpslag::ZetRegel(int volgnr, const QString& veld, const QVariant& waarde)
{
    ZetWaarde(Regel(volgnr), veld, waarde);
}

void OrderOpslag::WisArtikelVelden(int volgnr)
{
    Rij& r = Regel(volgnr);
    // Only the fields named for this kind of order go; the line itself remains in regels_.
    for (const QString& veld : soort_.artikelVelden)
        r.remove(veld);
}

qint64 OrderOpslag::BeginNieuw(Rij kop)
{
    geefSlot();
    qint64 nummer = 0;
    // Without a counter the order has no number yet: 0 is returned, and schrijfViaTabellen picks
    // one at the save.
    if (!soort_.teller.isEmpty()) {
        // Taken alone, so a cancelled order leaves its gap and no other workstation gets it.
        nummer = FaktuurTellers::Volgend(db_, soort_.teller);
        kop[Nummer] = nummer;
    }
    kop_ = std::move(kop);
    regels_.clear();
    // Makes the save insert a header, and makes Annuleren empty the order instead of reading it
    // back.
    toestand_ = Toestand::Nieuw;
    return nummer;
}

qint64 OrderOpslag::Nieuw(double btwHoog, double btwLaag)
{
    const QDate vandaag = rix::sys::Clock::today();
    return BeginNieuw(Rij{{QStringLiteral("FactuurDatum"), vandaag},
                          {QStringLiteral("Aflevercondities"), 1},
                          {QStringLiteral("Afleverdatum"), vandaag},
                          {QStringLiteral("BTWHoog"), btwHoog},
                          {QStringLiteral("BTWLaag"), btwLaag}});
}

std::optional<int> OrderOpslag::opgeslagenStatus(qint64 nummer) const
{
    // COALESCE turns an empty status into 0, so a null result can only mean that the row does not
    // exist.
    const QVariant status =
        db_.SelectValue(QStringLiteral("SELECT COALESCE(Status, 0) AS s FROM %1 WHERE Nummer = ?")
                            .arg(soort_.kopTabel),
                        {nummer});
    if (!status.isValid() || status.isNull())
        return std::nullopt;
    return status.toInt();
}

void OrderOpslag::houdKopVast(qint64 nummer) const
{
    // An update that changes nothing: on a server it holds the header's row until the commit,
    // so an invoice run that sets its status waits for this save or this save for the run, and
    // the status read after it is the one the write goes with.
    if (db_.Execute(
            QStringLiteral("UPDATE %1 SET Status = Status WHERE Nummer = ?").arg(soort_.kopTabel),
            {nummer}) == 0)
        Weiger(VerdwenenTekst(nummer));
}

void OrderOpslag::houdStamVast(const Rij& kop, const std::vector<qint64>& artikelen) const
{
    using rix::data::VerwijderControle;
    // Number 0 means no debtor is filled in and is not checked. Otherwise the debtor's row is held
    // within the caller's transaction, and a debtor deleted meanwhile refuses the save.
    if (const qint64 debiteur = nummerIn(kop, QStringLiteral("DebiteurNummer")))
        if (!VerwijderControle::HoudVast(db_, QStringLiteral("Debprs"),
                                         QStringLiteral("DebiteurNummer"), debiteur))
            Weiger(VerwijderControle::VerwijderdTekst(QStringLiteral("Debiteur"),
                                                      QString::number(debiteur)));
    QSet<qint64> gehouden;
    // a full order names many articles: one statement for all
    std::optional<rix::db::Statement> houd;
    for (const qint64 artikel : artikelen) {
        // a "P" line names no article (0)
        if (artikel == 0 || gehouden.contains(artikel))
            continue;
        if (!houd)
            houd.emplace(
                db_, VerwijderControle::HoudVastSql(QStringLiteral("art"), QStringLiteral("Kode")),
                QStringLiteral("art"));
        // The result is read before finish(), which frees the statement for the next article.
        const bool aanwezig = houd->exec({artikel}).next();
        houd->finish();
        if (!aanwezig)
            Weiger(VerwijderControle::VerwijderdTekst(QStringLiteral("Artikel"),
                                                      QString::number(artikel)));
        // Each article is held once: lines naming 10, 10 and 12 run the statement twice.
        gehouden.insert(artikel);
    }
}

void OrderOpslag::neemSlot()
{
    // A value of 0 or more is the row id of the lock held and -1 means none, so a second call does
    // not lock again.
    if (slotRij_ >= 0)
        return;
    const qint64 nummer = kop_.value(Nummer).toLongLong();
    const QVariant rij =
        db_.SelectValue(QStringLiteral("SELECT %1 AS rij FROM %2 WHERE Nummer = ?")
                            .arg(rix::db::Database::rowIdColumn(), soort_.kopTabel),
                        {nummer});
    if (rij.isNull() || !rij.isValid())
        Weiger(VerdwenenTekst(nummer));
    db_.LockRow(soort_.kopTabel, rij.toLongLong());
    // Set after LockRow has returned. When another workstation holds the row and LockRow throws,
    // slotRij_ stays -1 and geefSlot has nothing to release.
    slotRij_ = rij.toLongLong();
}

void OrderOpslag::geefSlot()
{
    if (slotRij_ < 0)
        return;
    const qint64 rij = slotRij_;
    // Reset before the release, so that a failing UnlockRow is not tried again by the destructor.
    slotRij_ = -1;
    db_.UnlockRow(soort_.kopTabel, rij);
}

void OrderOpslag::BeginWijzigen()
{
    // Taken first, because leesIntern clears kop_ before it reads.
    const qint64 nummer = kop_.value(Nummer).toLongLong();
    // Locked before reading: what is read afterwards is the version this workstation is going to
    // change.
    neemSlot();
    try {
        // what is stored now, past any cursor left open on the connection
        rix::db::Transaction lezen(db_);
        // With statusVoorLezen a refusal comes before the maps are touched, so the order on screen
        // stays. In the other branch the order is read first and its status is checked in the
        // fresh header.
        if (soort_.statusVoorLezen) {
            const std::optional<int> status = opgeslagenStatus(nummer);
            if (!status)
                Weiger(VerdwenenTekst(nummer));
            // A status of vastVanaf or higher makes the order fixed; a lower one may still be
            // changed.
            if (*status >= soort_.vastVanaf)
                Weiger(VastTekst(nummer, false));
            leesIntern(nummer);
        } else {
            if (!leesIntern(nummer))
                Weiger(VerdwenenTekst(nummer));
            if (kop_.value(QStringLiteral("Status")).toInt() >= soort_.vastVanaf)
                Weiger(VastTekst(nummer, false));
        }
        lezen.Commit();
    } catch (...) {
        // A refusal or read error must not leave the order locked for the others.
        geefSlot();
        throw;
    }
    toestand_ = Toestand::Wijzigen;
}

void OrderOpslag::Annuleren()
{
    // Number and state are both read before they are reset below.
    const qint64 nummer = kop_.value(Nummer).toLongLong();
    const bool nieuw = toestand_ == Toestand::Nieuw;
    geefSlot();
    toestand_ = Toestand::Bladeren;
    // A new order was not stored, so there is nothing to read back; an existing one is read again,
    // which throws away the changes in memory.
    if (nieuw) {
        kop_.clear();
        regels_.clear();
    } else {
        Lees(nummer);
    }
}

OrderOpslag::Uitslag OrderOpslag::VulDebiteur(int debnr, bool metVerzendAdres, Rij* debiteur)
{
    // Set to zero first, so that the discount of the previous debtor does not remain when the new
    // number is unknown.
    kop_[QStringLiteral("KortingFactuur")] = 0.0;
    const Rij deb =
        EenRij(QStringLiteral("SELECT * FROM Debprs WHERE DebiteurNummer = :p0"), {debnr});
    // The caller gets the row in the unknown case too, and then it is empty.
    if (debiteur)
        *debiteur = deb;
    if (deb.isEmpty())
        return Uitslag::Onbekend;
    auto zet = [this](const char* veld, const QVariant& v) {
        ZetKopWaarde(QLatin1String(veld), v);
    };
    zet("DebiteurNummer", debnr);
    zet("KortingFactuur", W(deb, "Kortingspercentage"));
    zet("DebiteurNaam", W(deb, "Naam1"));
    zet("DebiteurAdres", W(deb, "Adres1"));
    zet("DebiteurPostKode", W(deb, "PostKode"));
    zet("DebiteurPlaats", W(deb, "Woonplaats"));
    zet("DebiteurLandKode", W(deb, "LandKodeA"));
    zet("DebiteurTelefoon", W(deb, "DebiteurTelefoonnummer"));
    zet("ZoekKodeDebiteur", W(deb, "Zoekveld1"));
    // Stays invalid when the debtor has no country code, so the description passed on is empty and
    // not that of the previous debtor.
    QVariant land;
    if (!Leeg(W(deb, "LandKodeA")))
        land = W(EenRij(QStringLiteral("SELECT Omschrijving FROM Landen WHERE Kode = :p0"),
                        {W(deb, "LandKodeA")}),
                 "Omschrijving");
    zet("DebiteurLandOmsch", land);
    zet("ValutaKode", W(deb, "ValutaKode"));
    // Without a currency code the map stays empty, and W gives an invalid value for each of the
    // currency fields.
    Rij valuta;
    if (!Leeg(W(deb, "ValutaKode")))
        valuta =
            EenRij(QStringLiteral("SELECT * FROM valuta WHERE Kode = :p0"), {W(deb, "ValutaKode")});
    zet("ValutaOmschrijving", W(valuta, "Omschrijving"));
    zet("ValutaAfkorting", W(valuta, "Afkorting"));
    zet("ValutaKoopKoers", W(valuta, "KoopKoers"));
    zet("ValutaVerkoopKoers", W(valuta, "VerkoopKoers"));
    zet("ValutaPer", W(valuta, "Per"));
    if (!metVerzendAdres)
        return Uitslag::Goed;
    // VerzendAdressen takes the debtor from kop_, so DebiteurNummer must have been set above. The
    // first address is the one with the lowest VerzendAdresNummer; a debtor without any gets its
    // own address as delivery address.
    const QList<Rij> adressen = VerzendAdressen();
    if (!adressen.isEmpty()) {
        KiesVerzendAdres(adressen.first());
    } else {
        zet("VerzendNaam", W(deb, "Naam1"));
        zet("VerzendAdres", W(deb, "Adres1"));
        zet("VerzendPostKode", W(deb, "PostKode"));
        zet("VerzendPlaats", W(deb, "Woonplaats"));
        zet("VerzendLandKode", W(deb, "LandKodeA"));
        zet("VerzendLandOmsch", land);
    }
    return Uitslag::Goed;
}

OrderOpslag::Uitslag OrderOpslag::ZetDebiteur(int debnr)
{
    // Repeated from VulDebiteur because an inactive debtor returns before that is called.
    kop_[QStringLiteral("KortingFactuur")] = 0.0;
    if (!DebiteurFaktuurGegevens::Lees(db_, debnr).actief())
        return Uitslag::NietAktief;
    return VulDebiteur(debnr, true);
}

QList<OrderOpslag::Rij> OrderOpslag::VerzendAdressen() const
{
    QList<Rij> l;
    const QVariant debnr = kop_.value(QStringLiteral("DebiteurNummer"));
    if (Leeg(debnr))
        return l;
    rix::db::Table t(&db_, QStringLiteral("verzadr"));
    // The index fixes the order, and with it which address counts as the first.
    t.SetIndexFieldNames(QStringLiteral("DebiteurNummer;VerzendAdresNummer"));
    t.SetFilter(F(QStringLiteral("DebiteurNummer")) == debnr);
    t.SetFiltered(true);
    t.Open();
    for (t.First(); !t.Eof(); t.Next())
        l << RijVan(t);
    return l;
}

void OrderOpslag::KiesVerzendAdres(const Rij& adres)
{
    // a row of a query on a server names its fields in lower case
    auto v = [&adres](const char* veld) {
        for (auto it = adres.begin(); it != adres.end(); ++it)
            if (it.key().compare(QLatin1String(veld), Qt::CaseInsensitive) == 0)
                return it.value();
        return QVariant();
    };
    ZetKopWaarde(QStringLiteral("VerzendNaam"), v("Naam"));
    ZetKopWaarde(QStringLiteral("VerzendAdres"), v("Adres"));
    ZetKopWaarde(QStringLiteral("VerzendPostKode"), v("Pc"));
    ZetKopWaarde(QStringLiteral("VerzendPlaats"), v("Plaats"));
    // Country code and description come from the debtor part of the header, not from the address,
    // so the debtor must be filled in before an address is chosen.
    ZetKopWaarde(QStringLiteral("VerzendLandKode"), kop_.value(QStringLiteral("DebiteurLandKode")));
    ZetKopWaarde(QStringLiteral("VerzendLandOmsch"),
                 kop_.value(QStringLiteral("DebiteurLandOmsch")));
}

OrderOpslag::Uitslag OrderOpslag::ControleerArtikel(int artikel) const
{
    // Two lookups tell unknown from inactive: without a row in art the article is unknown. An
    // article that has no AanvArt row, or anything but "J" there, is inactive.
    const QVariant kode =
        db_.SelectValue(QStringLiteral("SELECT Kode FROM art WHERE Kode = ?"), {artikel});
    if (kode.isNull() || !kode.isValid())
        return Uitslag::Onbekend;
    const QVariant aktief =
        db_.SelectValue(QStringLiteral("SELECT Aktief FROM AanvArt WHERE Kode = ?"), {artikel});
    return aktief.toString() == QLatin1String("J") ? Uitslag::Goed : Uitslag::NietAktief;
}

void OrderOpslag::MaakRegelLeeg(int volgnr)
{
    WisArtikelVelden(volgnr);
}

void OrderOpslag::VulRegelUitArtikel(int volgnr, double aantal)
{
    Rij& r = Regel(volgnr);
    // A line without an article is left as it is.
    if (leeg(r.value("ArtikelNummer")))
        return;
    const int artikel = r.value("ArtikelNummer").toInt();
    const Uitslag u = ControleerArtikel(artikel);
    if (u == Uitslag::Onbekend)
        return;
    // An inactive article loses its article fields but keeps its number in the line; an unknown
    // one returned above with the line untouched.
    if (u == Uitslag::NietAktief) {
        MaakRegelLeeg(volgnr);
        return;
    }
    // The aliases give the columns plain names without a table prefix, and W looks them up by
    // those names.
    const Rij art = EenRij(QStringLiteral("SELECT art.Omschrijving AS Omschrijving, "
                                          "a.SpaarPunten AS SpaarPunten, a.BTWKode AS BTWKode, "
                                          "a.MagazijnLocatie AS MagazijnLocatie, "
                                          "a.Fabrikant AS Fabrikant, a.NZIKode AS NZIKode, "
                                          "a.IsEmballage AS IsEmballage "
                                          "FROM art LEFT JOIN AanvArt a ON a.Kode = art.Kode "
                                          "WHERE art.Kode = :p0"),
                           {artikel});
    // The price depends on the header: debtor, invoice date and delivery condition must be filled
    // in before lines are.
    const PrijsEnKorting pk = PrijsEnKorting::Bepaal(PrijsEnKorting::LeesBronnen(
        db_, kop_.value("DebiteurNummer").toInt(), artikel, kop_.value("FactuurDatum").toDate(),
        kop_.value("Aflevercondities").toInt()));
    auto zet = [&r](const char* veld, const QVariant& v) {
        if (leeg(v))
            r.remove(QLatin1String(veld));
        else
            r[QLatin1String(veld)] = v;
    };
    zet("ArtikelOmschrijving", W(art, "Omschrijving"));
    zet("SpaarPunten", W(art, "SpaarPunten"));
    r[QStringLiteral("ValutaPrijs")] = QVariant::fromValue(pk.prijs);
    r[QStringLiteral("KortingsPercentage")] = pk.korting;
    zet("BTWKode", W(art, "BTWKode"));
    zet("MagazijnLocatie", W(art, "MagazijnLocatie"));
    zet("Fabrikant", W(art, "Fabrikant"));
    zet("NZIKode", W(art, "NZIKode"));
    zet("IsEmballage", W(art, "IsEmballage"));
    r[QStringLiteral("Aantal")] = aantal;
    // The line may have been a text line before; without these two fields it counts as an article
    // line again.
    r.remove(QStringLiteral("IsTekst"));
    r.remove(QStringLiteral("Tekst"));
}

bool OrderOpslag::VulEmballage(int volgnr)
{
    // A copy, and an empty one when there is no line above; value() does not create it.
    const Rij boven = regels_.value(volgnr - 1);
    QVariant emballage;
    // Packaging follows an article line only: the first line, a line under a text line and a line
    // under one without an article get none.
    if (volgnr > 1 && !leeg(boven.value("ArtikelNummer")) && leeg(boven.value("IsTekst")))
        emballage =
            db_.SelectValue(QStringLiteral("SELECT ArtKodeEmballage FROM AanvArt WHERE Kode = ?"),
                            {boven.value("ArtikelNummer")});
    bool isGetal = false;
    // An empty or non-numeric code leaves isGetal false, so a missing packaging article is not
    // mistaken for article 0.
    const int kode = emballage.toString().trimmed().toInt(&isGetal);
    if (isGetal && ControleerArtikel(kode) != Uitslag::Onbekend) {
        Regel(volgnr)[QStringLiteral("ArtikelNummer")] = kode;
        // As many packages as articles on the line above, rounded to whole ones: 2.4 gives 2 and
        // 2.5 gives 3.
        VulRegelUitArtikel(volgnr, double(std::llround(boven.value("Aantal").toDouble())));
        return true;
    }
    MaakRegelLeeg(volgnr);
    return false;
}

bool OrderOpslag::MaakTekstRegel(int volgnr, QChar letter)
{
    letter = letter.toUpper();
    // Copied before the line is changed, so the values taken from the line above cannot shift.
    const Rij voor = regels_.value(volgnr - 1);
    if (letter == u'T') {
        // A "T" line belongs to the article above it, so it is refused on the first line and under
        // a line with article 0, which is what a "P" line holds.
        if (volgnr <= 1 || voor.value("ArtikelNummer").toString() == QLatin1String("0"))
            return false;
    } else if (letter != u'P') {
        return false;
    }
    // Cleared before the letter is set, because IsTekst can be among the fields that are cleared.
    MaakRegelLeeg(volgnr);
    Rij& r = Regel(volgnr);
    if (letter == u'T') {
        ZetRegel(volgnr, QStringLiteral("ArtikelNummer"), voor.value("ArtikelNummer"));
        ZetRegel(volgnr, QStringLiteral("MagazijnLocatie"), voor.value("MagazijnLocatie"));
    } else {
        // A "P" line stands on its own: article 0 is a filled-in value that names no article.
        r[QStringLiteral("ArtikelNummer")] = 0;
        r[QStringLiteral("MagazijnLocatie")] = 0;
    }
    r[QStringLiteral("IsTekst")] = QString(letter);
    return true;
}

void OrderOpslag::MaakArtikelRegel(int volgnr)
{
    Rij& r = Regel(volgnr);
    r.remove(QStringLiteral("IsTekst"));
    r.remove(QStringLiteral("Tekst"));
}

void OrderOpslag::RegelVerlaten(int volgnr)
{
    Rij& r = Regel(volgnr);
    if (!leeg(r.value("IsTekst")))
        return;
    // Without an article the price, quantity and discount mean nothing and go. With no quantity
    // and no letter the line is then left out by the standard save.
    if (leeg(r.value("ArtikelNummer"))) {
        r.remove(QStringLiteral("ValutaPrijs"));
        r.remove(QStringLiteral("Aantal"));
        r.remove(QStringLiteral("KortingsPercentage"));
        return;
    }
    const double kortingFactuur = kop_.value("KortingFactuur").toDouble();
    // Without an invoice discount the line keeps its own percentage, and the query below is not
    // needed.
    if (kortingFactuur == 0)
        return;
    const QString artikelKorting =
        db_.SelectValue(QStringLiteral("SELECT Korting FROM AanvArt WHERE Kode = ?"),
                        {r.value("ArtikelNummer")})
            .toString();
    r[QStringLiteral("KortingsPercentage")] = PrijsEnKorting::MetFactuurKorting(
        r.value("KortingsPercentage").toDouble(), kortingFactuur, artikelKorting);
}

Money OrderOpslag::BerekenOrderTotaal() const
{
    Money totaal;
    for (const Rij& r : regels_) {
        const QVariant prijs = r.value("ValutaPrijs");
        // A line counts only when it has both a price and a quantity, which passes over text lines
        // without them.
        if (leeg(prijs) || leeg(r.value("Aantal")))
            continue;
        // A Money is used as it is; a price held in another form is converted from a double.
        const Money p = prijs.canConvert<Money>() && prijs.typeId() == qMetaTypeId<Money>()
                            ? prijs.value<Money>()
                            : Money::fromDouble(prijs.toDouble());
        // Quantity and discount are combined first and then applied to the price: 3 pieces at
        // 10.00 with 5% discount give 10.00 * 2.85 = 28.50.
        totaal += p * (r.value("Aantal").toDouble() *
                       (1 - r.value("KortingsPercentage").toDouble() / 100));
    }
    return totaal;
}

int OrderOpslag::StatusNaOpslaan(const QString& variantKode, bool variantKode259, int condities,
                                 const QString& pakbon, Vervolg* vervolg)
{
    Vervolg v = Vervolg::Geen;
    int status = 1;
    // Variant "8" comes first and gives status 2 without a follow-up, whatever the delivery
    // condition.
    if (variantKode.trimmed() == QLatin1String("8")) {
        status = 2;
    } else if (condities == 1 || condities == 2) {
        // Under condition 1 or 2 these variants go to status 2 at once, unless the debtor has "J"
        // for the packing slip: then the status stays 1 and the caller has to ask. Other variants
        // stay at 1.
        if (variantKode259) {
            if (pakbon.toUpper() != QLatin1String("J"))
                status = 2;
            else
                v = Vervolg::PakbonVraag;
        }
    } else if (condities == 8) {
        status = 2;
        v = Vervolg::ContanteFactuur;
    } else if (condities == 9) {
        status = 2;
    }
    // A caller that needs only the status may pass null.
    if (vervolg)
        *vervolg = v;
    return status;
}

OrderOpslag::Opgeslagen OrderOpslag::Opslaan(const QString& variantKode, bool variantKode259)
{
    // Read at the moment of saving, because the packing-slip setting of the debtor helps decide
    // the status.
    const DebiteurFaktuurGegevens deb =
        DebiteurFaktuurGegevens::Lees(db_, kop_.value("DebiteurNummer").toInt());
    Vervolg vervolg = Vervolg::Geen;
    const int status = StatusNaOpslaan(
        variantKode, variantKode259, kop_.value("Aflevercondities").toInt(), deb.pakbon, &vervolg);
    // Lines with a quantity or a kind letter stay.
    Opgeslagen uit = Opslaan(
        status, [](const Rij& r) { return !leeg(r.value("Aantal")) || !leeg(r.value("IsTekst")); });
    uit.vervolg = vervolg;
    return uit;
}

OrderOpslag::Opgeslagen OrderOpslag::Opslaan(int status,
                                             const std::function<bool(const Rij&)>& blijft)
{
    Opgeslagen uit;
    uit.nummer = kop_.value(Nummer).toLongLong();
    uit.status = status;
    // Describes the save without copying lines: which old line numbers stay, and the values to set
    // on each.
    RegelZetting zetting;
    zetting.velden = {VolgNummer};
    for (auto r = regels_.cbegin(); r != regels_.cend(); ++r)
        if (blijft(*r)) {
            zetting.regels.push_back(r.key());
            zetting.waarden.emplace_back(int(zetting.regels.size()));
        }
    // A copy, so that kop_ keeps its old status when the save is refused.
    Rij kop = kop_;
    kop[QStringLiteral("Status")] = uit.status;
    SchrijfOrder(std::move(kop), zetting);
    return uit;
}

qint64 OrderOpslag::SchrijfOrder(Rij kop, QList<Rij> regels)
{
    qint64 nummer = kop.value(Nummer).toLongLong();
    // Returns the number really used, which for an order without a counter is known only after the
    // insert. When it throws, the lock and toestand_ are untouched and the save can be tried
    // again.
    nummer = schrijfViaTabellen(nummer, std::move(kop), regels);
    geefSlot();
    // Shows the order as the tables now hold it and returns the state to browsing.
    Lees(nummer);
    return nummer;
}

qint64 OrderOpslag::SchrijfOrder(Rij kop, const RegelZetting& zetting)
{
    if (!soort_.direktSchrijven) {
        // the kept lines with what the save sets on them; a line that holds it already stays
        // shared, not copied
        QList<Rij> regels;
        const qsizetype breedte = zetting.velden.size();
        for (size_t n = 0; n < zetting.regels.size(); ++n) {
            Rij r = regels_.value(zetting.regels[n]);
            for (qsizetype j = 0; j < breedte; ++j) {
                // The values lie line after line: with two fields, those of the second line are at
                // index 2 and 3.
                const QVariant& w = zetting.waarden[n * size_t(breedte) + size_t(j)];
                // Only a real difference is written. An empty new value matters when the line has
                // the field; any other value when type or contents differ.
                if (Leeg(w) ? r.contains(zetting.velden[j])
                            : !zelfdeWaarde(r.value(zetting.velden[j]), w))
                    ZetWaarde(r, zetting.velden[j], w);
            }
            regels << std::move(r);
        }
        return SchrijfOrder(std::move(kop), std::move(regels));
    }
    const qint64 nummer = kop.value(Nummer).toLongLong();
    // Filled by schrijfDirekt with the header values in stored form.
    Rij opgeslagenKop;
    schrijfDirekt(nummer, kop, zetting, opgeslagenKop);
    // what the order shows after the save is what was stored, without reading it back; so
    // too when letting the lock go fails after the commit
    toestand_ = Toestand::Bladeren;
    // Either the header as entered or the one in stored form is kept. The status set for this save
    // is in both.
    kop_ = soort_.kopZoalsIngevoerd ? std::move(kop) : std::move(opgeslagenKop);
    geefSlot();
    return nummer;
}

qint64 OrderOpslag::schrijfViaTabellen(qint64 nummer, Rij kop, QList<Rij>& regels)
{
    const bool zonder = soort_.namenZonderHoofdletters;
    const bool blanco = soort_.blancoIsLeeg;
    // Header, lines and the checks on debtor and articles share this transaction; every refusal
    // below leaves before the commit.
    rix::db::Transaction t(db_);
    rix::db::Table kopTabel(&db_, soort_.kopTabel);
    if (toestand_ == Toestand::Wijzigen) {
        // The row is held first and its status read afterwards, so the status cannot change
        // between the check and the write.
        houdKopVast(nummer);
        kopTabel.SetFilter(F(Nummer) == nummer);
        kopTabel.SetFiltered(true);
        kopTabel.Open();
        // an invoice run may have taken the order since it was read
        if (kopTabel.IsEmpty())
            Weiger(VerdwenenTekst(nummer));
        if (kopTabel.FieldByName(QStringLiteral("Status"))->AsInteger() >= soort_.vastVanaf)
            Weiger(VastTekst(nummer, false));
        kopTabel.Edit();
        ZetRij(kopTabel, kop, zonder, blanco);
        kopTabel.Post();
    } else if (soort_.teller.isEmpty()) {
        // The number is shown nowhere: the highest now plus one, and past a number another
        // workstation saves at this moment.
        nummer = db_.SelectValue(QStringLiteral("SELECT COALESCE(MAX(Nummer), 0) AS hoogste "
                                                "FROM %1")
                                     .arg(soort_.kopTabel))
                     .toLongLong();
        // A filter that selects negative numbers: the table is opened for inserting, without
        // fetching the existing orders.
        kopTabel.SetFilter(F(Nummer) < 0);
        kopTabel.SetFiltered(true);
        kopTabel.Open();
        for (int poging = 0;; ++poging) {
            // With 41 as the highest number, 42 is tried first. When another workstation has just
            // taken it, the key violation leads to 43.
            kop[Nummer] = ++nummer;
            kopTabel.Insert();
            ZetRij(kopTabel, kop, zonder, blanco);
            try {
                kopTabel.Post();
                break;
            } catch (const rix::db::KeyViolationError&) {
                // The refused record is still in the insert state and must be dropped before the
                // next Insert.
                kopTabel.Cancel();
                // A bound on the attempts, so that a key violation that does not come from the
                // number cannot loop for ever.
                if (poging >= 1000)
                    throw;
            }
        }
    } else {
        kopTabel.SetFilter(F(Nummer) == nummer);
        kopTabel.SetFiltered(true);
        kopTabel.Open();
        kopTabel.Insert();
        ZetRij(kopTabel, kop, zonder, blanco);
        kopTabel.Post();
    }
    // lines left under this number (a new order's included) are no part of what is saved
    db_.Execute(QStringLiteral("DELETE FROM %1 WHERE Nummer = ?").arg(soort_.regelTabel), {nummer});
    rix::db::Table regelTabel(&db_, soort_.regelTabel);
    regelTabel.SetIndexFieldNames(QStringLiteral("Nummer;VolgNummer"));
    regelTabel.SetFilter(F(Nummer) == nummer);
    regelTabel.SetFiltered(true);
    regelTabel.Open();
    for (Rij& r : regels) {
        // Set on every line here, since a new order may have received its number only a moment
        // ago.
        r[Nummer] = nummer;
        regelTabel.Insert();
        ZetRij(regelTabel, r, zonder, blanco);
        regelTabel.Post();
    }
    std::vector<qint64> artikelen;
    artikelen.reserve(size_t(regels.size()));
    for (const Rij& r : regels)
        artikelen.push_back(nummerIn(r, QStringLiteral("ArtikelNummer")));
    // Checked within the transaction, after the writes: a debtor or article that has been deleted
    // undoes the whole save.
    houdStamVast(kop, artikelen);
    t.Commit();
    return nummer;
}

void OrderOpslag::schrijfDirekt(qint64 nummer, const Rij& kop, const RegelZetting& zetting,
                                Rij& opgeslagenKop)
{
    const rix::db::TableDef& kopDef = tabelDef(soort_.kopTabel);
    const rix::db::TableDef& regelDef = tabelDef(soort_.regelTabel);
    // Every value in its stored form, as a posted row holds it, before anything is written.
    QVariantList kopWaarden;
    // All header columns take part, the empty ones as null, so an update also clears a field that
    // was emptied. A value that cannot be converted throws here, before the transaction starts.
    for (const rix::db::FieldDef& veld : kopDef.fields) {
        QVariant w = OpslagVorm(veld, kop.value(veld.name));
        if (!w.isNull())
            opgeslagenKop.insert(veld.name, w);
        kopWaarden << std::move(w);
    }
    // Per field name of a line, its column: found once by name, then by the name's text (the
    // lines of one order name their fields with the same few strings, in the same order: the
    // search starts after the name found last).
    const qsizetype breedte = regelDef.fields.size();
    std::vector<std::pair<QString, int>> gezien; // the name kept, so its text stays the same
    size_t vorige = 0;
    auto kolomVoor = [&](const QString& naam) {
        for (size_t i = 0; i < gezien.size(); ++i) {
            // Starts just after the last hit and wraps round. With five names and the last hit at
            // 3, the places tried are 4, 0, 1, 2, 3, so fields that arrive in the same order are
            // found at the first try.
            const size_t j =
                vorige + 1 + i < gezien.size() ? vorige + 1 + i : vorige + 1 + i - gezien.size();
            const auto& [n, k] = gezien[j];
            // Compares the address of the text and not the text itself. That holds because gezien
            // keeps a copy of each name, so its address cannot be given to another string
            // meanwhile.
            if (n.constData() == naam.constData() && n.size() == naam.size()) {
                vorige = j;
                return k;
            }
        }
        // A name the table does not have is remembered as -1, so it too is searched by text only
        // once while there is room in the list.
        int k = -1;
        for (int i = 0; i < breedte; ++i)
            if (regelDef.fields.at(i).name == naam) {
                k = i;
                break;
            }
        // Limits the list when lines share no strings; names beyond it are simply looked up by
        // text each time.
        if (gezien.size() < 256) {
            gezien.emplace_back(naam, k);
            vorige = gezien.size() - 1;
        }
        return k;
    };
    // The columns the save gives a value of its own: the order's number and the set fields.
    const qsizetype zetAantal = zetting.velden.size();
    std::vector<std::pair<QString, int>> eigen; // field name, column
    // Place 0 is the order number; the set fields follow, so place j takes value j - 1 of its line
    // in zetting.waarden.
    eigen.emplace_back(Nummer, kolomVoor(Nummer));
    for (const QString& veld : zetting.velden)
        eigen.emplace_back(veld, kolomVoor(veld));
    // Marks the columns whose value comes from the save, so that the line's own value does not
    // overwrite it below.
    std::vector<char> gezet(size_t(breedte), 0);
    for (const auto& [veld, k] : eigen)
        if (k >= 0)
            gezet[size_t(k)] = 1;

    const size_t aantal = zetting.regels.size();
    // the article each line names, as stored
    int artikelKolom = -1;
    for (int i = 0; i < breedte && artikelKolom < 0; ++i)
        if (regelDef.fields.at(i).name.compare(QLatin1String("ArtikelNummer"),
                                               Qt::CaseInsensitive) == 0)
            artikelKolom = i;
    std::vector<qint64> artikelen(aantal, 0);
    // One flat table: the value of kept line n for column k is at n * breedte + k.
    std::vector<QVariant> regelWaarden(aantal * size_t(breedte));
    std::vector<char> gebruikt(size_t(breedte), 0); // the columns some line has a value for
    // Per line whether saving changes it, and the column of each of its fields (-1: none), so
    // that only a changed line is gone through again once the save committed.
    std::vector<char> verandert(aantal, 0);
    std::vector<int> kolomVan;
    std::vector<char> heeft(size_t(breedte), 0); // the columns the line has a field of
    auto regel = std::as_const(regels_).cbegin();
    for (size_t n = 0; n < aantal; ++n, ++regel) {
        // Skips the lines that are not kept. The iterator only moves forward, so zetting.regels
        // must be in ascending order and name lines that exist in regels_.
        while (regel.key() != zetting.regels[n])
            ++regel;
        QVariant* waarden = regelWaarden.data() + n * size_t(breedte);
        for (size_t j = 0; j < eigen.size(); ++j) {
            const int k = eigen[j].second;
            if (k < 0)
                continue;
            QVariant& w = waarden[k];
            w = OpslagVorm(regelDef.fields.at(k),
                           j == 0 ? QVariant(nummer)
                                  : zetting.waarden[n * size_t(zetAantal) + j - 1]);
            if (!w.isNull())
                gebruikt[size_t(k)] = 1;
        }
        // each field in its stored form; an empty one or a name the table does not have is
        // left out, a field the save sets has its value
        bool anders = false;
        std::fill(heeft.begin(), heeft.end(), 0);
        for (auto it = regel->cbegin(); it != regel->cend(); ++it) {
            const int k = kolomVoor(it.key());
            // One entry per field, also for unknown names. The pass after the commit walks through
            // the fields in the same order and counts on that.
            kolomVan.push_back(k);
            if (k < 0) {
                // A field the table does not have is dropped from the line after the save, so the
                // line counts as changed.
                anders = true;
                continue;
            }
            heeft[size_t(k)] = 1;
            QVariant& w = waarden[k];
            if (!gezet[size_t(k)])
                w = OpslagVorm(regelDef.fields.at(k), it.value());
            if (w.isNull()) {
                anders = true;
                continue;
            }
            gebruikt[size_t(k)] = 1;
            if (!zelfdeWaarde(w, it.value()))
                anders = true;
        }
        // A value the save sets on a field the line did not have is a change too.
        for (const auto& [veld, k] : eigen)
            if (k >= 0 && !heeft[size_t(k)] && !waarden[k].isNull())
                anders = true;
        verandert[n] = anders;
        // Taken from the stored form, so the article checked later is the one that is written.
        if (artikelKolom >= 0)
            artikelen[n] = alsNummer(waarden[artikelKolom]);
    }

    rix::db::Transaction t(db_);
    QStringList kolommen;
    for (const rix::db::FieldDef& veld : kopDef.fields)
        kolommen << rix::db::Database::quoteName(veld.name);
    if (toestand_ == Toestand::Wijzigen) {
        // the header as stored now: still there, not invoiced meanwhile
        houdKopVast(nummer);
        // Asked after the row is held, so the answer stays true until the commit.
        const std::optional<int> status = opgeslagenStatus(nummer);
        if (!status)
            Weiger(VerdwenenTekst(nummer));
        if (*status >= soort_.vastVanaf)
            Weiger(VastTekst(nummer, false));
        // The assignments follow the order of kolommen, and so of kopWaarden; the order number is
        // added last for the WHERE.
        QStringList zet;
        for (const QString& k : kolommen)
            zet << k + QStringLiteral(" = ?");
        if (db_.Execute(
                QStringLiteral("UPDATE %1 SET %2 WHERE Nummer = ?")
                    .arg(rix::db::Database::quoteName(kopDef.name), zet.join(QLatin1String(", "))),
                kopWaarden + QVariantList{nummer}) != 1)
            Weiger(VerdwenenTekst(nummer));
    } else {
        db_.Execute(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(rix::db::Database::quoteName(kopDef.name), kolommen.join(QLatin1String(", ")),
                     QStringList(kolommen.size(), QStringLiteral("?")).join(QLatin1String(", "))),
            kopWaarden);
    }
    db_.Execute(QStringLiteral("DELETE FROM %1 WHERE Nummer = ?").arg(soort_.regelTabel), {nummer});
    // Only the columns a line has a value for: the others are empty in every line, as a column
    // left out of an insert is.
    kolommen.clear();
    std::vector<int> inStatement;
    for (int i = 0; i < breedte; ++i)
        if (gebruikt[size_t(i)]) {
            // Names and column indexes are collected together, so the values bound later follow
            // the order of the names.
            kolommen << rix::db::Database::quoteName(regelDef.fields.at(i).name);
            inStatement.push_back(i);
        }
    const qsizetype kolomAantal = qsizetype(inStatement.size());
    // Three columns give "(?,?,?)"; this text is repeated once per line in the statement.
    const QString plaatsen = u'(' + QStringList(kolomAantal, QStringLiteral("?")).join(u',') + u')';
    const QString insert =
        QStringLiteral("INSERT INTO %1 (%2) VALUES ")
            .arg(rix::db::Database::quoteName(regelDef.name), kolommen.join(QLatin1String(", ")));
    // The lines many to a statement: a full order has 254, and a statement per line costs more
    // than the lines. The rest in halves (8, 4, 2, 1 lines): every order then runs the same few
    // statements, each prepared once, whatever its number of lines. Within the oldest engines'
    // 999 bound values.
    qsizetype perStatement = RegelsPerStatement;
    // With 20 columns 16 lines need 320 values and fit; with 60 they would need 960, so 8 lines
    // with 480 values go into one statement.
    while (perStatement > 1 && perStatement * kolomAantal > 900)
        perStatement /= 2;
    QString sql;
    qsizetype sqlRegels = 0;
    QVariantList waarden;
    const qsizetype regelAantal = qsizetype(aantal);
    for (qsizetype van = 0; van < regelAantal;) {
        qsizetype stuk = perStatement;
        // Halves until the piece fits what is left: 254 lines go as fifteen times 16, then 8, 4
        // and 2.
        while (stuk > regelAantal - van)
            stuk /= 2;
        waarden.clear();
        waarden.reserve(stuk * kolomAantal);
        for (qsizetype n = van; n < van + stuk; ++n)
            for (const int k : inStatement)
                waarden.emplace_back(std::move(regelWaarden[size_t(n * breedte + k)]));
        // The text depends only on the number of lines, so equal pieces use the same statement
        // again.
        if (stuk != sqlRegels) {
            sql = insert + QStringList(stuk, plaatsen).join(u',');
            sqlRegels = stuk;
        }
        db_.Execute(sql, waarden);
        // back beside their lines, which take them once the save committed
        qsizetype i = 0;
        // Walks lines and columns in the order in which the values were moved out, so i puts each
        // back in its own place.
        for (qsizetype n = van; n < van + stuk; ++n)
            for (const int k : inStatement)
                regelWaarden[size_t(n * breedte + k)] = std::move(waarden[i++]);
        van += stuk;
    }
    // Still within the transaction, so a deleted debtor or article undoes the header and lines
    // just written.
    houdStamVast(kop, artikelen);
    // regels_ has not been changed up to here, so after an error the order in memory is still as
    // it was typed.
    t.Commit();

    // The kept lines become what was stored, in place: a value already in its stored form
    // stays as it is, a field the table does not keep goes.
    const int volgKolom = kolomVoor(VolgNummer);
    // Stays true when no line was dropped and none got another number; the map can then keep its
    // keys.
    bool opZijnPlaats = qsizetype(aantal) == regels_.size();
    // each kept line of regels_ with its place n among them
    const auto behouden = [&](const auto& doe) {
        size_t n = 0;
        for (auto it = regels_.begin(); it != regels_.end() && n < aantal; ++it)
            if (it.key() == zetting.regels[n])
                doe(it, n++);
    };
    // Walks along with the fields of the lines, one entry per field as recorded above.
    const int* kolom = kolomVan.data();
    behouden([&](QMap<int, Rij>::iterator it, size_t n) {
        QVariant* waarden = regelWaarden.data() + n * size_t(breedte);
        // Compared before any value is moved out of the row below, since a moved value could no
        // longer be read.
        if (volgKolom < 0 || waarden[volgKolom].toInt() != it.key())
            opZijnPlaats = false;
        Rij& r = *it;
        if (!verandert[n]) {
            // An unchanged line is skipped, but its entries in kolomVan must be skipped as well or
            // the next line would read the wrong columns.
            kolom += r.size();
            return;
        }
        std::fill(heeft.begin(), heeft.end(), 0);
        // kolom advances on every pass, also after an erase; veld is moved by erase or by the
        // increment at the end.
        for (auto veld = r.begin(); veld != r.end(); ++kolom) {
            const int k = *kolom;
            if (k < 0 || waarden[k].isNull()) {
                veld = r.erase(veld);
                continue;
            }
            // Only a value that differs is replaced, so the rest of the line keeps the data it
            // already had.
            if (!zelfdeWaarde(*veld, waarden[k]))
                *veld = std::move(waarden[k]);
            heeft[size_t(k)] = 1;
            ++veld;
        }
        // Adds what the save set and the line did not have, such as the order number.
        for (const auto& [naam, k] : eigen)
            if (k >= 0 && !heeft[size_t(k)] && !waarden[k].isNull())
                r.insert(naam, std::move(waarden[k]));
    });
    if (opZijnPlaats)
        return;
    // lines dropped or renumbered: the kept ones under their new numbers
    QMap<int, Rij> opgeslagen;
    behouden([&](QMap<int, Rij>::iterator it, size_t) {
        // The new key is the number the line now carries. The position at the end is a hint that
        // fits ascending numbers.
        opgeslagen.insert(opgeslagen.cend(), it->value(VolgNummer).toInt(), std::move(*it));
    });
    // Lines that were not kept disappear from memory here, as they did from the table.
    regels_ = std::move(opgeslagen);
}

void OrderOpslag::Verwijderen()
{
    const qint64 nummer = kop_.value(Nummer).toLongLong();
    // Throws when another workstation holds the order; nothing has been changed by then.
    neemSlot();
    try {
        rix::db::Transaction t(db_);
        // The header row is held and its status read after that, so an order that becomes fixed
        // meanwhile is refused and not deleted.
        houdKopVast(nummer);
        const std::optional<int> status = opgeslagenStatus(nummer);
        if (!status)
            Weiger(VerdwenenTekst(nummer));
        if (*status >= soort_.vastVanaf)
            Weiger(VastTekst(nummer, true));
        // Lines go before the header, in one transaction, so an error leaves the order whole.
        db_.Execute(QStringLiteral("DELETE FROM %1 WHERE Nummer = ?").arg(soort_.regelTabel),
                    {nummer});
        db_.Execute(QStringLiteral("DELETE FROM %1 WHERE Nummer = ?").arg(soort_.kopTabel),
                    {nummer});
        t.Commit();
    } catch (...) {
        geefSlot();
        throw;
    }
    // After the commit the lock has no row to protect any more; the order in memory is emptied
    // with it.
    geefSlot();
    toestand_ = Toestand::Bladeren;
    kop_.clear();
    regels_.clear();
}

} // namespace rix::invoicing
