#include "reports/afdwinver.h"

rix::reports::TOverzichtWinstVerliesForm* OverzichtWinstVerliesForm = nullptr;
