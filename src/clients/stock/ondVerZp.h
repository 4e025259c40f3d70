#pragma once
// "Onderhoud verzendcodes": the wholesaler's shipping methods, chosen per order.
#include "dialogs/onderhoudstam.h"

class TOnderhoudVerzendwijzeForm : public TOnderhoudStamForm
{
    Q_OBJECT
public:
    explicit TOnderhoudVerzendwijzeForm(QWidget* parent = nullptr);

    void ZoekenBitBtnClick() override;
};

extern TOnderhoudVerzendwijzeForm* OnderhoudVerzendwijzeForm;
