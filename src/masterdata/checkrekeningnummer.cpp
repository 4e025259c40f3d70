/*
 * Sorts a typed account number by its characters, then by its length, and weighs the digits only
 * when there are nine or ten.
 */
#include "masterdata/checkrekeningnummer.h"

namespace rix::masterdata
{

RekeningnummerUitkomst CheckRekeningnummer(const QString& tekst)
{
    if (tekst.isEmpty())
        return RekeningnummerUitkomst::Leeg;
    for (const QChar c : tekst)
        if (c < u'0' || c > u'9')
            return RekeningnummerUitkomst::GeenCijfers;
    if (tekst.size() <= 8)
        return RekeningnummerUitkomst::Ongetest;
    if (tekst.size() > 10)
        return RekeningnummerUitkomst::Ongeldig;
    // Padding gives nine digits the same weights as ten: 123456789 becomes 0123456789, and 1*9 +
    // 2*8 + ... + 9*1 = 165 = 15 * 11, so Geldig.
    const QString tien = tekst.rightJustified(10, u'0');
    int som = 0;
    for (int i = 0; i < 10; ++i)
        som += (tien[i].unicode() - u'0') * (10 - i);
    return som % 11 == 0 ? RekeningnummerUitkomst::Geldig : RekeningnummerUitkomst::Ongeldig;
}

} // namespace rix::masterdata
