#pragma once
// TWexholtFaktuurQuickReport: Wexholt's invoice ("8") on plain A4 with a giro transfer form at
// the foot of each invoice's last page. Prints from the computed run; writes nothing.
#include "clients/layouts/afdfacwx_regels.h"
#include "platform/report/document.h"

#include <QDate>
#include <QList>

namespace rix::clients::layouts
{

struct WexholtAfdruk {
    WexholtOrder order;
    WexholtFactuur factuur; // factuurNummer 0 prints no number (a concept)
    QDate datum;            // the printed invoice date
};

rix::report::PageDocument TWexholtFaktuurQuickReport(const QList<WexholtAfdruk>& facturen);

// The amount as "1234,56" split at the comma: whole units and the two cents.
QPair<QString, QString> wexholtGiroBedrag(rix::sys::Money totaal);

} // namespace rix::clients::layouts
