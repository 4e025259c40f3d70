/*
 * Sets up the shared receipt dialog with the columns WitInkoopBon() describes.
 */
#include "entry/vekink.h"

using namespace rix::entry;

TVEKInkoopRixForm::TVEKInkoopRixForm(BonRegels& regels, rix::db::Table& lines, QWidget* parent)
    : TVEKBonForm(QStringLiteral("Invoeren witte bonnen"), BonKolommen(WitInkoopBon()), regels,
                  lines, parent)
{
}
