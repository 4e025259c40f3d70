#pragma once
// "Invoeren van orders": the order entry of the standard invoicing. The order is edited in
// memory (OrderOpslag) and written by "&Opslaan" in one transaction; the lines are typed in
// the twelve-row line window.
#include "invoicing/ondorbasis.h"

#include <memory>

class TOnderhoudOrdersForm2 : public TOnderhoudOrdersBasis
{
    Q_OBJECT
public:
    explicit TOnderhoudOrdersForm2(QWidget* parent = nullptr);
    ~TOnderhoudOrdersForm2() override;

    rix::invoicing::OrderOpslag& Opslag() { return *opslag_; }

    void FormCreate();
    void ZoekenBitBtnClick() override;

private:
    rix::invoicing::OrderOpslag& ord() override { return *opslag_; }
    const rix::invoicing::OrderOpslag& ord() const override { return *opslag_; }
    void nieuweOrder(double btwHoog, double btwLaag) override;
    void vulRegel(int regel, const QVariant& aantal) override;
    void vulEmballage(int regel) override;
    void regelVerlaten(int regel) override;
    rix::db::Filter debiteurFilter() const override;
    bool magWijzigen() const override;
    void opslaan() override;
    void naOpslaan() override;
    void contanteFactuur();

    std::unique_ptr<rix::invoicing::OrderOpslag> opslag_;
    rix::invoicing::OrderOpslag::Opgeslagen uit_;
};

extern TOnderhoudOrdersForm2* OnderhoudOrdersForm2;
