#pragma once
// The savings points per debtor over a delivery period: quantity times points per unit of
// every order and invoice line, current orders and history together, into the work table
// TmpSpaar, which the overview prints in the chosen order.
#include "platform/db/catalogue.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace rix::db
{
class Database;
}

namespace rix::clients::layouts
{

// TmpSpaar: one row per debtor, a work table of the connection.
rix::db::TableDef SpaarpuntenWerktabel();

struct SpaarpuntenSelectie {
    QDate vanaf;
    QDate totEnMet;
    qint64 vanafDebiteur = 0;
    qint64 totEnMetDebiteur = 99999999;
};

enum class SpaarpuntenVolgorde { Debiteurnummer, Naam, Spaarpunten };

// The index of TmpSpaar that gives the order.
QString SpaarpuntenIndex(SpaarpuntenVolgorde volgorde);

// Makes TmpSpaar anew and fills it: per header in the period (current orders, then the
// history, each by delivery date) whose debtor is in range, the sum of Aantal x Spaarpunten
// of its lines; a sum of 0 adds nothing, a row that a later header brings to 0 stays. Name and
// address come from the header that made the row. voortgang is told each header read (also
// those outside the debtor range) after being told the number of headers in the period.
void VulSpaarpunten(rix::db::Database& db, const SpaarpuntenSelectie& selectie,
                    const std::function<void(int aantal)>& totaal = {},
                    const std::function<void()>& voortgang = {});

// The typing rule of the two date edits: with 2 or 5 characters typed, "-" is taken and a
// digit gets a "-" before it (the text becomes the old text, "-" and the digit, the caret at
// its end); at any other length only digits. Backspace always works; any other key is dropped.
enum class DatumToetsActie { Weigeren, Standaard, Vervangen };
struct DatumToets {
    DatumToetsActie actie = DatumToetsActie::Weigeren;
    QString tekst; // the new text when Vervangen
};
DatumToets DatumToetsRegel(const QString& tekst, QChar toets);

// True when every text holds something other than blanks.
bool AlleVeldenIngevuld(const QStringList& teksten);

} // namespace rix::clients::layouts
