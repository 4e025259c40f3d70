#include "masterdata/zkndeb_regels.h"

namespace rix::masterdata
{

using rix::db::F;
using rix::db::Filter;

namespace
{

// A key range holding every key that begins with the text, so the search-key index serves
// the first page instead of a walk over the whole table; the prefix test itself stays exact.
// Letter case counting: from the text up to the text with its last character raised.
// Case-blind: the first character over both its letter cases (upper sorts before lower), and
// only for an ASCII character that no other letter folds onto (the Kelvin sign folds onto k,
// the dotted capital I onto i): anything else gives no range and is tested row by row.
Filter prefixBereik(const QString& veld, const QString& tekst, rix::db::CaseOption hoofdletters)
{
    if (hoofdletters == rix::db::CaseSensitive) {
        const char16_t laatste = tekst.back().unicode();
        if (laatste >= 0xD7FF)
            return {};
        return F(veld) >= tekst && F(veld) < tekst.chopped(1) + QChar(char16_t(laatste + 1));
    }
    const QChar eerste = tekst.front();
    if (eerste.unicode() >= 0x7F || eerste.toLower() == u'k' || eerste.toLower() == u'i')
        return {};
    return F(veld) >= QString(eerste.toUpper()) &&
           F(veld) < QString(QChar(char16_t(eerste.toLower().unicode() + 1)));
}

Filter prefix(const QString& veld, const QString& tekst, rix::db::CaseOption hoofdletters)
{
    const Filter bereik = prefixBereik(veld, tekst, hoofdletters);
    const Filter begin = F(veld).StartsWith(tekst, hoofdletters);
    return bereik.IsEmpty() ? begin : (bereik && begin);
}

} // namespace

rix::db::Filter zoekfilterRelatie(const QString& zoek1, const QString& zoek2,
                                  rix::db::CaseOption hoofdletters)
{
    Filter f;
    if (!zoek1.isEmpty())
        f = prefix(QStringLiteral("Zoekveld1"), zoek1, hoofdletters);
    if (!zoek2.isEmpty()) {
        const Filter f2 = F(QStringLiteral("Zoekveld2")).StartsWith(zoek2, hoofdletters);
        f = f.IsEmpty() ? f2 : (f && f2);
    }
    return f;
}

rix::db::Filter zoekfilterFactuurdebiteur(const QString& zoek1, const QString& zoek2)
{
    return zoekfilterRelatie(zoek1, zoek2, rix::db::CaseSensitive);
}

QString ongeldigeZoekwaardeTekst()
{
    return QStringLiteral("U typt ongeldige waarde(n) in.");
}

} // namespace rix::masterdata
