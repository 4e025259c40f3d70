/*
 * Gives the shared base the table, captions, delete question and help number for the closing
 * texts; everything the window does comes from TOnderhoudAanmTekstBasis.
 */
#include "followup/ondaanms.h"

TOnderhoudAanmaningSluitTekstenForm* OnderhoudAanmaningSluitTekstenForm = nullptr;

TOnderhoudAanmaningSluitTekstenForm::TOnderhoudAanmaningSluitTekstenForm(QWidget* parent)
    : TOnderhoudAanmTekstBasis(QStringLiteral("AanMSTxt"),
                               QStringLiteral("Onderhoud van de aanmaning sluitteksten"),
                               QStringLiteral("Sluittekst"),
                               QStringLiteral("Wilt U deze sluittekst verwijderen ?"), 99, parent)
{
    setObjectName(QStringLiteral("OnderhoudAanmaningSluitTekstenForm"));
}
