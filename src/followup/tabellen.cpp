// This folder's own tables; none yet.
#include "followup/followup.h"

namespace rix::followup
{

void registerTables() {}

} // namespace rix::followup
