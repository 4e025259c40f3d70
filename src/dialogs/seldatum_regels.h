#pragma once
// Rules of the date dialogs: the week number the calendar shows and the completion and
// check of a typed document date.
#include <QDate>
#include <QString>

namespace rix::dialogs
{

// The week number the calendar shows. For days in ISO weeks 1 to 52 it is the ISO week;
// the days of an ISO week 53, the days before the year's week 1 and the last days of
// December that belong to next year's week 1 all show 1.
int WeekNummer(const QDate& date);

// Today, as the date dialogs see it: the program's clock (tests fix it).
QDate DatumVandaag();

// What a date field says when it refuses its text: a whole day, month and four-digit year that
// is no date ("31-02-2026") is named as the entry grids name it ("'31-02-2026' is geen geldige
// datum"); anything else is "Ongeldige waarde voor dit veld.".
QString DatumWeigering(const QString& tekst);

// The document-date edit holds "dd-mm-yyyy" with a blank for every position not typed.
class BoekstukdatumRegel
{
public:
    static constexpr const char* LegeTekst = "  -  -    ";

    enum class Uitkomst {
        Leeg,    // nothing typed in day and month: accepted here, refused by OK
        Geldig,  // a valid date
        Ongeldig // "Ongeldige waarde voor dit veld."
    };

    // Leaving the edit: when the month is typed and the year is not, the year becomes
    // currentYear. The text is completed in place.
    static Uitkomst verlaat(QString& text, int currentYear);

    // Whether the text holds only the separators (nothing typed).
    static bool nietsIngevoerd(const QString& text);

    // The date the text stands for, when it is one (blanks next to a separator ignored).
    static QDate alsDatum(const QString& text);
};

} // namespace rix::dialogs
