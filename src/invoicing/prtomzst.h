#pragma once
// "Omzet statistieken per artikel" (TQuickReportOmzetStatistiek): the whole of the article
// statistics in preview, opened from the main menu without a selection.
#include <QString>

class TQuickReportOmzetStatistiek
{
public:
    // Generates and previews the report on the printer of its group; a company without
    // turnover gets GeenOmzet instead of a window that never comes.
    static void Tonen();
    static inline const QString GeenOmzet =
        QStringLiteral("Er is geen omzet om te tonen: de omzetstatistiek van dit bedrijf is leeg.");
};
