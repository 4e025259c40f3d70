/*
 * Decides whether a journal may be saved and supplies the fixed choices for its type and
 * telebanking kind. The check works on a plain copy of the input and stops at the first refusal,
 * which carries the text, the field to focus and the form of the message. No state is kept between
 * calls.
 */
#include "masterdata/onddgb_regels.h"

#include "masterdata/checkrekeningnummer.h"

#include <QStringList>

namespace rix::masterdata
{

std::optional<DagboekWeigering> ControleerDagboek(const DagboekInvoer& invoer)
{
    using V = DagboekWeigering::Veld;
    using S = DagboekWeigering::Soort;
    // Case is ignored, so "telebankieren" also makes the three fields mandatory. Other types go
    // straight to the account check.
    if (invoer.Dagboektype.compare(QStringLiteral("Telebankieren"), Qt::CaseInsensitive) == 0) {
        // Trimmed first: a field of spaces counts as not filled in.
        if (invoer.GBRvooronderweg.trimmed().isEmpty())
            return DagboekWeigering{
                QStringLiteral("U moet \"rekeningnummer onderweg\" nog invullen!"), V::VoorOnderweg,
                S::Waarschuwing};
        if (invoer.TelSoort.trimmed().isEmpty())
            return DagboekWeigering{QStringLiteral("U moet de het veld \"soort\" nog invullen!"),
                                    V::Soort, S::Waarschuwing};
        if (invoer.TelRek.trimmed().isEmpty())
            return DagboekWeigering{QStringLiteral("U moet de bankrekening nog invullen!"),
                                    V::TelRek, S::Waarschuwing};
    }
    // Leeg passes here for the other journal types; a blank account of a telebanking journal has
    // already been refused above.
    switch (CheckRekeningnummer(invoer.TelRek)) {
    case RekeningnummerUitkomst::Leeg:
    case RekeningnummerUitkomst::Geldig:
        return std::nullopt;
    case RekeningnummerUitkomst::GeenCijfers:
        return DagboekWeigering{QStringLiteral("Banknummer moet alleen uit cijfers bestaan"),
                                V::TelRek, S::Melding};
    case RekeningnummerUitkomst::Ongetest: // a journal's own account is always weighed
    case RekeningnummerUitkomst::Ongeldig:
        break;
    }
    return DagboekWeigering{QStringLiteral("Bankrekening bestaat niet!!"), V::TelRek, S::Melding};
}

const QStringList& Dagboektypen()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList typen{QStringLiteral("Kas"),          QStringLiteral("Bank"),
                                   QStringLiteral("Postbank"),     QStringLiteral("Memoriaal"),
                                   QStringLiteral("Inkoop"),       QStringLiteral("Verkoop"),
                                   QStringLiteral("Telebankieren")};
    return typen;
}

const QStringList& Telebankiersoorten()
{
    static const QStringList soorten{QStringLiteral("BGC"), QStringLiteral("Clieop03"),
                                     QStringLiteral("BTLGI"), QStringLiteral("SWIFT MT940")};
    return soorten;
}

} // namespace rix::masterdata
