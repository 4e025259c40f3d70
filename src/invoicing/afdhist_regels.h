#pragma once
// Printing an invoice already made again: the reprint of "Raadplegen factuur historie" and the
// copy the debtors' open items show. Neither numbers nor posts.
#include <QtGlobal>

class QWidget;

namespace rix::db
{
class Database;
}

namespace rix::invoicing
{

// The standard invoice of this number (status 3 or higher, current orders only) with its number
// and without the concept mark: a concept previews it once, definitive prints it aantal times on
// the printer of "DiversenOverzichtenFakturering".
void FactuurHerdruk(rix::db::Database& db, qint64 nummer, int aantal, bool definitief);
// The copy of the open-item consultation; an invoice no longer there previews empty.
void ToonFactuurKopie(rix::db::Database& db, qint64 nummer, QWidget* parent);

} // namespace rix::invoicing
