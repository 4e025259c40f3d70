#pragma once
// "Invoeren van facturen": an invoice typed directly, saved as an order with Status 2 for the
// next invoice run. Edited in memory like an order (OrderOpslag) with the invoice entry's own
// line rules (FactuurInvoer).
#include "invoicing/ondfakt_regels.h"
#include "platform/ui/form.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace rix::ui
{
class DateEdit;
class OrderRegelVenster;
} // namespace rix::ui

class TOnderhoudFactuurForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TOnderhoudFactuurForm(QWidget* parent = nullptr);
    ~TOnderhoudFactuurForm() override;

    QLineEdit* NummerEdit;
    rix::ui::DateEdit* OrderdatumEdit;
    QLineEdit* DebiteurEdit;
    QPushButton* DebiteurZoekBitBtn;
    QLabel* AdresLabel;
    QComboBox* ValutaComboBox;
    QComboBox* TaalComboBox;
    QCheckBox* AlleFacturenCheckBox;
    QWidget* KopPanel;
    rix::ui::OrderRegelVenster* RegelVenster;
    QPushButton* EersteRegelBtn;
    QPushButton* Omhoog12Btn;
    QPushButton* Omhoog1Btn;
    QPushButton* Omlaag1Btn;
    QPushButton* Omlaag12Btn;
    QPushButton* LaatsteRegelBtn;
    QLabel* TotaalLabel;
    QLabel* RegelnummerLabel;
    QPushButton* ZoekenBitBtn;
    QPushButton* NieuwBitBtn;
    QPushButton* WijzigenBitBtn;
    QPushButton* VerwijderenBitBtn;
    QPushButton* OpslaanBitBtn;
    QPushButton* AnnulerenBitBtn;
    QPushButton* AfsluitenBitBtn;
    QPushButton* VorigeOrderBtn;
    QPushButton* VolgendeOrderBtn;

    rix::invoicing::OrderOpslag& Opslag() { return *opslag_; }

    void NieuwBitBtnClick();
    void WijzigenBitBtnClick();
    void VerwijderenBitBtnClick();
    void OpslaanBitBtnClick();
    void AnnulerenBitBtnClick();
    void ZoekenBitBtnClick();
    void DebiteurZoekBitBtnClick();
    void DebiteurEditExit();
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    bool FormCloseQuery() override;

private:
    bool bewerken() const;
    void toon();
    void naarStaat();
    void naarOrder(bool volgende, bool laatste = false);
    void toonOrder(qint64 nummer);
    QString celTekst(int regel, const QString& veld) const;
    bool kolomAan(int regel, const QString& veld) const;
    void regelEnter(int regel, const QString& veld);
    void regelExit(int regel, const QString& veld);
    void regelTekst(int regel, const QString& veld, const QString& tekst);
    void regelToets(int regel, const QString& veld, int& key, Qt::KeyboardModifiers shift);
    void berekenTotaal();
    int status() const;

    std::unique_ptr<rix::invoicing::OrderOpslag> opslag_;
    std::unique_ptr<rix::invoicing::FactuurInvoer> invoer_;
    int laatsteToets_ = 0;
};

extern TOnderhoudFactuurForm* OnderhoudFactuurForm;
