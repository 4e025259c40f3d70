#pragma once
// "Invoeren van orders" of the wholesaler (variant "9"): the standard order window with the
// shipping code and the passer-by's name and address; the order is edited in memory
// (OrmvaleOrderOpslag) and written by "&Opslaan" in one transaction, the lines with the Ormvale
// price rule. A delivery or pick-up offers its packing slip at once, a cash sale is invoiced at
// once.
#include "clients/stock/ondorOrm_regels.h"
#include "invoicing/invoicing.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QWidget;

class TOnderhoudOrdersOrm : public TOnderhoudOrdersBasis
{
    Q_OBJECT
public:
    explicit TOnderhoudOrdersOrm(QWidget* parent = nullptr);
    ~TOnderhoudOrdersOrm() override;

    QComboBox* VerzendwijzeComboBox;
    QWidget* PassantPanel;
    QLineEdit* PassantNaamEdit;
    QLineEdit* PassantAdresEdit;
    QLineEdit* PassantPostKodeEdit;
    QLineEdit* PassantPlaatsEdit;
    QLineEdit* PassantTelefoonEdit;
    QLineEdit* PassantLandEdit;

    rix::clients::stock::OrmvaleOrderOpslag& Opslag() { return *opslag_; }

    void FormCreate();
    void ZoekenBitBtnClick() override;

private:
    rix::invoicing::OrderOpslag& ord() override { return opslag_->order(); }
    const rix::invoicing::OrderOpslag& ord() const override { return opslag_->order(); }
    void nieuweOrder(double btwHoog, double btwLaag) override;
    void vulRegel(int regel, const QVariant& aantal) override;
    void vulEmballage(int regel) override;
    void regelVerlaten(int regel) override;
    void artikelGetypt(int artikel) override;
    rix::db::Filter debiteurFilter() const override;
    bool magWijzigen() const override;
    void toonKopEigen(const Rij& kop) override;
    bool passant() const override { return passant_; }
    void voorOpslaan() override { passantVeldVerlaten(); }
    void opslaan() override;
    void naOpslaan() override;
    void contanteFactuur();
    void passantVeldVerlaten();

    std::unique_ptr<rix::clients::stock::OrmvaleOrderOpslag> opslag_;
    rix::clients::stock::OrmvaleOrderOpslag::Opgeslagen uit_;
    bool passant_ = false;
};

extern TOnderhoudOrdersOrm* OnderhoudOrdersOrm;
