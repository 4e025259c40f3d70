#include "data/bow.h"

#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/table.h"

#include <utility>

namespace rix::data
{

using rix::db::DataSet;
using rix::db::Table;
using rix::db::UpdateStatus;
using rix::sys::Money;

namespace
{

struct Kant {
    const char* tabel;
    const char* relatie;      // CmCrednr / DmDebnr
    const char* faktnr;       // CmFaktnr / DmFaktnr
    const char* bedr;         // home amount
    const char* valBedr;      // foreign amount
    const char* regelRelatie; // the line's Crednr / Debnr
    const char* openPost;     // open items of the relation
    const char* betaald;      // the paid foreign amount of an open item
};

const Kant& kantVan(Zijde zijde)
{
    // the open items name their relation, invoice and foreign amount as the rows do
    static const Kant cred{"BowCred",   "CmCrednr", "CmFaktnr", "CmBedr",
                           "CmValBedr", "Crednr",   "Credop",   "CmValBetBedr"};
    static const Kant deb{"BowDeb",    "DmDebnr", "DmFaktnr", "DmBedr",
                          "DmValBedr", "Debnr",   "Debop",    "DmValBetBedr"};
    return zijde == Zijde::Crediteur ? cred : deb;
}

// The texts of a side's sums, made once: a line's pending sum is asked per keystroke and
// per line of a save, and building the statement and the field names each time cost more
// than the look-up itself. The same text each time also finds the statement the database
// keeps prepared.
struct KantTekst {
    QString relatie, faktnr, valBedr;
    QString som;    // the stored rows of one invoice of one relation
    QString sommen; // per invoice of one relation
};

const KantTekst& tekstVan(Zijde zijde)
{
    const auto maak = [](Zijde z) {
        const Kant& k = kantVan(z);
        KantTekst t;
        t.relatie = QString::fromLatin1(k.relatie);
        t.faktnr = QString::fromLatin1(k.faktnr);
        t.valBedr = QString::fromLatin1(k.valBedr);
        t.som = QStringLiteral("SELECT SUM(%1) AS s FROM %2 WHERE %3 = ? AND %4 = ?")
                    .arg(t.valBedr, QString::fromLatin1(k.tabel), t.relatie, t.faktnr);
        t.sommen = QStringLiteral("SELECT %1, SUM(%2) AS s FROM %3 WHERE %4 = ? GROUP BY %1")
                       .arg(t.faktnr, t.valBedr, QString::fromLatin1(k.tabel), t.relatie);
        return t;
    };
    static const KantTekst cred = maak(Zijde::Crediteur), deb = maak(Zijde::Debiteur);
    return zijde == Zijde::Crediteur ? cred : deb;
}

const char* const SleutelVelden[] = {"Dagboekkode", "Boekjaar", "Periode", "Afschriftnr",
                                     "Afschriftvolgnr"};

QString veld(const char* naam)
{
    return QString::fromLatin1(naam);
}

// "Dagboekkode = ? AND ..." over the first n key fields.
QString sleutelWaar(int n)
{
    QString waar;
    for (int i = 0; i < n; ++i)
        waar += (i ? QStringLiteral(" AND ") : QString()) + veld(SleutelVelden[i]) +
                QStringLiteral(" = ?");
    return waar;
}

// A whole number of a held row: the layer keeps them as qlonglong (or int), read here without
// Qt's general conversion, which the sums pay for every cached row.
qint64 geheel(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::LongLong:
        return *static_cast<const qlonglong*>(v.constData());
    case QMetaType::Int:
        return *static_cast<const int*>(v.constData());
    default:
        return v.toLongLong();
    }
}

// A relation or invoice number is filled when it is neither empty nor 0.
bool gevuld(const QVariant& v)
{
    return !v.isNull() && !v.toString().trimmed().isEmpty() && v.toLongLong() != 0;
}

QVariantList sleutelVan(DataSet& regel)
{
    QVariantList k;
    for (const char* n : SleutelVelden)
        k << regel.FieldByName(veld(n))->Value();
    return k;
}

bool zelfdeSleutel(const std::vector<QVariant>& waarden, const std::vector<int>& velden,
                   const QVariantList& sleutel)
{
    if (waarden.empty())
        return false;
    for (size_t i = 0; i < velden.size(); ++i)
        if (waarden[size_t(velden[i])].toLongLong() != sleutel[int(i)].toLongLong())
            return false;
    return true;
}

std::vector<int> sleutelIndexen(DataSet& t)
{
    std::vector<int> v;
    for (const char* n : SleutelVelden)
        v.push_back(t.FieldByName(veld(n))->Index());
    return v;
}

} // namespace

Money Bow::som(Zijde zijde, int faktnr, int relatie)
{
    const KantTekst& k = tekstVan(zijde);
    Table& t = Tabel(zijde);
    Money totaal = t.GetDatabase()->SelectMoney(k.som, {relatie, faktnr}).value_or(Money());
    if (!t.Active() || !t.UpdatesPending())
        return totaal;
    const size_t rel = size_t(t.FieldByName(k.relatie)->Index());
    const size_t fak = size_t(t.FieldByName(k.faktnr)->Index());
    const size_t bedr = size_t(t.FieldByName(k.valBedr)->Index());
    auto telt = [&](const std::vector<QVariant>& w) {
        return !w.empty() && geheel(w[rel]) == relatie && geheel(w[fak]) == faktnr;
    };
    t.ForEachChange(
        [&](UpdateStatus s, const std::vector<QVariant>& oud, const std::vector<QVariant>& nieuw) {
            if (s != UpdateStatus::Inserted && telt(oud))
                totaal -= Bedrag(oud[bedr]);
            if (s != UpdateStatus::Deleted && telt(nieuw))
                totaal += Bedrag(nieuw[bedr]);
        });
    return totaal;
}

QHash<int, Money> Bow::sommen(Zijde zijde, int relatie)
{
    const Kant& k = kantVan(zijde);
    const KantTekst& tekst = tekstVan(zijde);
    Table& t = Tabel(zijde);
    QHash<int, Money> uit;
    rix::db::Database& db = *t.GetDatabase();
    rix::db::Statement q(db, tekst.sommen, veld(k.tabel));
    q.exec({relatie});
    while (q.next())
        uit[q.value(0).toInt()] += q.money(1);
    if (!t.Active() || !t.UpdatesPending())
        return uit;
    const size_t rel = size_t(t.FieldByName(tekst.relatie)->Index());
    const size_t fak = size_t(t.FieldByName(tekst.faktnr)->Index());
    const size_t bedr = size_t(t.FieldByName(tekst.valBedr)->Index());
    t.ForEachChange(
        [&](UpdateStatus s, const std::vector<QVariant>& oud, const std::vector<QVariant>& nieuw) {
            if (s != UpdateStatus::Inserted && !oud.empty() && geheel(oud[rel]) == relatie)
                uit[int(geheel(oud[fak]))] -= Bedrag(oud[bedr]);
            if (s != UpdateStatus::Deleted && !nieuw.empty() && geheel(nieuw[rel]) == relatie)
                uit[int(geheel(nieuw[fak]))] += Bedrag(nieuw[bedr]);
        });
    return uit;
}

Money Bow::DebiteurBedrag(int faktnr, int debnr)
{
    return som(Zijde::Debiteur, faktnr, debnr);
}

Money Bow::CrediteurBedrag(int faktnr, int crednr)
{
    return som(Zijde::Crediteur, faktnr, crednr);
}

QHash<int, Money> Bow::DebiteurBedragen(int debnr)
{
    return sommen(Zijde::Debiteur, debnr);
}

QHash<int, Money> Bow::CrediteurBedragen(int crednr)
{
    return sommen(Zijde::Crediteur, crednr);
}

bool Bow::zoek(Zijde zijde, const QVariantList& sleutel, const QVariant& faktnrIn,
               const QVariant& relatieIn)
{
    const Kant& k = kantVan(zijde);
    Table& t = Tabel(zijde);
    if (!t.Active())
        t.Open();
    const std::vector<int> sl = sleutelIndexen(t);
    const int rel = t.FieldByName(veld(k.relatie))->Index();
    const int fak = t.FieldByName(veld(k.faktnr))->Index();

    // Where the row of this key stands: a cached row tells, else the stored one.
    QVariant faktnr = faktnrIn, relatie = relatieIn;
    bool gevonden = false, weg = false;
    t.ForEachChange(
        [&](UpdateStatus s, const std::vector<QVariant>& oud, const std::vector<QVariant>& nieuw) {
            if (s != UpdateStatus::Deleted && zelfdeSleutel(nieuw, sl, sleutel)) {
                gevonden = true;
                faktnr = nieuw[size_t(fak)];
                relatie = nieuw[size_t(rel)];
            } else if (zelfdeSleutel(oud, sl, sleutel)) {
                weg = true; // the stored row of this key moved or was deleted
            }
        });
    if (!gevonden) {
        if (weg)
            return false;
        const QVariant rij = t.GetDatabase()->SelectValue(
            QStringLiteral("SELECT %1 || '/' || %2 AS r FROM %3 WHERE %4")
                .arg(veld(k.faktnr), veld(k.relatie), veld(k.tabel), sleutelWaar(5)),
            sleutel);
        if (rij.isNull())
            return false;
        const QStringList delen = rij.toString().split(u'/');
        faktnr = delen.value(0).toLongLong();
        relatie = delen.value(1).toLongLong();
    }

    return plaats(zijde, sleutel, faktnr, relatie);
}

bool Bow::plaats(Zijde zijde, const QVariantList& sleutel, const QVariant& faktnr,
                 const QVariant& relatie)
{
    const Kant& k = kantVan(zijde);
    Table& t = Tabel(zijde);
    const std::vector<int> sl = sleutelIndexen(t);
    const QStringList orde = t.IndexFields();
    if (orde.size() >= 2 && orde[0].compare(veld(k.faktnr), Qt::CaseInsensitive) == 0 &&
        orde[1].compare(veld(k.relatie), Qt::CaseInsensitive) == 0) {
        if (!t.FindKey({faktnr, relatie}))
            return false;
        const rix::db::Field* fak = t.FieldByName(veld(k.faktnr));
        const rix::db::Field* rel = t.FieldByName(veld(k.relatie));
        for (; !t.Eof(); t.Next()) {
            if (fak->AsLargeInt() != faktnr.toLongLong() ||
                rel->AsLargeInt() != relatie.toLongLong())
                return false;
            bool zelfde = true;
            for (int i = 0; i < 5 && zelfde; ++i)
                zelfde = t.FieldAt(sl[size_t(i)])->AsLargeInt() == sleutel[i].toLongLong();
            if (zelfde)
                return true;
        }
        return false;
    }
    return t.Locate(QStringLiteral("Dagboekkode;Boekjaar;Periode;Afschriftnr;Afschriftvolgnr"),
                    sleutel);
}

void Bow::SchrijfRij(DataSet& regel, InvoerLid lid)
{
    const LidVelden& v = VeldenVan(lid);
    const QVariant faktnr = regel.FieldByName(QStringLiteral("Faktnr"))->Value();
    for (Zijde z : {Zijde::Crediteur, Zijde::Debiteur}) {
        const Kant& k = kantVan(z);
        const QVariant relatie = regel.FieldByName(veld(k.regelRelatie))->Value();
        if (!gevuld(relatie) || !gevuld(faktnr))
            continue;
        Table& t = Tabel(z);
        const QVariantList sleutel = sleutelVan(regel);
        if (zoek(z, sleutel, faktnr, relatie)) {
            t.Edit();
        } else {
            // not Append: that reads every row to stand at the end; the row finds its place on
            // Post, reading only as far as that place
            t.Insert();
            for (int i = 0; i < 5; ++i)
                t.FieldByName(veld(SleutelVelden[i]))->SetValue(sleutel[i]);
        }
        t.FieldByName(veld(k.relatie))->SetValue(relatie);
        t.FieldByName(veld(k.faktnr))->SetValue(faktnr);
        t.FieldByName(veld(k.bedr))->SetValue(regel.FieldByName(veld(v.thuis[size_t(z)]))->Value());
        t.FieldByName(veld(k.valBedr))
            ->SetValue(regel.FieldByName(veld(v.vreemd[size_t(z)]))->Value());
        t.Post();
        return;
    }
    VerwijderRijen(regel);
}

void Bow::VerwijderRij(DataSet& regel, Zijde zijde)
{
    if (zoek(zijde, sleutelVan(regel), {}, {}))
        Tabel(zijde).Delete();
}

void Bow::VerwijderRijen(DataSet& regel)
{
    VerwijderRij(regel, Zijde::Crediteur);
    VerwijderRij(regel, Zijde::Debiteur);
}

void Bow::VerwijderBoeking(const QVariantList& boeking, const QSet<qint64>& regelnummers)
{
    auto vanBoeking = [&boeking](const std::vector<QVariant>& w, const std::vector<int>& sl) {
        if (w.empty())
            return false;
        for (int i = 0; i < 4; ++i)
            if (w[size_t(sl[size_t(i)])].toLongLong() != boeking[i].toLongLong())
                return false;
        return true;
    };
    for (Zijde z : {Zijde::Crediteur, Zijde::Debiteur}) {
        const Kant& k = kantVan(z);
        Table& t = Tabel(z);
        if (!t.Active())
            t.Open();
        t.CheckBrowseMode();
        // line number -> invoice and relation of the row that stands there now: the stored
        // rows of the booking, then what the change set moved away or added
        struct Rij {
            QVariant faktnr, relatie;
        };
        QHash<qint64, Rij> rijen;
        rix::db::Database& db = *t.GetDatabase();
        rix::db::Statement q(
            db,
            QStringLiteral("SELECT Afschriftvolgnr, %1, %2 FROM %3 WHERE %4")
                .arg(veld(k.faktnr), veld(k.relatie), veld(k.tabel), sleutelWaar(4)),
            veld(k.tabel));
        q.exec(boeking.mid(0, 4));
        while (q.next())
            rijen.insert(q.value(0).toLongLong(), {q.value(1), q.value(2)});
        const std::vector<int> sl = sleutelIndexen(t);
        const int rel = t.FieldByName(veld(k.relatie))->Index();
        const int fak = t.FieldByName(veld(k.faktnr))->Index();
        QList<std::pair<qint64, Rij>> erbij;
        t.ForEachChange([&](UpdateStatus s, const std::vector<QVariant>& oud,
                            const std::vector<QVariant>& nieuw) {
            if (s != UpdateStatus::Inserted && vanBoeking(oud, sl))
                rijen.remove(oud[size_t(sl[4])].toLongLong());
            if (s != UpdateStatus::Deleted && vanBoeking(nieuw, sl))
                erbij.append(
                    {nieuw[size_t(sl[4])].toLongLong(), {nieuw[size_t(fak)], nieuw[size_t(rel)]}});
        });
        for (const auto& [volgnr, rij] : erbij)
            rijen.insert(volgnr, rij);
        QVariantList sleutel = boeking.mid(0, 4);
        sleutel << QVariant();
        for (auto it = rijen.cbegin(); it != rijen.cend(); ++it) {
            if (!regelnummers.contains(it.key()))
                continue; // not a line of this booking (a payment batch's row after a rebuild)
            sleutel[4] = it.key();
            if (plaats(z, sleutel, it->faktnr, it->relatie))
                t.Delete();
        }
    }
}

void Bow::VerwijderOpgeslagenBoeking(const QVariantList& boeking, InvoerLid lid,
                                     const QString& regelTabel)
{
    // rows under the booking's number that are no line of it (a payment batch's row after a
    // rebuild) stay
    const LidVelden& v = VeldenVan(lid);
    const QVariantList waarden = boeking.mid(0, 4) + boeking.mid(0, 4);
    for (Zijde z : {Zijde::Crediteur, Zijde::Debiteur}) {
        Table& t = Tabel(z);
        rix::db::Database& db = *t.GetDatabase();
        const QString tabel = veld(kantVan(z).tabel);
        const QString rijen =
            QStringLiteral("%1 WHERE %2 AND Afschriftvolgnr IN (SELECT %3 FROM %4 WHERE "
                           "Dagboekkode = ? AND Boekjaar = ? AND Periode = ? AND %5 = ?)")
                .arg(tabel, sleutelWaar(4), veld(v.volgnr), regelTabel, veld(v.nummer));
        // the rows that go, so only they leave the held rows afterwards: dropping and reading
        // again every held row cost far more than the delete. Their invoices must then hold
        // no other row, in the file or held, or the tables are read again as before.
        Weg weg;
        if (t.Active()) {
            const Kant& k = kantVan(z);
            rix::db::Statement q(
                db,
                QStringLiteral("SELECT %1, %2, %3 FROM %4")
                    .arg(rix::db::Database::rowIdColumn(), veld(k.faktnr), veld(k.relatie), rijen),
                tabel);
            q.exec(waarden);
            while (q.next()) {
                weg.ids.insert(q.value(0).toLongLong());
                weg.facturen.insert({q.value(1).toLongLong(), q.value(2).toLongLong()});
            }
            // another row on one of those invoices: the first one found is enough
            rix::db::Statement op(
                db,
                QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ?")
                    .arg(rix::db::Database::rowIdColumn(), tabel, veld(k.faktnr), veld(k.relatie)),
                tabel);
            for (auto f = weg.facturen.cbegin(); f != weg.facturen.cend() && !weg.anderen; ++f)
                for (op.exec({f->first, f->second}); op.next();)
                    if (!weg.ids.contains(op.value(0).toLongLong())) {
                        weg.anderen = true;
                        break;
                    }
            op.finish();
        }
        if (db.Execute(QStringLiteral("DELETE FROM %1").arg(rijen), waarden) > 0) {
            Weg& w = verouderd_[&t];
            w.ids += weg.ids;
            w.facturen += weg.facturen;
            w.anderen = w.anderen || weg.anderen || !t.Active();
        }
    }
}

bool Bow::WijzigingenOpen() const
{
    return (deb_.Active() && deb_.UpdatesPending()) || (cred_.Active() && cred_.UpdatesPending());
}

void Bow::Herlees()
{
    const auto weg = std::exchange(verouderd_, {});
    for (auto it = weg.cbegin(); it != weg.cend(); ++it) {
        Table* t = it.key();
        if (!t->Active())
            continue;
        const Kant& k = kantVan(t == &cred_ ? Zijde::Crediteur : Zijde::Debiteur);
        const QStringList orde = t->IndexFields();
        bool opnieuw = it->anderen || t->UpdatesPending() ||
                       t->State() != rix::db::DataSetState::Browse || orde.size() < 2 ||
                       orde[0].compare(veld(k.faktnr), Qt::CaseInsensitive) != 0 ||
                       orde[1].compare(veld(k.relatie), Qt::CaseInsensitive) != 0;
        if (!opnieuw) {
            t->ForgetRows(it->ids);
            // a row still held on one of the invoices was changed by another workstation
            for (const auto& [faktnr, relatie] : it->facturen)
                if (t->FindKey({faktnr, relatie})) {
                    opnieuw = true;
                    break;
                }
        }
        if (opnieuw) {
            // a fresh read, not Refresh: that would look for the current row, perhaps deleted,
            // through every row held
            t->Close();
            t->Open();
        } else {
            t->First();
        }
    }
}

void Bow::Hernummer(DataSet& regel, int oud, int nieuw)
{
    QVariantList sleutel = sleutelVan(regel);
    sleutel[4] = oud;
    for (Zijde z : {Zijde::Crediteur, Zijde::Debiteur}) {
        if (!zoek(z, sleutel, {}, {}))
            continue;
        Table& t = Tabel(z);
        t.Edit();
        t.FieldByName(QStringLiteral("Afschriftvolgnr"))->SetAsInteger(nieuw);
        t.Post();
    }
}

void Bow::HernummerBoeking(DataSet& regel, InvoerLid lid, int oud)
{
    const int nieuw = regel.FieldByName(veld(VeldenVan(lid).nummer))->AsInteger();
    QVariantList boeking = sleutelVan(regel).mid(0, 3);
    boeking << oud;
    for (Zijde z : {Zijde::Crediteur, Zijde::Debiteur}) {
        Table& t = Tabel(z);
        if (!t.Active())
            t.Open();
        while (t.Locate(QStringLiteral("Dagboekkode;Boekjaar;Periode;Afschriftnr"), boeking)) {
            t.Edit();
            t.FieldByName(QStringLiteral("Afschriftnr"))->SetAsInteger(nieuw);
            t.Post();
        }
    }
}

Money Bow::VoorstelOpenBedrag(DataSet& regel, InvoerLid lid)
{
    // the side the line's own row is written for
    const bool cred = gevuld(regel.FieldByName(QStringLiteral("Crednr"))->Value());
    return VoorstelOpenBedrag(regel, lid, cred ? Zijde::Crediteur : Zijde::Debiteur);
}

Money Bow::VoorstelOpenBedrag(DataSet& regel, InvoerLid, Zijde zijde)
{
    const QVariant faktnr = regel.FieldByName(QStringLiteral("Faktnr"))->Value();
    const Kant& k = kantVan(zijde);
    const QVariant relatie = regel.FieldByName(veld(k.regelRelatie))->Value();
    if (!gevuld(relatie) || !gevuld(faktnr))
        return {};
    Table& t = Tabel(zijde);
    Money open = t.GetDatabase()
                     ->SelectMoney(QStringLiteral("SELECT %1 - COALESCE(%2, 0) AS o FROM %3 WHERE "
                                                  "%4 = ? AND %5 = ?")
                                       .arg(veld(k.valBedr), veld(k.betaald), veld(k.openPost),
                                            veld(k.relatie), veld(k.faktnr)),
                                   {relatie, faktnr})
                     .value_or(Money());
    // the line's own row counts only while it is on this invoice
    if (zoek(zijde, sleutelVan(regel), faktnr, relatie) &&
        t.FieldByName(veld(k.faktnr))->AsLargeInt() == faktnr.toLongLong() &&
        t.FieldByName(veld(k.relatie))->AsLargeInt() == relatie.toLongLong())
        open += t.FieldByName(veld(k.valBedr))->AsCurrency();
    return open - som(zijde, faktnr.toInt(), relatie.toInt());
}

} // namespace rix::data
