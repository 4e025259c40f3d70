/*
 * Looks up an open item for an invoice, determines the exchange rate to take over with it and
 * compares an entered amount with what is open. Zoek delivers an OpenPost, which Koers and
 * Vergelijk take as input; Waarschuwing turns the outcome of Vergelijk into text for the user.
 * Nothing is written to the database.
 */
#include "entry/faktuurovername.h"

#include "platform/db/database.h"

#include <optional>

namespace rix::entry
{

using rix::data::Zijde;
using rix::sys::Money;

namespace
{

// Keeps a rate or unit that was never filled in from ending up as zero in a calculation.
double eenAlsNul(double v)
{
    return v == 0 ? 1 : v;
}

// The first row of a bound query; nullopt when there is none.
std::optional<QVariantList> eersteRij(rix::db::Database& db, const QString& sql,
                                      const QVariantList& binds)
{
    rix::db::Statement q(db, sql);
    if (!q.exec(binds).next())
        return std::nullopt;
    QVariantList w;
    for (int i = 0; i < q.columnCount(); ++i)
        w << q.value(i);
    return w;
}

} // namespace

// The query is fixed to one side here and run again for each search. Both variants select their
// columns in the same order, which Zoek relies on.
OpenPostZoeker::OpenPostZoeker(rix::db::Database& db, Zijde zijde)
    : query_(db, zijde == Zijde::Debiteur
                     ? QStringLiteral("SELECT DmValKode, DmValKoers, DmValPer, DmValBedr, "
                                      "DmValBetBedr FROM Debop WHERE DmDebnr = ? AND DmFaktnr = ?")
                     : QStringLiteral("SELECT CmValKode, CmValKoers, CmValPer, CmValBedr, "
                                      "CmValBetBedr FROM Credop WHERE CmCrednr = ? AND "
                                      "CmFaktnr = ?"))
{
}

// Without a match the result is a default OpenPost, so test gevonden before using its amounts.
OpenPost OpenPostZoeker::Zoek(qint64 relatie, qint64 faktnr)
{
    query_.exec({relatie, faktnr});
    OpenPost p;
    if (query_.next()) {
        p.gevonden = true;
        p.valKode = query_.value(0);
        p.valKoers = query_.value(1).toDouble();
        p.valPer = query_.value(2).toDouble();
        p.valBedr = query_.money(3);
        p.valBetBedr = query_.money(4);
    }
    // Ends the result set after the first row, leaving the statement ready for the next search.
    query_.finish();
    return p;
}

// Sets up a new query on every call; for a series of invoices, keep one OpenPostZoeker instead.
OpenPost FaktuurOvername::Zoek(rix::db::Database& db, Zijde zijde, qint64 relatie, qint64 faktnr)
{
    return OpenPostZoeker(db, zijde).Zoek(relatie, faktnr);
}

OvernameKoers FaktuurOvername::Koers(rix::db::Database& db, Zijde zijde, const OpenPost& post)
{
    // Repeats the test of the other overload to avoid a pointless query when there is no currency
    // code.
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

// The currency table's rate wins, exactly as given. The rate stored with the item serves only when
// its currency is not found, and there a 0 becomes 1.
OvernameKoers FaktuurOvername::Koers(const OpenPost& post,
                                     const std::optional<OvernameKoers>& valuta)
{
    if (post.valKode.isNull() || post.valKode.toString().trimmed().isEmpty())
        return {};
    if (!valuta)
        return {eenAlsNul(post.valKoers), eenAlsNul(post.valPer)};
    return *valuta;
}

// The sign of the item's amount sets the direction. With 40 open on an invoice, 50 gives Groter;
// with -40 open on a credit note, -50 gives Kleiner and -30 gives Geen. Paying exactly what is
// open is no deviation.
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
    // Geen ends up here and yields an empty text.
    return {};
}

} // namespace rix::entry
