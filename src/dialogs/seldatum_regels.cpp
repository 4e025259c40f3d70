/*
 * Holds the date rules apart from any widget: the week number, the refusal text, and the
 * completion and reading of a typed date. On leaving a field, verlaat first completes the text and
 * then judges it through alsDatum.
 */
#include "dialogs/seldatum_regels.h"

#include "platform/sys/clock.h"
#include "platform/sys/formats.h"

#include <QStringList>
#include <cstdint>

namespace rix::dialogs
{

int WeekNummer(const QDate& date)
{
    const QDate jan1(date.year(), 1, 1);
    // Qt: Monday 1 .. Sunday 7.
    static constexpr int offsets[8] = {0, 7, 8, 9, 10, 4, 5, 6};
    // The offset makes the division step up on Mondays. 1 January 2026 is a Thursday, offset 10:
    // that day gives 10 / 7 = 1, Monday the 5th gives (4 + 10) / 7 = 2.
    const int64_t offset = offsets[jan1.dayOfWeek()];
    int64_t w = (jan1.daysTo(date) + offset) / 7;
    if (w > 52)
        w = 1;
    if (w < 1)
        w = 1;
    return int(w);
}

QDate DatumVandaag()
{
    return rix::sys::Clock::today();
}

QString DatumWeigering(const QString& tekst)
{
    const QString t = tekst.trimmed();
    // The length is tested first, so positions 2 and 5 exist when they are read.
    bool volledig = t.size() == 10 && t[2] == u'-' && t[5] == u'-';
    for (int i = 0; volledig && i < t.size(); ++i)
        if (i != 2 && i != 5 && !(t[i] >= u'0' && t[i] <= u'9'))
            volledig = false;
    if (volledig && !QDate::fromString(t, QStringLiteral("dd-MM-yyyy")).isValid())
        return QStringLiteral("'%1' is geen geldige datum").arg(t);
    return QStringLiteral("Ongeldige waarde voor dit veld.");
}

BoekstukdatumRegel::Uitkomst BoekstukdatumRegel::verlaat(QString& text, int currentYear)
{
    const auto blank = [&](int pos) { return pos >= text.size() || text.at(pos) == u' '; };
    // Must run before the checks below: with 2026, "05-03-    " becomes "05-03-2026" and counts as
    // valid.
    if (!(blank(3) && blank(4)) && blank(6))
        text = text.left(6) + QStringLiteral("%1").arg(currentYear, 4, 10, QLatin1Char('0'));
    // A year alone, as in "  -  -2026", still counts as empty.
    if (text.left(5).remove(u' ').remove(u'-').isEmpty())
        return Uitkomst::Leeg;
    return alsDatum(text).isValid() ? Uitkomst::Geldig : Uitkomst::Ongeldig;
}

bool BoekstukdatumRegel::nietsIngevoerd(const QString& text)
{
    QString rest = text;
    return rest.remove(u' ').remove(u'-').isEmpty();
}

QDate BoekstukdatumRegel::alsDatum(const QString& text)
{
    const QStringList parts = text.split(u'-');
    if (parts.size() != 3)
        return {};
    QStringList trimmed;
    for (const QString& p : parts) {
        const QString t = p.trimmed();
        if (t.isEmpty())
            return {};
        for (QChar c : t)
            if (c < u'0' || c > u'9')
                return {};
        trimmed.append(t);
    }
    return rix::sys::tryStrToDate(trimmed.join(u'-')).value_or(QDate());
}

} // namespace rix::dialogs
