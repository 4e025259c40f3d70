#include "app/menutable.h"

#include "app/hoofdmenu.h"
#include "app/laden.h"
#include "app/ondbedr.h"
#include "app/selbedr.h"
#include "data/globals.h"
#include "data/hoofddm.h"
#include "platform/report/printersselect.h"

namespace
{

// The register form shows the selected company; the register table is left as it was found.
void openBedrijfskonstanten(THoofdmenu&)
{
    if (!Hoofddatamodule)
        return;
    rix::db::Table* tabel = Hoofddatamodule->BedrijfsKonstantenTabel;
    const bool wasOpen = tabel->Active();
    if (!wasOpen)
        tabel->Open();
    auto* form = rix::ui::createForm(OnderhoudBedrijfskonstantenForm);
    form->setDefaultCloseAction(rix::ui::CloseAction::Free);
    tabel->Locate(QStringLiteral("Nummer"), BedrijfsNummer);
    form->exec();
    if (!wasOpen && tabel->Active())
        tabel->Close();
}

} // namespace

const std::vector<MenuScreen>& menuScreens()
{
    // clang-format off
    static const std::vector<MenuScreen> screens = {
        {"Printerinstellingen1", [](THoofdmenu& m) { m.Printerinstellingen1Click(); }},
        {"Formulierenprinters1", showModal(PrintersSelectForm, ScreenCursor::HourGlassWhileCreating)},
        {"Configuratiescherm1", [](THoofdmenu& m) { m.Configuratiescherm1Click(); }},
        {"Einde1", [](THoofdmenu& m) { m.Einde1Click(); }},
        {"Selecteerbedrijf1", showModal(SelectBedrijfForm)},
        {"Bedrijfskonstanten1", openBedrijfskonstanten},
        {"OverRIX1", showModal(LadenForm)},
    };
    // clang-format on
    return screens;
}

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
