#pragma once
// "Invoeren van orders" of the wholesaler (variant "9"): the order is edited in memory
// (OrmvaleOrderOpslag) and written by "&Opslaan" in one transaction; the lines are typed in the
// twelve-row line window with the Ormvale price rule. A delivery or pick-up offers its packing
// slip at once, a cash sale is invoiced at once.
#include "clients/stock/ondorOrm_regels.h"
#include "dialogs/orderinvoer.h"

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

class TOnderhoudOrdersOrm : public TOrderInvoerForm
{
    Q_OBJECT
public:
    explicit TOnderhoudOrdersOrm(QWidget* parent = nullptr);
    ~TOnderhoudOrdersOrm() override;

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
    QComboBox* VerzendwijzeComboBox;
    QWidget* PassantPanel;
    QLineEdit* PassantNaamEdit;
    QLineEdit* PassantAdresEdit;
    QLineEdit* PassantPostKodeEdit;
    QLineEdit* PassantPlaatsEdit;
    QLineEdit* PassantTelefoonEdit;
    QLineEdit* PassantLandEdit;
    QLabel* StatusLabel;
    QWidget* KopPanel;

    rix::clients::stock::OrmvaleOrderOpslag& Opslag() { return *opslag_; }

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
    void pakbonAfdrukken(const rix::clients::stock::OrmvaleOrderOpslag::Opgeslagen& uit);
    void contanteFactuur(const rix::clients::stock::OrmvaleOrderOpslag::Opgeslagen& uit);
    void debiteurGeldig(bool geldig);
    void passantVeldVerlaten();
    rix::invoicing::OrderOpslag& ord() { return opslag_->order(); }
    const rix::invoicing::OrderOpslag& ord() const { return opslag_->order(); }

    std::unique_ptr<rix::clients::stock::OrmvaleOrderOpslag> opslag_;
    bool passant_ = false;
    QList<rix::invoicing::OrderOpslag::Rij> adressen_;
    int adres_ = 0;
    bool geldigeDebiteur_ = false;
    QChar laatsteToets_; // last character typed in an article number
    int vorigeRegel_ = 0;
    QString vorigVeld_;
};

extern TOnderhoudOrdersOrm* OnderhoudOrdersOrm;
