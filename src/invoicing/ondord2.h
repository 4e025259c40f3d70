#pragma once
// "Invoeren van orders": the order entry of the standard invoicing. The order is edited in
// memory (OrderOpslag) and written by "&Opslaan" in one transaction; the lines are typed in
// the twelve-row line window.
#include "dialogs/orderinvoer.h"
#include "invoicing/orderopslag.h"

#include <QDate>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace rix::ui
{
class DateEdit;
} // namespace rix::ui

class TOnderhoudOrdersForm2 : public TOrderInvoerForm
{
    Q_OBJECT
public:
    explicit TOnderhoudOrdersForm2(QWidget* parent = nullptr);
    ~TOnderhoudOrdersForm2() override;

    QLineEdit* NummerEdit;
    QLineEdit* DebiteurEdit;
    QPushButton* DebiteurZoekBitBtn;
    QWidget* DebiteurPanel;
    QLabel* DebiteurLabel;
    QLabel* VerzendLabel;
    QPushButton* VerzendVorigeBtn;
    QPushButton* VerzendVolgendeBtn;
    rix::ui::DateEdit* OrderdatumEdit;
    rix::ui::DateEdit* LeverdatumEdit;
    QComboBox* AfleverconditiesComboBox;
    QLabel* StatusLabel;
    QWidget* KopPanel;

    rix::invoicing::OrderOpslag& Opslag() { return *opslag_; }

    void FormCreate();
    void NieuwBitBtnClick() override;
    void WijzigenBitBtnClick() override;
    void VerwijderenBitBtnClick() override;
    void OpslaanBitBtnClick() override;
    void AnnulerenBitBtnClick() override;
    void ZoekenBitBtnClick() override;
    void DebiteurZoekBitBtnClick();
    void DebiteurEditExit();

private:
    void toon();
    void toonKop();
    void naarStaat();
    void berekenOrderTotaal();
    void toonNummer(qint64 nummer) override;
    qint64 huidigNummer() const override;
    bool bewerken() const override;
    void opslagAnnuleren() override;
    void debiteurZoeken() override { DebiteurZoekBitBtnClick(); }
    void zetKopVelden();
    void regelEnter(int regel, const QString& veld) override;
    void regelExit(int regel, const QString& veld) override;
    void regelTekst(int regel, const QString& veld, const QString& tekst) override;
    void regelToets(int regel, const QString& veld, int& key, Qt::KeyboardModifiers shift) override;
    QString celTekst(int regel, const QString& veld) const override;
    bool isTekstRegel(int regel) const override;
    bool kolomAan(int regel, const QString& veld) const override;
    void artikelZoeken(int regel, bool assortiment);
    void artikelGekozen(int regel, int artikel);
    void pakbonAfdrukken(const rix::invoicing::OrderOpslag::Opgeslagen& uit);
    void contanteFactuur(const rix::invoicing::OrderOpslag::Opgeslagen& uit);
    void debiteurGeldig(bool geldig);

    std::unique_ptr<rix::invoicing::OrderOpslag> opslag_;
    QList<rix::invoicing::OrderOpslag::Rij> adressen_;
    int adres_ = 0;
    bool geldigeDebiteur_ = false;
    QChar laatsteToets_; // last character typed in an article number
    int vorigeRegel_ = 0;
    QString vorigVeld_;
};

extern TOnderhoudOrdersForm2* OnderhoudOrdersForm2;
