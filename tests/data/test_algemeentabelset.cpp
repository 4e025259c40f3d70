// The bank, cash and giro table sets that statement entry and processing open.
#include "data/algemeentabelset.h"
#include "data/globals.h"

#include <gtest/gtest.h>

TEST(AlgemeenTabelSet, EachJournalKindSetsItsFiveNames)
{
    struct Geval {
        rix::data::AlgemeenBoek boek;
        bool verwerken;
        const char* hoofd;
        const char* regels;
        const char* type;
        int help;
    };
    for (const Geval& g :
         {Geval{rix::data::AlgemeenBoek::Bank, false, "Bnkboek.DB", "bnkbkrg.DB", "Bank", 16},
          Geval{rix::data::AlgemeenBoek::Kas, true, "Kasboek.DB", "Kasrg.DB", "Kas", 20},
          Geval{rix::data::AlgemeenBoek::Giro, true, "giroboek.DB", "girorg.DB", "Postbank", 18}}) {
        // The call returns the help number and leaves the names in globals, so it has to come
        // before the three comparisons. Giro is the case where the type differs from the kind's
        // name: it must give "Postbank". Bank is tried with verwerken false, the other two with
        // true.
        EXPECT_EQ(rix::data::kiesAlgemeenTabelSet(g.boek, g.verwerken), g.help);
        EXPECT_EQ(AlgemeenHoofdTabel, QString::fromUtf8(g.hoofd));
        EXPECT_EQ(AlgemeenRegelTabel, QString::fromUtf8(g.regels));
        EXPECT_EQ(AlgemeenDagboekType, QString::fromUtf8(g.type));
    }
}
