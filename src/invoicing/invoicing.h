#pragma once
// Invoicing and sales: articles, prices, orders, invoices, packing slips and the rows an invoice
// run leaves for the books. The one header through which other folders and the main menu reach this
// folder.
#include "invoicing/afdfact_regels.h"
// The runs' rows by field name.
#include "invoicing/veldrij.h"
// The company settings the runs read, which a variant extends.
#include "invoicing/runbedrijf.h"
// The screen's side of the invoice runs (SchermRunVragen).
#include "invoicing/afdfact.h"
#include "invoicing/artikelopslag.h"
#include "invoicing/artikelpaneel.h"
#include "invoicing/benodigdeinstellingen.h"
#include "invoicing/debiteurfaktuurgegevens.h"
#include "invoicing/doorboek_regels.h"
#include "invoicing/faktuurtellers.h"
#include "invoicing/pakbonrun.h"
// The client runs number and move their invoices with these, and check their orders with the
// last.
#include "invoicing/factuurhistorie.h"
#include "invoicing/faktuurtellers.h"
#include "invoicing/orderstanden.h"
// The window of the runs' history move.
#include "invoicing/progres.h"
// The client order modules edit the standard orders with this.
#include "invoicing/orderopslag.h"
// The client modules' article windows stand on this frame.
#include "invoicing/ondartbasis.h"
// The client modules' packing-slip selections extend this one.
#include "invoicing/afdpakb.h"
// The client order windows over the standard order stand on this one.
#include "invoicing/ondorbasis.h"
// The price rule of an order line, which the client order entries call with their own steps.
#include "invoicing/prijsenkorting.h"

namespace rix::dialogs
{
class ScreenRegistry;
}
namespace rix::db
{
struct FieldDef;
}

namespace rix::invoicing
{

// Adds this folder's tables to the catalogue; later calls do nothing.
void registerTables();
// The fields of the standard order header (facthfd), in order: a variant's own header table
// keeps them and adds its own.
QList<rix::db::FieldDef> orderKopVelden();

// The menu items this folder serves, with the functions that open their screens.
void registerScreens(rix::dialogs::ScreenRegistry& registry);

// Opens "Afdrukken facturen" (TFormAfdrukkenFactuur) modally: the client folders' menu
// items that run the standard invoices.
void OpenAfdrukkenFacturen();
// The turnover statistics of every article (main menu "&Omzetstatistieken"), in preview.
void omzetStatistiekTonen();
// The standard selections "Per debiteur per &artikel" and "&Per artikel ", for a variant that
// chooses between them and its own.
void toonOmzetPerDebiteurPerArtikel();
void toonOmzetPerArtikel();

} // namespace rix::invoicing
