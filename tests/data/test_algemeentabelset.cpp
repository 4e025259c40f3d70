// The bank, cash and giro table sets that statement entry and processing open.
#include "data/algemeentabelset.h"
#include "data/globals.h"

#include <gtest/gtest.h>

TEST(AlgemeenTabelSet, EachJournalKindSetsItsFiveNames)
{
    struct Geval {
        AlgemeenBoek boek;
        bool verwerken;
        const char* hoofd;
        const char* regels;
        const char* type;
        int help;
    };
    for (const Geval& g :
         {Geval{AlgemeenBoek::Bank, false, "Bnkboek.DB", "bnkbkrg.DB", "Bank", 16},
          Geval{AlgemeenBoek::Kas, true, "Kasboek.DB", "Kasrg.DB", "Kas", 20},
          Geval{AlgemeenBoek::Giro, true, "giroboek.DB", "girorg.DB", "Postbank", 18}}) {
        EXPECT_EQ(kiesAlgemeenTabelSet(g.boek, g.verwerken), g.help);
        EXPECT_EQ(AlgemeenHoofdTabel, QString::fromUtf8(g.hoofd));
        EXPECT_EQ(AlgemeenRegelTabel, QString::fromUtf8(g.regels));
        EXPECT_EQ(AlgemeenDagboekType, QString::fromUtf8(g.type));
    }
}
