/*
 * Reduces a page's non-blank text items to the horizontal spans their glyphs take up, then
 * compares every pair of spans and returns a description of each pair that collides; an empty list
 * means none did.
 */
#pragma once
// Texts of one printed line that touch each other ("Credit" running into "Debet"): each text
// measured with its report face where its alignment puts it in its box.
#include "platform/report/document.h"
#include "platform/report/report.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace rix::test
{

inline QStringList overlappingTexts(const rix::report::Page& page, double gap = 1.5)
{
    struct Inkt {
        double links, rechts, boven, onder;
        QString tekst;
    };
    std::vector<Inkt> inkt;
    for (const rix::report::Item& i : page.items) {
        if (i.kind != rix::report::Item::Text || i.text.trimmed().isEmpty())
            continue;
        // The width comes from the text, not the box, so a text too wide for its box sticks out
        // past the edge it isn't aligned to, and that overrun can be caught.
        const double w = rix::report::textWidth(i.font, i.text.trimmed());
        double links = i.rect.left();
        if (i.alignment & Qt::AlignRight)
            links = i.rect.right() - w;
        else if (i.alignment & Qt::AlignHCenter)
            links = i.rect.center().x() - w / 2;
        inkt.push_back({links, links + w, i.rect.top(), i.rect.top(), i.text.trimmed()});
    }
    QStringList uit;
    for (size_t a = 0; a < inkt.size(); ++a)
        for (size_t b = a + 1; b < inkt.size(); ++b) {
            const Inkt& x = inkt[a];
            const Inkt& y = inkt[b];
            const bool zelfdeRegel = std::abs(x.boven - y.boven) < 1.0;
            // Near misses count too: with gap 1.5, spans 10-50 and 51-80 touch (51 < 51.5), while
            // a second span starting at 51.5 doesn't.
            const bool raken = x.links < y.rechts + gap && y.links < x.rechts + gap;
            if (zelfdeRegel && raken)
                uit << QStringLiteral("\"%1\" %2-%3 / \"%4\" %5-%6")
                           .arg(x.tekst)
                           .arg(x.links, 0, 'f', 1)
                           .arg(x.rechts, 0, 'f', 1)
                           .arg(y.tekst)
                           .arg(y.links, 0, 'f', 1)
                           .arg(y.rechts, 0, 'f', 1);
        }
    return uit;
}

} // namespace rix::test
