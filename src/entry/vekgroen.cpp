/*
 * Sets up the shared receipt dialog with its title and the columns GroeneBon() describes.
 */
#include "entry/vekgroen.h"

using namespace rix::entry;

TVEKGroeneBonnenForm::TVEKGroeneBonnenForm(BonRegels& regels, rix::db::Table& lines,
                                           QWidget* parent)
    : TVEKBonForm(QStringLiteral("Invoeren groen bonnen"), BonKolommen(GroeneBon()), regels, lines,
                  parent)
{
}
