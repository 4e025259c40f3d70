#pragma once
// "Onderhoud standaard tekstregels": the ready-made sentences the invoice entry offers for
// its text lines (variant "1").
#include "dialogs/onderhoudstam.h"

class TOnderhoudTekstForm : public TOnderhoudStamForm
{
    Q_OBJECT
public:
    explicit TOnderhoudTekstForm(QWidget* parent = nullptr);

    rix::ui::DBEdit* TekstregelDBEdit;

    void ZoekenBitBtnClick() override;
    void WijzigenBitbtnClick() override;
    void OpslaanBitBtnClick() override;
    void VerwijderenBitBtnClick() override;
    void ZoekEditExit() override;
    void ModeChanged() override;
    void TekstregelDBEditEnter();

private:
    void toonTekst();
    void naOpslaanFout(const QString& melding);
};

extern TOnderhoudTekstForm* OnderhoudTekstForm;
