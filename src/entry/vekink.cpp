#include "entry/vekink.h"

TVEKInkoopRixForm::TVEKInkoopRixForm(BonRegels& regels, rix::db::Table& lines, QWidget* parent)
    : TVEKBonForm(QStringLiteral("Invoeren witte bonnen"), BonKolommen(WitInkoopBon()), regels,
                  lines, parent)
{
}
