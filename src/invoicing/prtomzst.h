#pragma once
// "Omzet statistieken per artikel" (TQuickReportOmzetStatistiek): the whole of the article
// statistics in preview, opened from the main menu without a selection.
class TQuickReportOmzetStatistiek
{
public:
    // Generates and previews the report on the printer of its group.
    static void Tonen();
};
