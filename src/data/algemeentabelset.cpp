#include "data/algemeentabelset.h"

#include "data/globals.h"

namespace rix::data
{

AlgemeenTabelSet algemeenTabelSet(AlgemeenBoek boek, bool verwerken)
{
    // The processing items spell the cash and giro tables with other capitals; table names
    // are matched without regard to case, so both lead to the same tables.
    switch (boek) {
    case AlgemeenBoek::Bank:
        return {"Bnkhfd.DB", "Bnkboek.DB", "bnkbkrg.DB", "bankboek", "Bank", 16};
    case AlgemeenBoek::Kas:
        if (verwerken)
            return {"Kashfd.DB", "Kasboek.DB", "Kasrg.DB", "kasboek", "Kas", 20};
        return {"kashfd.DB", "kasboek.DB", "kasrg.DB", "kasboek", "Kas", 20};
    case AlgemeenBoek::Giro:
        if (verwerken)
            return {"girohfd.DB", "giroboek.DB", "girorg.DB", "giroboek", "Postbank", 18};
        return {"Girohfd.DB", "Giroboek.DB", "Girorg.DB", "giroboek", "Postbank", 18};
    }
    return {};
}

int kiesAlgemeenTabelSet(AlgemeenBoek boek, bool verwerken)
{
    const AlgemeenTabelSet set = algemeenTabelSet(boek, verwerken);
    AlgemeenHoofdPerDagboekTabel = set.perDagboekTabel;
    AlgemeenHoofdTabel = set.hoofdTabel;
    AlgemeenRegelTabel = set.regelTabel;
    AlgemeenBoekNaam = set.boekNaam;
    AlgemeenDagboekType = set.dagboekType;
    return set.helpContext;
}

} // namespace rix::data
