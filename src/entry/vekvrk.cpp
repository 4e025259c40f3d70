/*
 * Sets up the shared receipt dialog with the columns WitVerkoopBon() describes.
 */
#include "entry/vekvrk.h"

using namespace rix::entry;

TVEKVerkoopRixForm::TVEKVerkoopRixForm(BonRegels& regels, rix::db::Table& lines, QWidget* parent)
    : TVEKBonForm(QStringLiteral("Invoeren witte bonnen"), BonKolommen(WitVerkoopBon()), regels,
                  lines, parent)
{
}
