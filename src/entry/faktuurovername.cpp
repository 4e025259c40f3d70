#include "entry/faktuurovername.h"

#include "platform/db/database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <optional>

namespace rix::entry
{

using rix::data::Zijde;
using rix::sys::Money;

namespace
{

double eenAlsNul(double v)
{
    return v == 0 ? 1 : v;
}

// The first row of a bound query; nullopt when there is none.
std::optional<QVariantList> eersteRij(rix::db::Database& db, const QString& sql,
                                      const QVariantList& binds)
{
    QSqlQuery q(db.connection());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& b : binds)
        q.addBindValue(b);
    if (!q.exec())
        db.raise(q.lastError());
    if (!q.next())
        return std::nullopt;
    QVariantList w;
    for (int i = 0; i < q.record().count(); ++i)
        w << q.value(i);
    return w;
}

} // namespace

OpenPostZoeker::OpenPostZoeker(rix::db::Database& db, Zijde zijde)
    : db_(db), query_(db.connection())
{
    query_.setForwardOnly(true);
    const bool ok = query_.prepare(
        zijde == Zijde::Debiteur
            ? QStringLiteral("SELECT DmValKode, DmValKoers, DmValPer, DmValBedr, DmValBetBedr "
                             "FROM Debop WHERE DmDebnr = ? AND DmFaktnr = ?")
            : QStringLiteral("SELECT CmValKode, CmValKoers, CmValPer, CmValBedr, CmValBetBedr "
                             "FROM Credop WHERE CmCrednr = ? AND CmFaktnr = ?"));
    if (!ok)
        db_.raise(query_.lastError());
}

OpenPost OpenPostZoeker::Zoek(qint64 relatie, qint64 faktnr)
{
    query_.bindValue(0, relatie);
    query_.bindValue(1, faktnr);
    if (!query_.exec())
        db_.raise(query_.lastError());
    OpenPost p;
    if (query_.next()) {
        p.gevonden = true;
        p.valKode = query_.value(0);
        p.valKoers = query_.value(1).toDouble();
        p.valPer = query_.value(2).toDouble();
        p.valBedr = rix::data::Bedrag(query_.value(3));
        p.valBetBedr = rix::data::Bedrag(query_.value(4));
    }
    query_.finish();
    return p;
}

OpenPost FaktuurOvername::Zoek(rix::db::Database& db, Zijde zijde, qint64 relatie, qint64 faktnr)
{
    return OpenPostZoeker(db, zijde).Zoek(relatie, faktnr);
}

OvernameKoers FaktuurOvername::Koers(rix::db::Database& db, Zijde zijde, const OpenPost& post)
{
    if (post.valKode.isNull() || post.valKode.toString().trimmed().isEmpty())
        return {};
    const auto rij =
        eersteRij(db,
                  zijde == Zijde::Debiteur
                      ? QStringLiteral("SELECT VerkoopKoers, Per FROM valuta WHERE Kode = ?")
                      : QStringLiteral("SELECT KoopKoers, Per FROM valuta WHERE Kode = ?"),
                  {post.valKode.toLongLong()});
    return Koers(post, rij ? std::optional<OvernameKoers>(
                                 OvernameKoers{rij->value(0).toDouble(), rij->value(1).toDouble()})
                           : std::nullopt);
}

OvernameKoers FaktuurOvername::Koers(const OpenPost& post,
                                     const std::optional<OvernameKoers>& valuta)
{
    if (post.valKode.isNull() || post.valKode.toString().trimmed().isEmpty())
        return {};
    if (!valuta)
        return {eenAlsNul(post.valKoers), eenAlsNul(post.valPer)};
    return *valuta;
}

Afwijking FaktuurOvername::Vergelijk(const OpenPost& post, Money bedrag)
{
    if (post.valBedr >= Money() && bedrag > post.open())
        return Afwijking::Groter;
    if (post.valBedr < Money() && bedrag < post.open())
        return Afwijking::Kleiner;
    return Afwijking::Geen;
}

QString FaktuurOvername::Waarschuwing(Afwijking afwijking, const QString& woord)
{
    switch (afwijking) {
    case Afwijking::Groter:
        return QStringLiteral("Het %1 is groter dan het openstaand bedrag!").arg(woord);
    case Afwijking::Kleiner:
        return QStringLiteral("Het %1 is kleiner dan het openstaand creditbedrag!").arg(woord);
    case Afwijking::Geen:
        break;
    }
    return {};
}

} // namespace rix::entry
