#pragma once
// "Onderhoud hoofdverdichtingen": main consolidation codes; the description is an edit of the
// window's own, written into the record on saving.
#include "dialogs/onderhoudstam.h"

class TOnderhoudHoofdverdichtingenForm : public TOnderhoudStamForm
{
    Q_OBJECT
public:
    explicit TOnderhoudHoofdverdichtingenForm(QWidget* parent = nullptr);
    QLineEdit* OmschrijvingEdit;

    void InvoegenBitBtnClick() override;
    void OpslaanBitBtnClick() override;
    void ZoekenBitBtnClick() override;
    void refreshlookupbox() override;
    bool FormCloseQuery() override;

protected:
    void OpslaanMislukt(const std::exception& fout) override;
    QString VerwijderVraag() override;
};

extern TOnderhoudHoofdverdichtingenForm* OnderhoudHoofdverdichtingenForm;
