// This folder's own tables; none yet.
#include "reports/reports.h"

namespace rix::reports
{

void registerTables() {}

} // namespace rix::reports
