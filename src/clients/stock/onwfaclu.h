#pragma once
// TLurvaneFaktuurQuickReport: the bulk-goods supplier's invoice on pre-printed stationery. It
// prints values only: a new page per order, the address window on the first page and
// "Vervolg - Faktuur" after it, "Transport" and "Transporteren" between pages, the totals and
// the closing line on the last. Its measures come from Rix.ini [Layout] and Rix5.ini.
#include "platform/report/document.h"

#include <QString>

namespace rix::clients::stock
{

struct LurvanePlan;

// The measures in pixels of 1/96 inch; centimetres with a decimal comma become
// (value - 1) x 39 pixels, halves to the even pixel.
struct LurvaneLayout {
    QString letterType = QStringLiteral("MS Sans Serif");
    int bovenmarge = 136;        // height of the empty page header
    int ondermarge = 273;        // height of the page footer: (value - 1 + 3) x 39
    int vensterLinks = 39;       // address window and "Vervolg - Faktuur"
    int faktuurhoofdLinks = 468; // debtor number; invoice number 69 and date 176 further
    QString slotregel;

    // A setting's pixels; extra whole centimetres (the footer's 3) added before the scale.
    static int pixels(const QString& cm, const QString& standaard, int extra = 0);
    static double mm(int pixels);
};

// Rix.ini [Layout] and Rix5.ini "Bedr" + the selected company's number.
LurvaneLayout LeesLurvaneLayout();

rix::report::PageDocument lurvaneFactuurDocument(const LurvanePlan& plan,
                                                 const LurvaneLayout& layout);

} // namespace rix::clients::stock
