#pragma once
// "Invoeren van orders": the order entry of the standard invoicing. The order is edited in
// memory (OrderOpslag) and written by "&Opslaan" in one transaction; the lines are typed in
// the twelve-row line window.
#include "invoicing/orderopslag.h"
#include "platform/ui/form.h"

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
class OrderRegelVenster;
} // namespace rix::ui

class TOnderhoudOrdersForm2 : public rix::ui::Form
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
    QPushButton* EersteOrderBtn;
    QPushButton* VorigeOrderBtn;
    QPushButton* VolgendeOrderBtn;
    QPushButton* LaatsteOrderBtn;

    rix::invoicing::OrderOpslag& Opslag() { return *opslag_; }

    void FormCreate();
    void NieuwBitBtnClick();
    void WijzigenBitBtnClick();
    void VerwijderenBitBtnClick();
    void OpslaanBitBtnClick();
    void AnnulerenBitBtnClick();
    void AfsluitenBitBtnClick();
    void ZoekenBitBtnClick();
    void DebiteurZoekBitBtnClick();
    void DebiteurEditExit();
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    bool FormCloseQuery() override;

private:
    void toon();
    void toonKop();
    void naarStaat();
    void zetKnoppenOpStatus();
    void berekenOrderTotaal();
    void toonOrder(qint64 nummer);
    void naarOrder(const char* richting);
    bool bewerken() const;
    void zetKopVelden();
    void regelEnter(int regel, const QString& veld);
    void regelExit(int regel, const QString& veld);
    void regelTekst(int regel, const QString& veld, const QString& tekst);
    void regelToets(int regel, const QString& veld, int& key, Qt::KeyboardModifiers shift);
    QString celTekst(int regel, const QString& veld) const;
    bool kolomAan(int regel, const QString& veld) const;
    void artikelZoeken(int regel, bool assortiment);
    void artikelGekozen(int regel, int artikel);
    void pakbonAfdrukken(const rix::invoicing::OrderOpslag::Opgeslagen& uit);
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
