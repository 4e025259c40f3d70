#pragma once
// The Frendel turnover file: every order and invoice line of a delivery period whose article
// has an EAN product code, into the work table TmpOmzFD, and the file written from it
// (Windows-1252, each of twelve fields followed by ";", lines ended by CR LF).
#include "platform/db/catalogue.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace rix::db
{
class Database;
}

namespace rix::clients::layouts
{

// TmpOmzFD: one row per exported line, key AfleverDatum;Ordernummer;Regelnummer.
rix::db::TableDef FrendelWerktabel();

// Makes TmpOmzFD anew and fills it from the current orders, then the history, each by delivery
// date. A row whose key is already there is dropped after fout got the error's message.
// totaal gets the number of headers in the period, voortgang each header read.
void VulFrendel(rix::db::Database& db, const QDate& vanaf, const QDate& totEnMet,
                const std::function<void(const QString& melding)>& fout,
                const std::function<void(int aantal)>& totaal = {},
                const std::function<void()>& voortgang = {});

// The file's bytes from TmpOmzFD in key order. ";", CR and LF in a value become blanks (they
// would shift the peer's columns), then every value but the wholesaler number is trimmed.
QByteArray FrendelBestand(rix::db::Database& db, const QString& grossierId);

// The path of the file: fac.ini [FREN] BESTAND, by default OOD.CSV in the export folder.
QString FrendelPad();
// The wholesaler number in fac.ini [FREN] GROSSIERID.
QString LeesGrossierId();
void SchrijfGrossierId(const QString& id);

// Writes the file through a temporary file renamed into place, so a failure keeps an old file;
// the system's reason on a failure.
std::optional<QString> SchrijfFrendelBestand(const QString& pad, const QByteArray& inhoud);

} // namespace rix::clients::layouts
