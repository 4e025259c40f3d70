/*
 * The profit and loss selection's form variable, null until something sets it.
 */
#include "reports/afdwinver.h"

TOverzichtWinstVerliesForm* OverzichtWinstVerliesForm = nullptr;
